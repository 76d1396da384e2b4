// The game from its launch on the headless engine: a fresh data directory, a
// host that reports it, the real application object and package, and
// helpers to tap what a screen shows and to find the screen now running.
#pragma once

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/Button.h"
#include "board/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/HostData.h"
#include "profile/OverallSituation.h"
#include "screens/AppDelegate.h"

class HomeSelect;

namespace screenstest {

// Answers "CreateFile" with the data directory; every other call is taken and dropped.
class DirHost : public eng::HostBridge {
public:
    explicit DirHost(std::string dir) : dir_(std::move(dir)) {}
    bool callStaticVoidMethod(const std::string&, const std::string& method, const std::string&,
                              const std::string&) override {
        if (method == "CreateFile") XMLRources = dir_;
        return true;
    }

private:
    std::string dir_;
};

class ScreensTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pt_screens_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        eng::setLogQuiet(true);
    }
    void TearDown() override {
        stopGame();
        eng::setLogQuiet(false);
        std::filesystem::remove_all(dir_);
    }

    // Launches the game as the host would; level > 0 is the desktop's --level.
    void startGame(int level = 0) {
        stopGame();
        eng::Headless::Options o;
        o.packageRoot = PT_ASSETS_DIR;
        o.writablePath = dir_;
        o.clockStart = 1767000000;
        eng::Headless::setUp(o);
        eng::setHostBridge(std::make_unique<DirHost>(dir_));
        app_ = std::make_unique<AppDelegate>();
        app_->setStartLevel(level);
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        eng::Headless::step();
    }
    void stopGame() {
        if (!app_) return;
        eng::Headless::tearDown();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::setHostBridge(nullptr);
        app_.reset();
        OverallSituation::destroyInstance();
        XMLRources.clear();
    }

    // The running screen's layer when it is a T.
    template <class T>
    static T* screen() {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    template <class T>
    static bool stepUntilScreen(float seconds) {
        return eng::Headless::stepUntil([] { return screen<T>() != nullptr; }, int(seconds * 60));
    }

    static eng::Vec2 middleOf(const eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    // A node's box on the screen (its children are not in it).
    static eng::Rect worldBox(const eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return eng::applyTransform(eng::Rect(0, 0, s.width, s.height), n->getNodeToWorldTransform());
    }
    // Taps a node where it is drawn and lets its press animation run out.
    static void tapOn(const eng::Node* n, float settle = 0.3f) {
        ASSERT_NE(n, nullptr);
        eng::Headless::tap(middleOf(n));
        eng::Headless::stepSeconds(settle);
    }

    static eng::SilentAudioBackend* audio() {
        return dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
    }
    static std::string profileText(const char* element) {
        const TiXmlElement* e = OverallSituation::getInstance()->getXML()->FirstChildElement(element);
        return e && e->GetText() ? e->GetText() : "<none>";
    }
    static void setProfileText(const char* element, const std::string& v) {
        OverallSituation::getInstance()->getXML()->FirstChildElement(element)->FirstChild()->SetValue(
            v.c_str());
    }
    static void unlockLevel(int level) {
        OverallSituation* p = OverallSituation::getInstance();
        p->getGroupRecord((level - 1) / 10 + 1)->SetAttribute("isUnlock", "true");
        p->getLevelRecord(level)->SetAttribute("isUnlock", "true");
    }

    // The profile as a win of level 5 leaves it for the map: on to level 6,
    // whose free gift is offered first.
    static void wonLevelFive() {
        OverallSituation* p = OverallSituation::getInstance();
        p->setBoardGo(true);
        p->setGoNext(true);
        p->setNextLevel(6);
        p->setIsGoSef(true);
    }

    // Launch, loading, home screen and its start button: the map, built.
    void reachMap();

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
    std::unique_ptr<AppDelegate> app_;
};

HomeSelect* reopenMap();

}  // namespace screenstest

#include "screens/HomePage.h"
#include "screens/HomeSelect.h"

inline void screenstest::ScreensTest::reachMap() {
    if (!app_) startGame();
    ASSERT_TRUE(stepUntilScreen<HomePage>(2)) << "no home screen after loading";
    HomePage* home = screen<HomePage>();
    ASSERT_TRUE(eng::Headless::stepUntil([&] { return home->getChildByTag(HomePage::kStartTag) != nullptr; },
                                         60 * 5));
    tapOn(home->getChildByTag(HomePage::kStartTag));
    ASSERT_TRUE(eng::Headless::stepUntil(
        [] {
            HomeSelect* m = screen<HomeSelect>();
            return m && m->isBuilt();
        },
        60));
}

// Reopens the map as a screen change does, with the profile as it is; null
// when it does not finish building within a second.
inline HomeSelect* screenstest::reopenMap() {
    eng::Director::getInstance()->replaceScene(HomeSelect::createScene());
    eng::Headless::step();  // the switch happens at the start of a frame
    eng::Headless::stepUntil(
        [] {
            auto* m = ScreensTest::screen<HomeSelect>();
            return m && m->isBuilt();
        },
        60);
    HomeSelect* m = ScreensTest::screen<HomeSelect>();
    return m && m->isBuilt() ? m : nullptr;
}
