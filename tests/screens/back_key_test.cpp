// The back key on the map over each dialog it can show, pressed through the
// map's real key listener: one press closes the topmost dialog, a press on
// the bare map toggles the exit prompt, and no press ever stacks a dialog.
#include "ScreensFixture.h"
#include "screens/AboutLayer.h"
#include "screens/BackPackLayer.h"
#include "screens/CenterGame.h"
#include "screens/GameOutLayer.h"
#include "screens/SettingLayer.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopCoinLayer.h"
#include "screens/ShopPropLayer.h"
#include "screens/giftLayer.h"

using namespace screenstest;

namespace {

// The map's dialogs bottom to top, e.g. "settings about"; "" when none.
std::string dialogsOn(HomeSelect* map) {
    std::string out;
    for (int tag = screens::kDialogTag; tag < screens::kDialogTag + 4; ++tag) {
        for (eng::Node* n : map->getChildren()) {
            if (n->getTag() != tag) continue;
            const char* name = dynamic_cast<SettingLayer*>(n)     ? "settings"
                               : dynamic_cast<AboutLayer*>(n)     ? "about"
                               : dynamic_cast<GameOutLayer*>(n)   ? "exit"
                               : dynamic_cast<CenterGame*>(n)     ? "entry"
                               : dynamic_cast<BackPackLayer*>(n)  ? "backpack"
                               : dynamic_cast<giftLayer*>(n)      ? "gift"
                               : dynamic_cast<ShopCoinLayer*>(n)  ? "coins"
                               : dynamic_cast<ShopBloodLayer*>(n) ? "lives"
                               : dynamic_cast<ShopPropLayer*>(n)  ? "props"
                                                                  : "?";
            out += out.empty() ? name : std::string(" ") + name;
        }
    }
    return out;
}

Button* mapButton(HomeSelect* map, int batch, int tag) {
    return dynamic_cast<Button*>(map->getChildByTag(batch)->getChildByTag(tag));
}

// One back press and the slide it starts.
std::string back(HomeSelect* map) {
    eng::Headless::keyBack();
    eng::Headless::stepSeconds(0.6f);
    return dialogsOn(map);
}

}  // namespace

TEST_F(ScreensTest, TheBackKeyClosesTheTopmostMapDialogAndNeverStacks) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    OverallSituation::getInstance()->setcoin(100);
    HomeSelect* map = screen<HomeSelect>();
    const int side = HomeSelect::kSideBatchTag, control = HomeSelect::kControlBatchTag;
    struct Case {
        const char* opened;                     // what the taps below open, bottom to top
        std::vector<std::pair<int, int>> taps;  // (batch, tag) on the map; batch 0: level tag
        std::vector<int> onTop;                 // then these buttons of the topmost dialog
    } cases[] = {
        {"settings", {{control, -1}}, {}},
        {"backpack", {{side, -2}}, {}},
        {"about", {{side, -3}}, {}},
        {"gift", {{side, -4}}, {}},
        {"gift", {{side, -5}}, {}},
        {"coins", {{control, -6}}, {}},
        {"lives", {{control, -7}}, {}},
        {"entry", {{0, 1}}, {}},
        {"settings about", {{control, -1}}, {SettingLayer::kAboutTag}},
        {"settings exit", {{control, -1}}, {SettingLayer::kExitTag}},
        {"entry props", {{0, 6}}, {2}},  // an empty prop opens its shop above
    };
    OverallSituation::getInstance()->sethorVerProp(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        for (auto [batch, tag] : c.taps) {
            if (batch) {
                tapOn(mapButton(map, batch, tag), 0.6f);
            } else {
                // Levels unlocked after the map was built have no open button yet.
                map->menuSelectCallback(map->getLevelButton(tag));
                eng::Headless::stepSeconds(0.6f);
            }
        }
        for (int tag : c.onTop) {
            eng::Node* top = map->getChildByTag(screens::kDialogTag);
            Button* b = nullptr;
            if (auto* s = dynamic_cast<SettingLayer*>(top))
                b = dynamic_cast<Button*>(s->getChildByTag(SettingLayer::kPanelTag)
                                              ->getChildByTag(SettingLayer::kBatchTag)
                                              ->getChildByTag(tag));
            if (auto* e = dynamic_cast<CenterGame*>(top)) b = e->getPropButton(tag);
            tapOn(b, 0.6f);
        }
        ASSERT_EQ(dialogsOn(map), c.opened);
        // Each press takes the topmost away, until the bare map's prompt.
        std::string open = c.opened;
        while (!open.empty()) {
            const size_t cut = open.rfind(' ');
            open = cut == std::string::npos ? "" : open.substr(0, cut);
            EXPECT_EQ(back(map), open);
        }
        EXPECT_EQ(back(map), "exit");
        EXPECT_EQ(back(map), "");
    }
    EXPECT_EQ(OverallSituation::getInstance()->gethorVerProp(), 0);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

// A one-time gift offer of the end-of-level flow closed by the back key goes
// on as its close button does: the next level's entry dialog opens.
TEST_F(ScreensTest, TheBackKeyOnTheEndOfLevelGiftOfferGoesOn) {
    reachMap();
    for (int level = 2; level <= 6; ++level) unlockLevel(level);
    setProfileText("CURRENTFORPAGE", "5");
    wonLevelFive();
    HomeSelect* map = reopenMap();
    ASSERT_NE(map, nullptr);
    eng::Headless::stepSeconds(0.5f);
    ASSERT_EQ(dialogsOn(map), "gift");
    back(map);
    eng::Headless::stepSeconds(2.2f);  // the marker's walk
    ASSERT_EQ(dialogsOn(map), "entry");
    EXPECT_EQ(screens::dialogOn<CenterGame>(map)->getLevel(), 6);
}
