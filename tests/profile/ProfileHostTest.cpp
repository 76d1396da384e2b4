// What the profile asks of the host application.
#include <memory>
#include <vector>

#include "ProfileFixture.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "profile/Purchases.h"
#include "screens/AppDelegate.h"

namespace {

// Records each call the profile makes to the host as one line of text. The vector belongs to the
// test, which can still read it after ownership of the host has passed to the bridge.
struct RecordingHost : eng::HostBridge {
    std::vector<std::string>* calls;
    explicit RecordingHost(std::vector<std::string>* c) : calls(c) {}
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override {
        // The brackets make an empty argument visible, as "[]".
        calls->push_back(classPath + " " + method + " " + signature + " [" + arg + "]");
        return true;
    }
};

class ProfileHostTest : public ProfileDirTest {
protected:
    void TearDown() override {
        // The test's vector is already gone here, so the host is removed before the base class
        // destroys the profile; a call recorded after that would write through a dangling pointer.
        eng::setHostBridge(nullptr);
        ProfileDirTest::TearDown();
    }
};

TEST_F(ProfileHostTest, LoadingAsksTheTimeOnceAndTellsTheStoreWhatIsCredited) {
    std::vector<std::string> calls;
    // Installed before the first getInstance(), which loads the profile and makes the calls.
    eng::setHostBridge(std::make_unique<RecordingHost>(&calls));
    OverallSituation::getInstance();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "com/tarnvel/plumtwist/AppActivity getTimeFromService ()V []");
    std::string totals;
    // Comma-separated with no trailing comma: codes a and b would give "a=0,b=0".
    for (int pack = 0; pack < kCoinPackCount; ++pack) totals += (pack ? "," : "") + productCode(pack) + "=0";
    EXPECT_EQ(calls[1],
              "com/tarnvel/plumtwist/AppActivity PurchaseCredited (Ljava/lang/String;)V [" + totals + "]");
}

TEST_F(ProfileHostTest, SwitchesFollowTheRunningApplication) {
    OverallSituation* p = OverallSituation::getInstance();
    if (eng::Application::getInstance()) GTEST_SKIP() << "an application is already running";
    // Without an application the switches read as on and setting them is a no-op.
    EXPECT_EQ(p->getApplication(), nullptr);
    p->setsoundOn(false);
    EXPECT_TRUE(p->getsoundOn());
    {
        AppDelegate app;
        EXPECT_EQ(p->getApplication(), &app);
        p->setmusicOn(false);
        EXPECT_FALSE(app.musicOn);
        // The earlier setsoundOn(false) was dropped, not kept for the next application.
        EXPECT_TRUE(p->getsoundOn());
    }
    // The application has gone: no dangling cache.
    EXPECT_EQ(p->getApplication(), nullptr);
    // Music was switched off only in the destroyed application, so it reads as on again.
    EXPECT_TRUE(p->getmusicOn());
}

}  // namespace
