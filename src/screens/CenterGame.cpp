/*
 * Builds the dialog above the visible area, drops it in, and routes button taps by tag through
 * BtnSelectCallback. A prop tap either toggles the prop in goFunction, moving one piece between
 * the profile and selected_, or opens the shop, whose purchase message comes back to
 * updateDataForCoin_Sucess. Because the profile changes at selection time, close() must return
 * what is still selected, while startLevel passes the flags on to the game scene. Once closing_ is
 * set, taps are ignored.
 */
#include "screens/CenterGame.h"

#include "board/Button.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/LevelAssets.h"
#include "board/ScreenSupport.h"
#include "board/Tags.h"
#include "board/TutorialPlan.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/PropCatalogue.h"
#include "rules/StarThresholds.h"
#include "screens/LoadingScene.h"
#include "screens/ShopPropLayer.h"

namespace {

struct PreLevelProp {
    const char* picture;
    int propType;
    float x;  // fraction of the board's width
};
// Entry i becomes the button with tag i + 1, and stock_ and selected_ use the same index: tag 2 is
// entry 1, prop type 6. updateDataForCoin_Sucess checks for types 5 to 7, so a new type here needs
// a change there too.
const PreLevelProp kProps[3] = {{"GameToCenter_blow.png", 5, 0.24f},
                                {"GameToCenter_spalsh.png", 6, 0.505f},
                                {"GameToCenter_universial.png", 7, 0.77f}};

}  // namespace

CenterGame* CenterGame::createLayer(int level, int stars) {
    return eng::createAndInit(new CenterGame(), &CenterGame::initWithLevel, level, stars);
}

bool CenterGame::initWithLevel(int level, int stars) {
    if (!eng::Layer::init()) return false;
    level_ = level;
    stars_ = stars;
    // The level's lessons and the effects the loading screen left out decode
    // while the dialog shows: on Play they cost 4 ms of one frame.
    eng::TextureCache::getInstance()->prefetch(lead::lessonPictures(level));
    eng::SimpleAudioEngine::getInstance()->prefetchEffects(levelEffects());
    // A snapshot that goFunction leaves alone. With one piece in stock, selecting it takes the
    // profile to 0 but stock_ stays 1, so the next tap still reaches goFunction and can deselect
    // it instead of opening the shop.
    for (int i = 0; i < 3; ++i) stock_[i] = getNumFromPropType(kProps[i].propType);
    observers_.observe(message_pur, [this](eng::Ref* s) { updateDataForCoin_Sucess(s); });

    const eng::Size v = screens::visibleSize();
    const float w = v.width, h = v.height;
    addChild(eng::LayerColor::create(eng::Color4B(80, 80, 80, 125), w, h), 0, kDimTag);
    eng::Sprite* board = screens::screenPicture(kBoardPicture);
    // The board is the one picture the dialog cannot do without, as the buttons, stars and labels
    // are its children and placed by its size. Other missing pictures are just skipped.
    if (!board) return false;
    const eng::Size b = board->getContentSize();
    const float bw = b.width, bh = b.height;
    // Starts with its lower edge on the top of the screen: with h = 800 and bh = 400 the centre is
    // at 1000, and the move brings it down to 400.
    board->setPosition(0.5f * w, h + 0.5f * bh);
    addChild(board, 0, kBoardTag);
    board->runAction(eng::Sequence::create(
        eng::EaseSineOut::create(eng::MoveTo::create(0.4f, eng::Vec2(0.5f * w, 0.5f * h))),
        eng::CallFunc::create([] { cues::play(cues::kLayerOpenClose); })));

    const float starX[3] = {0.238f, 0.502f, 0.766f};
    // The second bound keeps the index inside starX if more than three stars are passed in.
    for (int i = 0; i < stars && i < 3; ++i) {
        if (eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("Center_Star.png")) {
            s->setPosition(starX[i] * bw + 2, 0.674f * bh - 2);
            board->addChild(s);
        }
    }

    const StarThresholds t = starThresholdsFor(level);
    // The next threshold still to reach: 0 stars show t.one, 1 shows t.two, and 2 or more show
    // t.three, so a level with all three stars keeps showing the last one.
    target_ = stars <= 0 ? t.one : stars == 1 ? t.two : t.three;
    if (Language* score = Language::createWithSprite(target_, "E")) {
        score->setEnabled(false);
        score->setAnchorPoint(eng::Vec2(0, 0.5f));
        score->setPosition(0.52f * bw, 0.495f * bh);
        board->addChild(score);
    }
    if (Language* number = Language::createWithSprite(level, "Q")) {
        number->setEnabled(false);
        board->addChild(number);
        number->setPositonSef(eng::Vec2(0.5f * bw, 0.87f * bh));
    }

    // Returns null when the picture is missing, so callers that go on to use the button must check
    // it. The tag given here is what BtnSelectCallback decides on.
    auto button = [&](const char* frame, eng::Vec2 at, int tag) {
        Button* btn = Button::createWithSpriteFrame(frame);
        if (!btn) return btn;
        btn->setPosition(at);
        btn->setCallback([this](Button* pressed) { BtnSelectCallback(pressed); });
        board->addChild(btn, 1, tag);
        return btn;
    };
    button("Center_start.png", eng::Vec2(0.5f * bw, 0.1f * bh), kStartTag);
    button("PackClose.png", eng::Vec2(0.85f * bw, 0.85f * bh), kCloseTag);
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 at(kProps[i].x * bw, 0.25f * bh);
        Button* prop = button(kProps[i].picture, at, i + 1);
        if (!prop) continue;
        if (Language* count = Language::createWithSprite(stock_[i], "T")) {
            count->setEnabled(false);
            const eng::Size& ps = prop->getContentSize();
            prop->addChild(count, 1, kCountTag);
            count->setPositonSef(eng::Vec2(ps.width - 15, ps.height - 12));
        }
        // Level 5 is locked and level 6 is open. The lock is a child of the board, not of the
        // button, and its z of 3 draws it over the button's 1.
        if (level < kPropsFromLevel) {
            prop->setEnabled(false);
            if (eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName("sixLock.png")) {
                lock->setPosition(at);
                board->addChild(lock, 3, kLockTag);
            }
        }
    }
    screens::swallowAllTouches(this);
    return true;
}

