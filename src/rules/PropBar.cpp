// The prop bar: layout, stock labels and the press of a prop button.
//
// Index
//   - lookups and pictures: barButton, stockLabel, showAllNormal, showArmed
//   - building: addUiLayerBottom, addBottomProp
//   - pressing: PropSelectBack
#include "rules/PropBar.h"

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/Tags.h"
#include "board/TutorialPlan.h"
#include "platform/VisibleRect.h"
#include "rules/PropCatalogue.h"

namespace props {

namespace {

constexpr const char* kBottomPicture = "gamescene/BottomBg.png";

// Button places as fractions of the background: glove, broom, trash, magic, five more.
constexpr float kPlaces[kBarButtons][2] = {
    {0.13f, 0.425f}, {0.31f, 0.5f}, {0.495f, 0.53f}, {0.685f, 0.48f}, {0.865f, 0.45f}};

eng::Node* propBatch(const GameScene* s) {
    eng::Node* layer = s->getChildByTag(tags::kBottomLayer);
    eng::Node* bg = layer ? layer->getChildByTag(tags::kBottomBg) : nullptr;
    return bg ? bg->getChildByTag(tags::kPropBatch) : nullptr;
}

void showFrame(Button* b, const std::string& frame) {
    if (b && !frame.empty()) b->setSpriteFrame(frame);
}

// The disc the stock count sits on; its tail points at the button, so the
// count reads as the button's and not as a number floating between two.
void addStockBadge(Button* b, const eng::Vec2& at) {
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("propBadge.png");
    if (!badge) return;
    // The disc's centre in the picture (the tail hangs below and left of it).
    badge->setAnchorPoint(eng::Vec2(21.0f / 38.0f, 1.0f - 17.0f / 38.0f));
    badge->setPosition(at);
    b->addChild(badge, 0);
}

}  // namespace

Language* pinStockCount(Button* b, int count, const eng::Vec2& at) {
    Language* stock = b ? Language::createWithSprite(count, "T") : nullptr;
    if (!stock) return nullptr;
    stock->setPosition(at);
    b->addChild(stock, 1, tags::kStockLabel);
    addStockBadge(b, at);
    return stock;
}

Button* barButton(const GameScene* s, int tag) {
    eng::Node* batch = propBatch(s);
    return batch ? dynamic_cast<Button*>(batch->getChildByTag(tag)) : nullptr;
}

Language* stockLabel(const GameScene* s, int tag) {
    Button* b = barButton(s, tag);
    return b ? dynamic_cast<Language*>(b->getChildByTag(tags::kStockLabel)) : nullptr;
}

void showAllNormal(GameScene* s) {
    for (int tag = 1; tag <= kBarButtons; ++tag) showFrame(barButton(s, tag), getPropNormal(tag));
}

void showArmed(GameScene* s, int tag) {
    showAllNormal(s);
    showFrame(barButton(s, tag), getProp(tag));
}

}  // namespace props

using namespace props;

void GameScene::addUiLayerBottom() {
    if (getChildByTag(tags::kBottomLayer)) return;
    eng::Layer* layer = eng::Layer::create();
    addChild(layer, 3, tags::kBottomLayer);
    addBottomProp();
}

void GameScene::addBottomProp() {
    eng::Node* layer = getChildByTag(tags::kBottomLayer);
    if (!layer || layer->getChildByTag(tags::kBottomBg)) return;
    eng::Sprite* bg = eng::Sprite::create(kBottomPicture);
    if (!bg) {
        // The buttons still need a parent of the bar's size.
        eng::log("level %d: no prop bar picture \"%s\"", levelNumber, kBottomPicture);
        bg = eng::Sprite::create();
        bg->setContentSize(eng::Size(VisibleRect::getVisibleRect().size.width, 110));
    }
    eng::TextureCache::getInstance()->removeTextureForKey(kBottomPicture);
    bg->setAnchorPoint(eng::Vec2(0, 0));
    bg->setPosition(0, 0);
    layer->addChild(bg, 0, tags::kBottomBg);

    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("fruit.png", 29);
    if (!batch) return;
    batch->setPosition(0, 0);
    bg->addChild(batch, 1, tags::kPropBatch);
    const eng::Size s = bg->getContentSize();
    for (int tag = 1; tag <= kBarButtons; ++tag) {
        Button* b = Button::createWithSpriteFrame(getPropNormal(tag));
        if (!b) continue;
        b->setType(tag - 1);
        b->setPosition(s.width * kPlaces[tag - 1][0], s.height * kPlaces[tag - 1][1]);
        b->setCallback([this](Button* pressed) { PropSelectBack(pressed); });
        batch->addChild(b, 1, tag);
        const eng::Size bs = b->getContentSize();
        props::pinStockCount(b, getNumFromPropType(tag - 1), eng::Vec2(bs.width, bs.height + 10));
    }
}

void GameScene::PropSelectBack(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    const int index = button->getType();
    if (index < 0 || index >= kBarButtons) return;

    // Prop tutorials: levels 10, 15, 20 and 25 teach buttons 1, 2, 3 and 4.
    const int taught = levelNumber == 10   ? 1
                       : levelNumber == 15 ? 2
                       : levelNumber == 20 ? 3
                       : levelNumber == 25 ? 4
                                           : 0;
    if (taught) {
        if (leadActive && !leadStepActive && tag != taught) return;
        if (leadStepActive && !leadActive) return;
    }
    if (leadActive && !leadPropDone) return;
    // A board tutorial's steps take only their swap: a prop would spoil the
    // board the next step is laid out for.
    if ((leadActive || leadStepActive) && lead::boardLesson(levelNumber)) return;
    if (leadActive) changeLead10152025();

    if (touchLocked) return;
    // The armed prop has taken its touch and is being applied: switching now
    // would apply another prop than the one shown, to the same piece.
    if (propTouchTaken) return;
    selectedPropTag = tag;
    if (getNumFromPropType(index) == 0) {
        closeTip(true);
        if (!stepOrTime) unschedule(&GameScene::timeCutDown);
        gotoShop(index);
        return;
    }
    if (index == 4) {
        useFiveProp(4);
        return;
    }
    if (propArmed && purPropFive == index) {
        purPropFive = props::kNoProp;
        propArmed = false;
        showAllNormal(this);
        return;
    }
    closeTip(false);
    purPropFive = index;
    propArmed = true;
    showArmed(this, tag);
}
