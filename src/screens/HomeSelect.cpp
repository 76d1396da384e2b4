#include "screens/HomeSelect.h"

#include <cstdlib>

#include "board/Button.h"
#include "board/Language.h"
#include "board/LevelAssets.h"
#include "board/ModalLayer.h"
#include "board/ScreenSupport.h"
#include "board/Tags.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/PropCatalogue.h"
#include "screens/AboutLayer.h"
#include "screens/BackPackLayer.h"
#include "screens/CenterGame.h"
#include "screens/LoadingScene.h"
#include "screens/SettingLayer.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopCoinLayer.h"
#include "screens/giftLayer.h"

namespace {

constexpr char kVillage[] = "gamescene/village.png";
constexpr char kPage[] = "gamescene/lack.png";
constexpr char kTrack[] = "gamescene/track.png";
constexpr char kMore[] = "gamescene/moreBg.png";
constexpr char kNextLifePicture[] = "gamescene/nextLife.png";
constexpr char kLifeReadyPicture[] = "gamescene/lifeReady.png";
constexpr float kNextLifeStay = 2.5f;  // seconds: the countdown seen ticking twice or more
constexpr int kNoticeTimeTag = 1;

// The content's draw order: village and page grounds, then the tracks and
// the top picture, then the level batch and the marker.
constexpr int kGroundZ = 0, kTrackZ = 1;

// Decoration anchors within a page (the page's own y added).
const eng::Vec2 kDecorationAt[3] = {{135.05f, 123.5f}, {380, 373.5f}, {305, 728}};

// The level slots leave two strips free at every scroll position: left of
// x = 66 (slot 4's left star) and right of x = 431 (slot 2's right star).
// The fixed controls stand in those strips and are drawn small enough to fit,
// so that they never sit over a level node, its stars or its number. A
// control widened past its strip would cover nodes again (map_cover_test).
constexpr float kLeftColumn = 0.07f, kRightColumn = 0.95f;  // of the visible width
// The fruit sheet's gift, backpack and about pictures are drawn larger for
// the dialogs and the level; on the map they are shown at 44 points.
constexpr float kSideButtonScale = 0.68f;
constexpr float kCoinPanelWidth = 1.3f;   // the coin count needs 60 points, the strip allows 64
constexpr float kCountdownScale = 0.66f;  // "30:00" 63 -> 42 points
// The marker points down at its node from 65 above it: hung low on its pin,
// so that it covers neither its own node nor the next one's stars (slot 6's
// marker and slot 7's stars are 24 points apart).
const eng::Vec2 kMarkerAnchor(0.5f, 0.8f);

// Spring, noon, mist, autumn, rain, blossom, dusk, harvest, lavender and
// frost, for the pages of levels 1-10 .. 91-100; kept light, for the
// pictures on them.
eng::Color3B pageTint(int page) {
    static const eng::Color3B tints[HomeSelect::kPages] = {
        {255, 255, 255}, {255, 248, 214}, {226, 242, 255}, {255, 226, 190}, {230, 255, 230},
        {255, 230, 240}, {220, 228, 255}, {255, 236, 176}, {240, 226, 255}, {236, 248, 255}};
    return tints[page % HomeSelect::kPages];
}

eng::ActionInterval* breathe() {
    return eng::Sequence::create(eng::ScaleTo::create(1.5f, 1.1f, 0.93f),
                                 eng::ScaleTo::create(1.5f, 0.93f, 1.05f), eng::ScaleTo::create(1.5f, 1.0f));
}

eng::ActionInterval* pulse() {
    eng::ScaleBy* down = eng::ScaleBy::create(0.5f, 0.9f);
    return eng::Sequence::create(down, down->reverse());
}

}  // namespace

eng::Scene* HomeSelect::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (HomeSelect* layer = create()) scene->addChild(layer);
    return scene;
}

HomeSelect* HomeSelect::create() {
    return eng::createAndInit(new HomeSelect());
}

bool HomeSelect::init() {
    if (!eng::Layer::init()) return false;
    screens::becomeCurrentScreen(this, [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); });
    return true;
}

std::vector<std::string> HomeSelect::pictures() {
    return {kVillage, kPage, kTrack, kMore, CenterGame::kBoardPicture};
}