Button* CenterGame::getButton(int tag) const {
    eng::Node* board = getChildByTag(kBoardTag);
    if (!board) return nullptr;
    // A plain look-up by tag could return an untagged star for kStartTag, as both have -1. The
    // cast passes over nodes that are not buttons.
    for (eng::Node* n : board->getChildren())
        if (auto* b = dynamic_cast<Button*>(n); b && b->getTag() == tag) return b;
    return nullptr;
}

void CenterGame::BtnSelectCallback(Button* button) {
    if (closing_) return;
    const int tag = button->getTag();
    // Kept before any branch, because the purchase message does not say which slot to refresh:
    // updateDataForCoin_Sucess takes it from here.
    lastTag_ = tag;
    if (tag >= 1 && tag <= 3) {
        if (stock_[tag - 1] > 0)
            goFunction(button, tag);
        else
            gotoShop(kProps[tag - 1].propType);
        return;
    }
    if (tag == kCloseTag) {
        close();
        return;
    }
    // The selected pieces have already left the profile. If startLevel returns false the dialog
    // stays open with its selection, and close() can still give them back.
    if (tag == kStartTag) startLevel(level_, selected_[0], selected_[1], selected_[2]);
}

void CenterGame::goFunction(Button* button, int which) {
    const int i = which - 1;
    const int type = kProps[i].propType;
    if (!selected_[i]) {
        if (eng::Sprite* check = eng::Sprite::createWithSpriteFrameName("Contion_right.png")) {
            const float bw = button->getContentSize().width;
            check->setPosition(which == 1 ? eng::Vec2(bw - 15, 12) : eng::Vec2(bw - 5, 5));
            button->addChild(check, 1, kCheckTag);
        }
        selected_[i] = true;
        // Counts from the profile's present number, not from stock_, which may be one higher while
        // the prop is selected.
        setNumForPropType(type, counterPlus(getNumFromPropType(type), -1));
    } else {
        button->removeChildByTag(kCheckTag);
        selected_[i] = false;
        setNumForPropType(type, counterPlus(getNumFromPropType(type), 1));
    }
    showStock(which, false);
}

// Shows the profile's number, so a selected piece is already missing from it. With pulse the label
// grows to 1.2 times its size and back, 0.4 s in all. Does nothing if the button or its label was
// not created.
void CenterGame::showStock(int which, bool pulse) {
    Button* button = getPropButton(which);
    auto* count = button ? dynamic_cast<Language*>(button->getChildByTag(kCountTag)) : nullptr;
    if (!count) return;
    count->setTextForPicture28(getNumFromPropType(kProps[which - 1].propType), "T", false);
    if (pulse) {
        eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.2f);
        count->runAction(eng::Sequence::create(grow, grow->reverse()));
    }
}

