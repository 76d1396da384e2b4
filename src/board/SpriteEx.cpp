/*
 * Builds pieces from sprite frames and hangs their extras on them as tagged child sprites, which
 * move with the piece and add nothing to the actions the busy check counts. The shimmer is
 * different: it runs on the piece itself, under a tag that the busy check and the glint look for.
 * The countdown reaches from a piece up to its GameScene to end the level.
 */
#include "board/SpriteEx.h"

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpecialGlint.h"
#include "board/Tags.h"

SpriteEx* SpriteEx::createSpriteEx(const std::string& pictureName, int row, int col, int type,
                                   int barrierIce) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(pictureName);
    if (!frame) return nullptr;
    auto* piece = eng::createAndInit(new SpriteEx(), &SpriteEx::initWithSpriteFrame, frame);
    if (!piece) return nullptr;
    // A piece's position is the middle of its lower edge, so scaling it keeps the foot in place.
    piece->setAnchorPoint(eng::Vec2(0.5f, 0));
    piece->row_ = row;
    piece->col_ = col;
    piece->type_ = type;
    piece->barrierIce_ = barrierIce;
    return piece;
}

void SpriteEx::setSpriteFrameEx(const std::string& pictureName, int type) {
    setSpriteFrame(pictureName);
    setType(type);
}

void SpriteEx::setSpeAnimation(const std::string& pictureName) {
    if (pictureName.size() < 4) return;
    auto withDigit = [&](char digit) {
        std::string n = pictureName;
        // The digit goes in before the last four characters, taken to be the extension: "ab.png"
        // gives "ab2.png".
        n.insert(n.size() - 4, 1, digit);
        return n;
    };
    // The busy check passes over a single shimmer, alone or beside a bounce; a second one left
    // running would keep the board busy.
    stopActionByTag(tags::kShimmerAction);
    eng::Animation* anim = eng::Animation::create();
    anim->addSpriteFrameWithFrameName(pictureName);
    anim->addSpriteFrameWithFrameName(withDigit('2'));
    anim->addSpriteFrameWithFrameName(withDigit('3'));
    // Ending on 2 makes the loop swing 1, 2, 3, 2 and back to 1, with one round lasting 0.8 s.
    anim->addSpriteFrameWithFrameName(withDigit('2'));
    anim->setDelayPerUnit(0.2f);
    if (anim->getFrames().empty()) return;
    eng::Action* shimmer = eng::RepeatForever::create(eng::Animate::create(anim));
    shimmer->setTag(tags::kShimmerAction);
    runAction(shimmer);
    addSpecialGlint(this);
}

void SpriteEx::addCutDownSprite(int number) {
    setisLife(number);
    eng::Sprite* digits = eng::Sprite::createWithSpriteFrameName(acrrodingStep(number));
    if (!digits) return;
    const eng::Size& sz = getContentSize();
    digits->setPosition(sz.width * 0.5f, sz.height * 0.42f);
    addChild(digits, 0, tags::kCountdownDigits);
}

void SpriteEx::setStep() {
    const int was = getisLife();
    const int now = was - 1;
    setisLife(now);
    if (now >= 0) {
        if (auto* digits = dynamic_cast<eng::Sprite*>(getChildByTag(tags::kCountdownDigits))) {
            digits->setSpriteFrame(acrrodingStep(now));
        }
    }
    // Only the step from 1 to 0 ends the level. A piece already at 0 goes to -1, keeps its digits
    // and does nothing more.
    if (was != 1) return;
    // The session sits a few levels up (batch, clipping nodes); walk up rather
    // than trusting a fixed depth, so a changed layout cannot end the wrong node.
    for (eng::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* scene = dynamic_cast<GameScene*>(n)) {
            if (!scene->stepOrTime) scene->unschedule(&GameScene::timeCutDown);
            scene->setOver(true);
            return;
        }
    }
}

void SpriteEx::addNetSprite(const std::string& pictureName) {
    eng::Sprite* net = eng::Sprite::createWithSpriteFrameName(pictureName);
    if (!net) return;
    const eng::Size& sz = getContentSize();
    net->setPosition(sz.width * 0.5f, sz.height * 0.5f);
    addChild(net, 0, tags::kNet);
}

void SpriteEx::add5s() {
    eng::Sprite* five = eng::Sprite::createWithSpriteFrameName("5s.png");
    if (!five) return;
    const eng::Size& sz = getContentSize();
    five->setPosition(sz.width * 0.5f, sz.height * 0.5f);
    addChild(five, 0, tags::kFiveSeconds);
}

eng::Rect SpriteEx::getRect() const {
    // Measures a square of kCellSize from the piece's lower left corner, whatever the picture's
    // size, and carries it into the parent's space.
    return eng::applyTransform(eng::Rect(0, 0, kCellSize, kCellSize), getNodeToParentTransform());
}

SpriteExFrame* SpriteExFrame::createSpriteEx(const std::string& pictureName) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(pictureName);
    if (!frame) return nullptr;
    return eng::createAndInit(new SpriteExFrame(), &SpriteExFrame::initWithSpriteFrame, frame);
}

void SpriteExFrame::setSpriteFrameEx(const std::string& pictureName) {
    setSpriteFrame(pictureName);
}