HomeSelect::~HomeSelect() {
    screens::leaveCurrentScreen(this);
}

void HomeSelect::onExit() {
    observers_.stopObserving();
    unschedule(&HomeSelect::secondMove);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    eng::Layer::onExit();
}

// --- layout

eng::Vec2 HomeSelect::accordingLevl(int k) {
    static const eng::Vec2 slots[10] = {{336, 103}, {396, 231}, {241, 269}, {101, 288}, {104, 429},
                                        {261, 474}, {296, 603}, {149, 642}, {113, 769}, {250, 819}};
    return k >= 1 && k <= 10 ? slots[k - 1] : eng::Vec2(0, 0);
}

std::vector<HomeSelect::Decoration> HomeSelect::getStrPicFromLevel(int page) {
    switch (page) {
        case 1:
            return {{"Bga.png", false}, {"Bgc.png", true}, {"Bgf.png", false}};
        case 2:
            return {{"Bgb.png", false}, {"Bgg.png", false}, {"Bgd.png", true}};
        case 3:
        case 10:
            return {{"Bgc.png", false}, {"Bga.png", true}, {"Bgf.png", false}};
        case 4:
            return {{"Bgd.png", false}, {"Bgb.png", true}, {"Bgg.png", false}};
        case 5:
            return {{"Bge.png", false}, {"Bgf.png", true}, {"Bgd.png", true}};
        case 6:
            return {{"Bgb.png", false}, {"Bga.png", true}, {"Bgf.png", false}};
        case 7:
            return {{"Bgc.png", false}, {"Bgd.png", true}, {"Bge.png", true}};
        case 8:
            return {{"Bga.png", false}, {"Bgg.png", false}, {"Bgb.png", true}};
        case 9:
            return {{"Bgd.png", false}, {"Bge.png", true}, {"Bgf.png", false}};
        default:
            return {};
    }
}

eng::Vec2 HomeSelect::levelPosition(int level) const {
    const int g = (level - 1) / 10;
    const eng::Vec2 slot = accordingLevl(level - 10 * g);
    return eng::Vec2(slot.x, slot.y + villageHeight_ + float(g) * pageHeight_);
}

eng::Vec2 HomeSelect::markerPosition(int level) const {
    const int k = level % 10 == 0 ? 10 : level % 10;
    const int g = std::max(0, (level - 1) / 10);
    const eng::Vec2 slot = accordingLevl(k);
    return eng::Vec2(slot.x, slot.y + 65 + villageHeight_ + float(g) * pageHeight_);
}

eng::Vec2 HomeSelect::offsetForLevel(int n) const {
    const float page = float((n - 1) / 10);
    if (n < 90) {
        const float y = (n % 10 != 0 ? accordingLevl(n % 10).y : accordingLevl(5).y) + page * pageHeight_;
        return eng::Vec2(0, 250 - (y + 65 + villageHeight_));
    }
    const float y = n % 10 != 0 ? 9 * pageHeight_ : accordingLevl(4).y + page * pageHeight_;
    return eng::Vec2(0, -(y + 65 + villageHeight_));
}

void HomeSelect::scrollToLevel(int n) {
    if (scroll_) scroll_->setContentOffset(offsetForLevel(n), false);
}

// --- profile document

std::string HomeSelect::profileText(const char* element) const {
    TiXmlElement* e = OverallSituation::getInstance()->getXML()->FirstChildElement(element);
    const char* text = e ? e->GetText() : nullptr;
    return text ? text : "";
}

void HomeSelect::setProfileText(const char* element, const std::string& value) {
    TiXmlElement* e = OverallSituation::getInstance()->getXML()->FirstChildElement(element);
    if (!e || !e->FirstChild()) {
        eng::log("map: the profile has no %s to write", element);
        return;
    }
    e->FirstChild()->SetValue(value.c_str());
}

// --- building

