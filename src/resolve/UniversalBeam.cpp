// One universal beam: it flies from the universal piece to a target cell,
// turns a marked target into its special there, then hands the cell to the
// effect clear.
//
// The beam keeps its target cell in its row and column, so a landing a hair
// off the cell's edge (float rounding of the move) still names the right cell.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Tags.h"

using namespace cells;

namespace {

SpriteEx* targetAt(GameScene* s, int row, int col) {
    if (SpriteEx* p = pieceAt(s, row, col)) return p;
    return nettedAt(s, row, col);
}

}  // namespace

void GameScene::specailAllAndOther(eng::Vec2 from, eng::Vec2 to) {
    if (!boardBatch) return;
    int row = 0, col = 0;
    cellOfPoint(this, to, row, col);
    from.y += kCellSize / 2;
    to.y += kCellSize / 2;
    SpriteExFrame* beam = SpriteExFrame::createSpriteEx("universial_effect.png");
    if (!beam) {
        // No picture: the cell is still cleared as the beam would have.
        auto* stand = SpriteExFrame::createSpriteEx("fruit1.png");
        if (!stand) return;
        beam = stand;
        beam->setOpacity(0);
    }
    beam->setRow(row);
    beam->setCol(col);
    beam->setPosition(from);
    beam->setRotation(accordingFromTwoPoint(from, to) + 90);
    beam->settimeDelay(0);
    boardBatch->addChild(beam, 3);
    beam->runAction(
        eng::Sequence::create(eng::MoveTo::create(flyTime, to),
                              eng::CallFuncN::create([this](eng::Node* n) { removeUniverisalSync(n); })));
}

void GameScene::removeUniverisalSync(eng::Node* node) {
    auto* beam = dynamic_cast<SpriteExFrame*>(node);
    if (!beam) return;
    float wait = 0;
    SpriteEx* p = targetAt(this, beam->getRow(), beam->getCol());
    if (p && p->getdestType() != kNoDestType) {
        const int type = p->getdestType();
        const std::string picture = arrcordingDstGetFilename(type);
        p->setSpriteFrameEx(picture, type);
        p->setSpeAnimation(picture);
        p->setdestType(kNoDestType);
        if (auto* flash = eng::Sprite::createWithSpriteFrameName("nostep_effect1.png")) {
            auto* animation = eng::Animation::create();
            for (int i = 1; i <= 8; ++i)
                animation->addSpriteFrameWithFrameName("nostep_effect" + std::to_string(i) + ".png");
            animation->setDelayPerUnit(0.1f);
            flash->setPosition(p->getPositionX(), p->getPositionY() + kCellSize / 2);
            boardBatch->addChild(flash, p->getLocalZOrder() + 1);
            flash->runAction(
                eng::Sequence::create(eng::Animate::create(animation),
                                      eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })));
        }
        wait = 0.8f;
    }
    beam->runAction(eng::Sequence::create(
        eng::DelayTime::create(wait), eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); }),
        eng::CallFuncN::create([this](eng::Node* n) { removeUniverisalC(n); })));
}

void GameScene::removeUniverisalC(eng::Node* node) {
    auto* beam = dynamic_cast<SpriteExFrame*>(node);
    if (!beam) return;
    const int row = beam->getRow(), col = beam->getCol();
    if (SpriteEx* net = nettedAt(this, row, col)) {
        removeNet(net, true);
    } else if (SpriteEx* p = pieceAt(this, row, col)) {
        if (p->getSpecial() && p->getType() >= 0 && p->getType() < typeBase) p->setSpecial(false);
        if (!p->getSpecial() && !p->gethaveBomb() && !isJuice(p)) {
            effectSet.insert({row, col, p});
            if (p->getChildByTag(tags::kFiveSeconds)) {
                if (!goalReached && !getOver()) add5Step();
                p->removeChildByTag(tags::kFiveSeconds, true);
            }
        }
    }
    beam->runAction(eng::Sequence::create(eng::DelayTime::create(beam->gettimeDelay()),
                                          eng::CallFuncN::create([this](eng::Node* n) { removeU(n); })));
}
