// The bridge's own rules: Java's UTF-16 text taken as UTF-8 or refused, and
// host calls queued to the main thread's next frame.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bridge/HostAnswers.h"
#include "bridge/HostCalls.h"
#include "bridge/Utf16.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/HostData.h"
#include "profile/OverallSituation.h"

namespace {

TEST(Utf16, ConvertsOrRefuses) {
    const struct {
        const char* what;
        std::u16string in;
        bool ok;
        std::string out;
    } cases[] = {
        {"ascii", u"2015-03-07", true, "2015-03-07"},
        {"two and three bytes", u"\u00e9\u20ac", true, "\xc3\xa9\xe2\x82\xac"},
        {"surrogate pair", u"\U0001F34E", true, "\xf0\x9f\x8d\x8e"},
        {"empty", u"", true, ""},
        {"lone high surrogate", std::u16string(1, char16_t(0xD83C)), false, ""},
        {"lone low surrogate", std::u16string(1, char16_t(0xDF4E)) + u"a", false, ""},
        {"embedded NUL", std::u16string(u"a\0b", 3), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        EXPECT_EQ(bridge::utf16ToUtf8(c.in.data(), c.in.size(), out), c.ok);
        // Only accepted text has its output compared; what a refusal leaves in out is not pinned
        // here.
        if (c.ok) {
            EXPECT_EQ(out, c.out);
        }
    }
}

// The profile and the two host strings outlive a test, so they are reset on both sides of each
// one.
class BridgeQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Headless::setUp(eng::Headless::Options{});
        eng::setLogQuiet(true);
        OverallSituation::destroyInstance();
        XMLRources.clear();
        xml_time.clear();
    }
    void TearDown() override {
        OverallSituation::destroyInstance();
        eng::Headless::tearDown();
        XMLRources.clear();
        xml_time.clear();
        eng::setLogQuiet(false);
    }
};

TEST_F(BridgeQueueTest, AnswersFromOtherThreadsRunInOrderAtTheNextFrame) {
    std::thread host([] {
        bridge::postSendVersionResource("/data/pt/");
        bridge::postSendNet("2015-03-07-10-20-30");
        bridge::postSendNet("garbage");
    });
    // Joining first means all three posts are already queued, so the empty XMLRources shows that
    // posting alone changes nothing.
    host.join();
    EXPECT_EQ(XMLRources, "");
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> seen;
    // Posted last, this sees xml_time after both time answers: "error", not the valid time before
    // it. It captures locals by reference, which holds because step() runs it before the test
    // returns.
    eng::MainThreadQueue::getInstance()->post([&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        seen.push_back(xml_time);
    });
    eng::Headless::step();
    EXPECT_EQ(XMLRources, "/data/pt") << "no trailing \"/\"";
    EXPECT_EQ(xml_time, "error") << "a garbled answer is taken as \"error\"";
    EXPECT_EQ(seen, std::vector<std::string>{"error"}) << "run in the order posted";
}

TEST_F(BridgeQueueTest, ATimeAnswerBeforeTheDataDirectoryCreatesNoProfile) {
    // A profile made now would have nowhere to be saved.
    Gettime("20150307102030");
    // Gettime is called directly, not posted, so its effect shows without a frame.
    EXPECT_EQ(OverallSituation::getInstanceIfAlive(), nullptr);
    EXPECT_EQ(xml_time, "20150307102030");
    GetRource("");
    EXPECT_EQ(XMLRources, "") << "an empty directory is refused";
    GetPayout("10000031774501");  // nothing asked, no profile: nothing happens
    EXPECT_EQ(OverallSituation::getInstanceIfAlive(), nullptr);
}

}  // namespace