void HomeSelect::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (built_) return;
    built_ = true;
    observers_.observe(message, [this](eng::Ref* s) {
        updateDataForCoin(s);
        // An open shop that shows the coins takes the sign instead.
        if (!ModalLayer::coinsShownOn(this, screens::kDialogTag)) showBought("coin.png", -6);
    });
    observers_.observe(message_pur, [this](eng::Ref* s) { updateDataForCoin_Sucess(s); });
    observers_.observe(message_pur_blood, [this](eng::Ref* s) {
        updateDataForBlood(s);
        showBought("blood.png", -7);
    });

    // A level decodes its pictures while the map shows, so that Play does
    // not wait for them.
    eng::TextureCache::getInstance()->prefetch(levelPictures());
    buildContent();
    const int pt = std::atoi(profileText("CURRENTPT").c_str());
    if (pt != 0) scrollToLevel(pt);
    buildControls();
    setTime();
    buildSideButtons();
    startEndOfLevelFlow();
}

void HomeSelect::buildContent() {
    const eng::Size v = screens::visibleSize();
    content_ = eng::Node::create();
    content_->setPosition(0, 0);
    float y = 0;
    if (eng::Sprite* village = screens::screenPicture(kVillage)) {
        village->setAnchorPoint(eng::Vec2(0.5f, 0));
        village->setPosition(0.5f * v.width, 0);
        content_->addChild(village);
        villageHeight_ = village->getContentSize().height;
    }
    y = villageHeight_;
    // Every page shows the same two pictures: decoded once and shared, not
    // once a page (each copy cost a decode and 1.7 MB of texture). All the
    // pages' grounds are drawn before all their tracks, so the pages that
    // show go out in one draw call per picture instead of alternating; a
    // track only overlaps the next page's ground by its top pixel row.
    eng::Sprite* firstLack = nullptr;
    eng::Sprite* firstTrack = nullptr;
    for (int page = 0; page < kPages; ++page) {
        eng::Sprite* lack = firstLack ? eng::Sprite::createWithTexture(firstLack->getTexture())
                                      : (firstLack = screens::screenPicture(kPage));
        eng::Sprite* track = firstTrack ? eng::Sprite::createWithTexture(firstTrack->getTexture())
                                        : (firstTrack = screens::screenPicture(kTrack));
        if (lack) {
            // Each group of ten levels in its own light over the one shared
            // meadow: a tint costs neither a texture nor a draw call. The
            // hedges at the page edges hide where one light meets the next.
            lack->setColor(pageTint(page));
            lack->setAnchorPoint(eng::Vec2(0.5f, 0));
            lack->setPosition(0.5f * v.width, y - 1);
            content_->addChild(lack, kGroundZ);
            pageHeight_ = lack->getContentSize().height;
        }
        if (track) {
            track->setAnchorPoint(eng::Vec2(0.5f, 0));
            track->setPosition(0.496f * v.width, y - 1);
            content_->addChild(track, kTrackZ);
        }
        y = y - 1 + pageHeight_;
    }
    // The content reaches the top of the "more levels" picture: ending it at
    // the last page left that picture above the scroll range, never seen.
    float height = y;
    if (eng::Sprite* more = screens::screenPicture(kMore)) {
        more->setAnchorPoint(eng::Vec2(0.5f, 0));
        more->setPosition(0.5f * v.width, y - 1);
        content_->addChild(more, kTrackZ);  // over the last track, as it was added after it
        height = y - 1 + more->getContentSize().height;
    }

    if (eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("levelFuit.png", 29)) {
        content_->addChild(batch, 2, kLevelBatchTag);
        for (int page = 1; page <= kPages; ++page) buildLevelButtons(batch, page);
        // Over each edge between two pages (and the last page and the top
        // picture); in the level batch, so it adds no draw call.
        for (int page = 1; page <= kPages; ++page) {
            eng::Sprite* hedge = eng::Sprite::createWithSpriteFrameName("pageEdge.png");
            if (!hedge) break;
            hedge->setPosition(0.5f * v.width, villageHeight_ + float(page) * (pageHeight_ - 1));
            batch->addChild(hedge, 0);
        }
    }

    eng::LayerColor* holder = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), v.width, height);
    holder->addChild(content_);
    scroll_ = eng::ScrollView::create(v, holder);
    scroll_->setDirection(eng::ScrollView::Direction::VERTICAL);
    scroll_->setContentSize(eng::Size(v.width, height));
    scroll_->setPosition(0, 0);
    addChild(scroll_, 0);
    // The scroll view hears touches before the level buttons, so a drag that
    // starts on a button still scrolls (and the button then ignores its tap),
    // but after the controls and dialogs drawn above the map.
    eng::Node* touchLevel = eng::Node::create();
    addChild(touchLevel, 1);
    scroll_->setTouchPriorityNode(touchLevel);
}

