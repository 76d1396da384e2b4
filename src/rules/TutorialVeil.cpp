/*
 * Builds the tutorial layer over the level: showVeil creates it, and showHand and setText then
 * alter what it holds. They look the layer up by its tag and do nothing when it is absent.
 * showVeil first drops the old layer, hand and box included, so the hand has to be shown after the
 * veil.
 */
#include "rules/TutorialVeil.h"

#include "board/CellAccess.h"
#include "board/Tags.h"
#include "platform/Log.h"
#include "platform/VisibleRect.h"

namespace lead {

namespace {
constexpr uint8_t kVeilOpacity = 180;
}  // namespace

eng::Vec2 cellCentre(const GameScene* g, Cell c) {
    return cells::cellCentre(g, c.row, c.col);
}

eng::Node* veilLayer(const GameScene* g) {
    return g->getChildByTag(tags::kTutorial);
}

void removeVeil(GameScene* g) {
    if (eng::Node* layer = veilLayer(g)) layer->removeFromParent();
}

eng::Node* showVeil(GameScene* g, const std::vector<eng::Vec2>& holes, const std::string& hole,
                    const std::string& text, float boxHeight) {
    removeVeil(g);
    eng::Layer* layer = eng::Layer::create();
    g->addChild(layer, 6, tags::kTutorial);

    const eng::Size vs = VisibleRect::getVisibleRect().size;
    eng::Node* stencil = eng::Node::create();
    for (const eng::Vec2& at : holes) {
        eng::Sprite* cut = eng::Sprite::createWithSpriteFrameName(hole);
        // A missing picture costs only its own hole: that spot stays dark and the veil still goes
        // up.
        if (!cut) {
            eng::log("tutorial: no \"%s\" to cut the veil with", hole.c_str());
            continue;
        }
        cut->setPosition(at);
        stencil->addChild(cut);
    }
    eng::ClippingNode* veil = eng::ClippingNode::create(stencil);
    // Inverted, the clipping draws the black only outside the stencil, which turns its pictures
    // into the holes.
    veil->setInverted(true);
    veil->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kVeilOpacity), vs.width, vs.height));
    layer->addChild(veil, 0);

    if (!text.empty()) {
        eng::Sprite* box = eng::Sprite::create("gamescene/leadBg.png");
        if (box) {
            const eng::Size bs = box->getContentSize();
            // Starts just below the screen: a box 200 high has its centre at -100 and its top edge
            // at 0.
            box->setPosition(vs.width * 0.5f, -bs.height * 0.5f);
            if (eng::Sprite* words = eng::Sprite::create(text)) {
                words->setPosition(bs.width * 0.33f, bs.height * 0.48f);
                box->addChild(words);
            } else {
                eng::log("tutorial: no text picture \"%s\"", text.c_str());
            }
            box->runAction(eng::MoveTo::create(0.5f, eng::Vec2(vs.width * 0.5f, vs.height * boxHeight)));
            layer->addChild(box, 1, tags::kTutorialText);
        }
    }
    return layer;
}

void showHand(GameScene* g, eng::Vec2 at, eng::Vec2 by) {
    eng::Node* layer = veilLayer(g);
    if (!layer) return;
    if (eng::Node* old = layer->getChildByTag(tags::kTutorialHand)) old->removeFromParent();
    eng::Sprite* hand = eng::Sprite::create("gamescene/leadHand.png");
    if (!hand) return;
    // Puts this point of the picture, up and left of its middle, on `at`.
    hand->setAnchorPoint(eng::Vec2(0.24f, 0.79f));
    hand->setPosition(at);
    // The second move is the exact opposite of the first, so the hand does not drift however long
    // it repeats.
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, by), eng::MoveBy::create(0.5f, eng::Vec2(-by.x, -by.y)))));
    layer->addChild(hand, 2, tags::kTutorialHand);
}

}  // namespace lead

namespace lead {

void setText(GameScene* g, const std::string& text) {
    eng::Node* layer = veilLayer(g);
    eng::Node* box = layer ? layer->getChildByTag(tags::kTutorialText) : nullptr;
    if (!box) return;
    // The old words go before the new picture loads, so if that fails the box stays empty.
    box->removeAllChildren();
    if (eng::Sprite* words = eng::Sprite::create(text)) {
        const eng::Size bs = box->getContentSize();
        words->setPosition(bs.width * 0.33f, bs.height * 0.48f);
        box->addChild(words);
    }
}

}  // namespace lead