void CenterGame::gotoShop(int propType) {
    shopType_ = propType;
    // The shop goes into the dialog's parent, with the next tag and z order, so that it is drawn
    // over the dialog. The type test tells a shop from another node under that tag.
    ModalLayer::toggleAt(
        getParent(), getTag() + 1, getLocalZOrder() + 1,
        [](eng::Node* n) { return dynamic_cast<ShopPropLayer*>(n) != nullptr; },
        [propType]() -> ModalLayer* { return ShopPropLayer::createLayer(propType); });
}

void CenterGame::updateDataForCoin_Sucess(eng::Ref*) {
    // shopType_ starts at -1 and lastTag_ at 0, so a purchase message that arrives before this
    // dialog has opened a shop is ignored.
    if (shopType_ < 5 || shopType_ > 7 || lastTag_ < 1 || lastTag_ > 3) return;
    const eng::Size v = screens::visibleSize();
    eng::Node* map = getParent();
    if (!map) return;
    eng::Sprite* bought = eng::Sprite::createWithSpriteFrameName(getPicFromProp(shopType_));
    eng::Sprite* backpack = eng::Sprite::createWithSpriteFrameName("backpack.png");
    // The flight needs both pictures. Without them it is left out, but the stock below is still
    // refreshed.
    if (bought && backpack) {
        bought->setPosition(0.5f * v.width, 0.5f * v.height);
        bought->setScale(0.8f);
        map->addChild(bought, 5, tags::kBoughtProp);
        const eng::Vec2 pack(0.8f * v.width, 0.2f * v.height);
        backpack->setPosition(pack);
        map->addChild(backpack, 5, tags::kBackpack);
        if (eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist")) {
            ring->setAutoRemoveOnFinish(true);
            ring->setPosition(pack);
            map->addChild(ring, 5);
        }
        // The prop shrinks into the backpack for 0.5 s, rests for another 0.5 s, then both are
        // removed. They are children of the map, not of this dialog.
        bought->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.5f, pack), eng::ScaleTo::create(0.5f, 0.1f)),
            eng::DelayTime::create(0.5f), eng::CallFuncN::create([backpack](eng::Node* n) {
                backpack->removeFromParent();
                n->removeFromParent();
            })));
    }
    // Lets the next tap select instead of opening the shop again: from 0, a purchase that leaves 3
    // in the profile sets this to 3.
    stock_[lastTag_ - 1] = getNumFromPropType(shopType_);
    showStock(lastTag_, true);
}

void CenterGame::close() {
    if (closing_) return;
    closing_ = true;
    for (int i = 0; i < 3; ++i)
        if (selected_[i]) {
            // Cleared together with the refund, so that a piece is given back once only.
            selected_[i] = false;
            setNumForPropType(kProps[i].propType, counterPlus(getNumFromPropType(kProps[i].propType), 1));
        }
    screens::slideOutAndRemove(this, eng::Vec2(0, screens::visibleSize().height));
}

// Static, so it works without a dialog. It returns none of the props itself: the flags only tell
// the game scene what to start with.
bool CenterGame::startLevel(int level, bool bomb, bool line, bool universal) {
    if (!LoadingScene::isFileExist("EraseGame" + itostring(level) + ".xml")) {
        eng::log("entry dialog: level %d has no level file; it cannot be opened", level);
        return false;
    }
    OverallSituation* profile = OverallSituation::getInstance();
    TiXmlElement* pt = profile->getXML()->FirstChildElement("CURRENTPT");
    // Changes the text in the loaded document only; nothing is saved here. The map reads CURRENTPT
    // when it is built and scrolls to that level.
    if (pt && pt->FirstChild()) pt->FirstChild()->SetValue(itostring(level).c_str());
    eng::Scene* scene = GameScene::createScene(level, bomb, line, universal);
    // The scene is made before the music and the running scene are touched, so a level that fails
    // leaves the player where they were.
    if (!scene) {
        eng::log("entry dialog: level %d cannot be opened", level);
        return false;
    }
    if (screens::musicOn()) {
        eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
        audio->setBackgroundMusicVolume(1.0f);
        audio->playBackgroundMusic(cues::kMusicLevel, true);
    }
    eng::Director* director = eng::Director::getInstance();
    // replaceScene needs a scene to replace; when the level is the first thing shown, runWithScene
    // starts the director with it.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return true;
}