void HomeSelect::buildLevelButtons(eng::SpriteBatchNode* batch, int page) {
    OverallSituation* profile = OverallSituation::getInstance();
    TiXmlElement* group = profile->getGroupRecord(page);
    const bool groupOpen =
        group && group->Attribute("isUnlock") && std::string(group->Attribute("isUnlock")) == "true";
    if (!group) eng::log("map: the profile has no record of group %d; its levels are shown locked", page);
    TiXmlElement* record = group ? group->FirstChildElement() : nullptr;
    for (int k = 1; k <= 10; ++k) {
        const int level = 10 * (page - 1) + k;
        const eng::Vec2 at = levelPosition(level);
        const char* open = record ? record->Attribute("isUnlock") : nullptr;
        const bool unlocked = groupOpen && open && std::string(open) == "true";
        const bool wide = k == 1 || k == 2 || k == 5 || k == 6 || k == 9 || k == 10;
        Button* b =
            Button::createWithSpriteFrame(unlocked ? (wide ? "unLock1.png" : "unLock2.png") : "Lock.png");
        if (b) {
            b->setPosition(at);
            b->setCallback([this](Button* pressed) {
                // A drag that began on the button scrolled the map: not a tap.
                if (scroll_ && scroll_->isTouchMoved()) return;
                menuSelectCallback(pressed);
            });
            batch->addChild(b, 0, level);
            if (unlocked) {
                b->setTextForPicture(level, "L", false);
                const char* starText = record->Attribute("star");
                const int stars = starText ? std::atoi(starText) : 0;
                for (int i = 0; i < 3; ++i) {
                    eng::Sprite* star =
                        eng::Sprite::createWithSpriteFrameName(i < stars ? "starLL.png" : "starHH.png");
                    if (!star) continue;
                    star->setPosition(at.x - 25 + 25 * float(i), at.y - 40);
                    batch->addChild(star);
                }
            } else {
                b->setEnabled(false);
            }
        }
        if (record) record = record->NextSiblingElement();
    }
    const std::vector<Decoration> decorations = getStrPicFromLevel(page);
    const float pageY = villageHeight_ + float(page - 1) * pageHeight_;
    for (std::size_t i = 0; i < decorations.size() && i < 3; ++i) {
        eng::Sprite* d = eng::Sprite::createWithSpriteFrameName(decorations[i].picture);
        if (!d) continue;
        d->setPosition(kDecorationAt[i].x, kDecorationAt[i].y + pageY);
        if (decorations[i].small) d->setScale(0.7f);
        batch->addChild(d, 0);
    }
}

