// The hint: while the player is idle, the three cells of the remembered move
// blink every five seconds.
#include "board/CellAccess.h"
#include "board/Tags.h"

using namespace cells;

namespace {

// A copy of the marker that swells out of it and fades, twice in a blink, so
// the hint catches the eye. It is the marker's child (hidden with it) and runs
// on no piece, so the busy check never sees it.
void rippleHint(eng::Node* marker) {
    eng::Node* ripple = marker->getChildByTag(tags::kHintRipple);
    if (!ripple) {
        ripple = eng::Sprite::createWithSpriteFrameName("SpriteSelected.png");
        if (!ripple) return;
        const eng::Size& sz = marker->getContentSize();
        ripple->setPosition(sz.width * 0.5f, sz.height * 0.5f);
        marker->addChild(ripple, 1, tags::kHintRipple);
    }
    ripple->stopAllActions();
    auto* once =
        eng::Sequence::create(eng::CallFuncN::create([](eng::Node* n) {
                                  n->setScale(1.0f);
                                  n->setOpacity(255);
                              }),
                              eng::Spawn::create(eng::EaseSineOut::create(eng::ScaleTo::create(0.8f, 1.6f)),
                                                 eng::EaseSineIn::create(eng::FadeOut::create(0.8f))),
                              eng::DelayTime::create(0.2f));
    ripple->runAction(eng::Sequence::create(once, once->clone()));
}

}  // namespace

void GameScene::openTip(float) {
    if (touchLocked || propArmed || !boardBatch || maxCol <= 0) return;
    const int tips[3] = {tipTag1, tipTag2, tipTag3};
    for (int i = 0; i < 3; ++i) {
        const int tag = tips[i];
        if (tag < 0 || tag >= maxRow * maxCol) continue;
        const int row = tag / maxCol, col = tag % maxCol;
        // A netted fruit is a line member too and is shown like a piece.
        if (!pieceAt(this, row, col) && !nettedAt(this, row, col)) continue;
        eng::Node* marker = boardBatch->getChildByTag(tags::kHintMarkers[i]);
        if (!marker) continue;
        marker->stopAllActions();
        marker->setPosition(cellPoint(this, row, col));
        marker->setOpacity(0);
        marker->setVisible(true);
        marker->runAction(
            eng::Sequence::create(eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f),
                                  eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); })));
        rippleHint(marker);
    }
}

void GameScene::closeTip(bool stopTimer) {
    if (boardBatch)
        for (int tag : tags::kHintMarkers)
            if (eng::Node* marker = boardBatch->getChildByTag(tag)) {
                marker->stopAllActions();
                marker->setVisible(false);
            }
    if (stopTimer) unschedule(&GameScene::openTip);
}