void HomeSelect::buildControls() {
    const eng::Size v = screens::visibleSize();
    const float w = v.width, h = v.height;
    OverallSituation* profile = OverallSituation::getInstance();
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("levelFuit.png", 29);
    if (!batch) return;
    addChild(batch, 2, kControlBatchTag);
    auto button = [&](const char* frame, eng::Vec2 at, int tag) {
        Button* b = Button::createWithSpriteFrame(frame);
        if (!b) return b;
        b->setPosition(at);
        b->setCallback([this](Button* pressed) { BtnSelectCallback(pressed); });
        batch->addChild(b, 0, tag);
        return b;
    };
    auto onTop = [](Button* b, const char* frame) {
        eng::Sprite* s = b ? eng::Sprite::createWithSpriteFrameName(frame) : nullptr;
        if (!s) return;
        const eng::Size& size = b->getContentSize();
        s->setPosition(0.5f * size.width, 0.5f * size.height);
        b->addChild(s);
    };
    const float left = kLeftColumn * w, right = kRightColumn * w;
    button("Seting.png", eng::Vec2(left, 0.08f * h), -1);
    if (Button* coinBubble = button("paopao1.png", eng::Vec2(left, 0.93f * h), -6)) {
        onTop(coinBubble, "coin.png");
        coinBubble->runAction(eng::RepeatForever::create(breathe()));
    }
    if (Button* coinPanel = button("paopao2.png", eng::Vec2(left, 0.87f * h), -6))
        coinPanel->setScaleX(kCoinPanelWidth);
    if (Language* coins = Language::createWithSprite(profile->getcoin(), "C")) {
        coins->setEnabled(false);
        batch->addChild(coins, 2, kCoinLabelTag);
        coins->setPositonSef(eng::Vec2(left, 0.87f * h));
    }
    if (Button* livesBubble = button("paopao1.png", eng::Vec2(right, 0.93f * h), -7)) {
        onTop(livesBubble, "blood.png");
        livesBubble->runAction(eng::RepeatForever::create(breathe()));
    }
    button("paopao2.png", eng::Vec2(right, 0.87f * h), -7);
    if (Language* lives = Language::createWithSprite(profile->getcurBlood(), "L")) {
        lives->setEnabled(false);
        batch->addChild(lives, 2, kLivesLabelTag);
        lives->setPositonSef(eng::Vec2(right, 0.93f * h));
    }
    if (Language* countdown = Language::createWithSpriteString("30:00", "C")) {
        countdown->setEnabled(false);
        batch->addChild(countdown, 2, kCountdownTag);
        // The label centres its unscaled width on its point and scales about
        // its left edge: the point is set off so that the drawn text centres
        // on the panel (later texts differ by a pixel or two in width).
        countdown->setScale(kCountdownScale);
        countdown->setPositonSef(
            eng::Vec2(right + 0.5f * (1 - kCountdownScale) * countdown->getWidth(), 0.87f * h));
    }

    // The marker stands on the level reached; it has no tag of its own.
    marker_ = Button::createWithSpriteFrame("board.png");
    if (marker_ && content_) {
        const int reached = std::atoi(profileText("CURRENTFORPAGE").c_str());
        marker_->setAnchorPoint(kMarkerAnchor);
        marker_->setPosition(markerPosition(reached));
        marker_->setCallback([this](Button* pressed) {
            if (scroll_ && scroll_->isTouchMoved()) return;  // a drag that began on it
            BtnSelectCallback(pressed);
        });
        content_->addChild(marker_, 2);
    }
}

void HomeSelect::buildSideButtons() {
    const eng::Size v = screens::visibleSize();
    const float w = v.width, h = v.height;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("fruit.png", 29);
    if (!batch) return;
    addChild(batch, 2, kSideBatchTag);
    auto button = [&](const char* frame, eng::Vec2 at, int tag, bool pulses) {
        Button* b = Button::createWithSpriteFrame(frame);
        if (!b) return b;
        b->setPosition(at);
        b->setScale(kSideButtonScale);
        b->setCallback([this](Button* pressed) { BtnSelectCallback(pressed); });
        batch->addChild(b, 0, tag);
        if (pulses) b->runAction(eng::RepeatForever::create(pulse()));
        return b;
    };
    const float left = kLeftColumn * w, right = kRightColumn * w;
    button("overflowGift.png", eng::Vec2(left, 0.75f * h), -4, true);
    if (Button* newPlayer =
            button("newplayerGift.png", eng::Vec2(right, 0.75f * h), kNewPlayerGiftTag, true)) {
        if (profileText("NEWGIFTPALYERNEEDSHADOW") == "true") {
            newPlayer->setVisible(false);
            newPlayer->setEnabled(false);
        }
    }
    button("backpack.png", eng::Vec2(right, 0.08f * h), kBackpackTag, false);
    button("telephone.png", eng::Vec2(right, 0.2f * h), -3, false);
}

// --- look-ups

Button* HomeSelect::getLevelButton(int level) const {
    eng::Node* batch = content_ ? content_->getChildByTag(kLevelBatchTag) : nullptr;
    return batch ? dynamic_cast<Button*>(batch->getChildByTag(level)) : nullptr;
}

Language* HomeSelect::getCoinLabel() const {
    eng::Node* batch = getChildByTag(kControlBatchTag);
    return batch ? dynamic_cast<Language*>(batch->getChildByTag(kCoinLabelTag)) : nullptr;
}

Language* HomeSelect::getLivesLabel() const {
    eng::Node* batch = getChildByTag(kControlBatchTag);
    return batch ? dynamic_cast<Language*>(batch->getChildByTag(kLivesLabelTag)) : nullptr;
}

Language* HomeSelect::getCountdownLabel() const {
    eng::Node* batch = getChildByTag(kControlBatchTag);
    return batch ? dynamic_cast<Language*>(batch->getChildByTag(kCountdownTag)) : nullptr;
}

// --- taps

void HomeSelect::openDialog(eng::Node* dialog) {
    if (!dialog) return;
    dialog->setPosition(0, 0);
    addChild(dialog, screens::kMapDialogZ, screens::kDialogTag);
}

template <class T, class Make>
T* HomeSelect::toggleShop(Make make) {
    return dynamic_cast<T*>(ModalLayer::toggleAt(
        this, screens::kDialogTag, screens::kMapDialogZ,
        [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; },
        [&make]() -> ModalLayer* { return make(); }));
}

bool HomeSelect::openGiftOffer(int kind) {
    giftLayer* offer = toggleShop<giftLayer>([kind] { return giftLayer::createLayer(kind); });
    if (!offer) return false;
    offer->setsixIn(true);
    offer->setSixInCallback([this] { nextStartSef(); });
    offer->setTakenCallback([this] { showGiftTaken(); });
    return true;
}

void HomeSelect::menuSelectCallback(Button* button) {
    OverallSituation* profile = OverallSituation::getInstance();
    if (profile->getcurBlood() == 0) {
        if (toggleShop<ShopBloodLayer>([] { return ShopBloodLayer::createLayer(); })) showNextLifeNotice();
        return;
    }
    if (screens::dialogOn<CenterGame>(this) || profile->getIsGoSef()) return;
    const int level = button->getTag();
    if (!LoadingScene::isFileExist("EraseGame" + itostring(level) + ".xml")) {
        eng::log("map: level %d has no level file; it cannot be opened", level);
        return;
    }
    if (std::atoi(profileText("CURRENTFORPAGE").c_str()) < level)
        setProfileText("CURRENTFORPAGE", itostring(level));
    TiXmlElement* record = profile->getLevelRecord(level);
    const char* starText = record ? record->Attribute("star") : nullptr;
    openDialog(CenterGame::createLayer(level, starText ? std::atoi(starText) : 0));
}

void HomeSelect::showNextLifeNotice() {
    Language* countdown = getCountdownLabel();
    if (!countdown || countdown->getText().empty() || getChildByTag(kNextLifeNoticeTag)) return;
    // Over the lives shop, long enough to read; it takes no touches, so the
    // shop can be used at once. Its time follows the map's countdown.
    eng::Sprite* notice = screens::dropNotice(this, kNextLifePicture, screens::kMapDialogZ + 1,
                                              kNextLifeNoticeTag, kNextLifeStay);
    if (!notice) return;
    if (Language* time = Language::createWithSpriteString(countdown->getText(), "C")) {
        time->setEnabled(false);
        notice->addChild(time, 1, kNoticeTimeTag);
        const eng::Size ns = notice->getContentSize();
        time->setPositonSef(eng::Vec2(0.5f * ns.width, 0.3f * ns.height));
    }
}

void HomeSelect::followNextLifeNotice(const lives::MapLives& m) {
    eng::Node* notice = getChildByTag(kNextLifeNoticeTag);
    auto* time = notice ? dynamic_cast<Language*>(notice->getChildByTag(kNoticeTimeTag)) : nullptr;
    if (!time) return;  // none showing, or already the one that says a life came
    // A bought life takes the notice away (updateDataForBlood): lives here
    // came with the clock.
    if (m.lives == 0) {
        if (time->getText() != m.countdown) time->setTextForPictureString(m.countdown, "C", false);
        return;
    }
    // The life came while the player waited: say so, and close the shop the
    // tap opened, so that the next tap on a level opens it.
    notice->removeFromParent();
    screens::dropNotice(this, kLifeReadyPicture, screens::kMapDialogZ + 1, kNextLifeNoticeTag, kNextLifeStay);
    if (ShopBloodLayer* shop = screens::dialogOn<ShopBloodLayer>(this)) shop->close();
}

void HomeSelect::BtnSelectCallback(Button* button) {
    if (OverallSituation::getInstance()->getIsGoSef()) return;
    switch (button->getTag()) {
        case -1:
            if (!screens::dialogOn<SettingLayer>(this)) openDialog(SettingLayer::createLayer());
            break;
        case -3:
            screens::toggleDialog<AboutLayer>(this, screens::kMapDialogZ, screens::kDialogTag,
                                              [] { return AboutLayer::createLayer(); });
            break;
        case -2:
            toggleShop<BackPackLayer>([] { return BackPackLayer::createLayer(); });
            break;
        case -4:
            toggleShop<giftLayer>([] { return giftLayer::createLayer(giftLayer::kGiftPack); });
            break;
        case -5:
            toggleShop<giftLayer>([] { return giftLayer::createLayer(giftLayer::kNewPlayerPack); });
            break;
        case -6:
            toggleShop<ShopCoinLayer>([] { return ShopCoinLayer::createLayer(); });
            break;
        case -7:
            toggleShop<ShopBloodLayer>([] { return ShopBloodLayer::createLayer(); });
            break;
        default:
            break;
    }
}

// --- notifications

void HomeSelect::updateDataForCoin(eng::Ref*) {
    OverallSituation* profile = OverallSituation::getInstance();
    if (Language* coins = getCoinLabel()) coins->setTextForPicture28(profile->getcoin(), "C", false);
    if (profile->getshadowNeddNewGift()) {
        eng::Node* side = getChildByTag(kSideBatchTag);
        if (auto* b = side ? dynamic_cast<Button*>(side->getChildByTag(kNewPlayerGiftTag)) : nullptr) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
}

void HomeSelect::updateDataForCoin_Sucess(eng::Ref* sender) {
    updateDataForCoin(sender);
}

void HomeSelect::showBought(const char* frame, int bubbleTag) {
    // Into its bubble, above any dialog, as a bought prop flies into the backpack.
    eng::Node* batch = getChildByTag(kControlBatchTag);
    eng::Node* bubble = batch ? batch->getChildByTag(bubbleTag) : nullptr;
    if (bubble)
        screens::flyBought(this, frame, bubble->getPosition(), screens::kMapDialogZ + 1, kBoughtFlightTag);
}

void HomeSelect::showGiftTaken() {
    // The free gift's three props drop one after another into the backpack.
    eng::Node* side = getChildByTag(kSideBatchTag);
    eng::Node* backpack = side ? side->getChildByTag(kBackpackTag) : nullptr;
    if (!backpack) return;
    float delay = 0;
    for (int prop : {5, 6, 7}) {
        screens::flyBought(this, getPicFromProp(prop).c_str(), backpack->getPosition(),
                           screens::kMapDialogZ + 1, kBoughtFlightTag, delay);
        delay += 0.25f;
    }
}

void HomeSelect::updateDataForBlood(eng::Ref* sender) {
    // Bought, not waited for: "no lives left" is no longer true.
    if (eng::Node* notice = getChildByTag(kNextLifeNoticeTag)) notice->removeFromParent();
    OverallSituation* profile = OverallSituation::getInstance();
    if (profile->getcurBlood() < profile->getblood()) {
        if (Language* lives = getLivesLabel()) lives->setTextForPicture28(profile->getcurBlood(), "L", false);
    } else {
        showLivesFull();
    }
    updateDataForCoin(sender);
}

void HomeSelect::showLivesFull() {
    OverallSituation* profile = OverallSituation::getInstance();
    profile->setcurBlood(profile->getblood());
    if (Language* lives = getLivesLabel()) lives->setTextForPicture28(profile->getblood(), "L", false);
    unschedule(&HomeSelect::secondMove);
    eng::Node* batch = getChildByTag(kControlBatchTag);
    Language* countdown = getCountdownLabel();
    if (!batch || !countdown) return;
    // The label gives way to the full picture, under the same tag.
    const float y = countdown->getPosition().y;
    countdown->removeFromParent();
    if (eng::Sprite* full = eng::Sprite::createWithSpriteFrameName("bloodFull.png")) {
        full->setPosition(kRightColumn * screens::visibleSize().width, y);
        batch->addChild(full, 2, kCountdownTag);
    }
}
