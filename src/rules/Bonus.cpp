// The bonus after a win: every special piece left fires, then each move (or
// second) left sends a beam that turns a plain fruit into a line piece worth
// 320, and those fire in turn; the win dialog follows.
//
// Hazard: the bonus is re-entered from the session's post-move check after
// every cascade it causes (resultDeal -> isSucessOrOver -> lastDealMoves).
// It ends only when no special piece is left and no move is left, so every
// path below must use moves up or fire something.
#include <vector>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "platform/Assert.h"
#include "platform/VisibleRect.h"
#include "rules/EndTimings.h"
#include "rules/RulesState.h"

namespace {

bool isPlainFruit(const GameScene* s, const SpriteEx* p) {
    const int type = p->getType();
    return type >= 0 && type / s->typeBase == 0;
}

void refreshCounter(GameScene* s) {
    eng::Node* bar = s->topBar();
    if (auto* label = bar ? dynamic_cast<Language*>(bar->getChildByTag(tags::kCounter)) : nullptr) {
        label->setTextForPicture28(s->stepTime, "B", false);
    }
}

// A beam landing uses one move; in a level that counts seconds it uses one
// second, so that the bonus ends there too.
void useOneStep(GameScene* s) {
    if (s->stepOrTime) {
        s->downStep(true);
        return;
    }
    if (s->stepTime > 0) s->changeStepTime(s->stepTime - 1, StepChange::BonusBeam);
    refreshCounter(s);
}

}  // namespace

void GameScene::lastDealMoves() {
    std::set<ARRANGE_FOR> specials;
    for (int row = 0; row < maxRow; ++row) {
        for (int col = 0; col < maxCol; ++col) {
            SpriteEx* p = cells::pieceAt(this, row, col);
            if (!p || !p->isVisible()) continue;
            if (isUniversal(p->getType()) || isSpecialKind(p->getType())) specials.insert({row, col, p});
        }
    }
    if (!specials.empty()) {
        speRecursion(specials);
        afterEffect();
        return;
    }
    if (stepTime <= 0) {
        gotoSucess();
        return;
    }
    cues::play(cues::kJl);
    eng::SpriteBatchNode* batch = decorBatch();
    eng::Sprite* award = eng::Sprite::createWithSpriteFrameName("awardTime.png");
    if (!batch || !award) {
        dealLeftSteps();
        return;
    }
    const eng::Rect vr = VisibleRect::getVisibleRect();
    award->setPosition(vr.size.width * 0.5f, vr.size.height * 0.5f);
    award->setOpacity(0);
    batch->addChild(award, 2);
    award->runAction(eng::Sequence::create(eng::FadeIn::create(endtimes::kAwardIn),
                                           eng::MoveBy::create(endtimes::kAwardRise, eng::Vec2(0, 20)),
                                           eng::FadeOut::create(endtimes::kAwardOut),
                                           eng::CallFuncN::create([this](eng::Node* n) { showTime(n); })));
}

void GameScene::showTime(eng::Node* picture) {
    if (picture) picture->removeFromParent();
    dealLeftSteps();
}

void GameScene::dealLeftSteps() {
    std::vector<rowAndCol> candidates;
    for (int row = 0; row < maxRow; ++row) {
        for (int col = 0; col < maxCol; ++col) {
            SpriteEx* p = cells::pieceAt(this, row, col);
            if (p && p->isVisible() && isPlainFruit(this, p)) candidates.push_back({row, col});
        }
    }
    eng::SpriteBatchNode* batch = decorBatch();
    if (candidates.empty() || !batch) {
        // Nothing left to convert: the moves left are forfeited, or the
        // bonus would never end.
        eng::log("GameScene: bonus has no fruit for %d moves left", stepTime);
        changeStepTime(0, StepChange::BonusEnded);
        refreshCounter(this);
        lastDealMoves();
        return;
    }
    eng::srand48(eng::Clock::getInstance()->nowSeconds());
    const std::size_t wanted = std::size_t(stepTime);
    std::vector<bool> taken(candidates.size(), false);
    std::vector<rowAndCol> picks;
    if (wanted >= candidates.size()) {
        picks = candidates;
    } else {
        while (picks.size() < wanted) {
            const std::size_t i = std::size_t(eng::lrand48()) % candidates.size();
            if (taken[i]) continue;
            taken[i] = true;
            picks.push_back(candidates[i]);
        }
    }
    const eng::Rect vr = VisibleRect::getVisibleRect();
    const eng::Vec2 start(vr.size.width * 0.9f, vr.size.height * 0.9f);
    for (std::size_t g = 1; g <= picks.size(); ++g) {
        const rowAndCol& cell = picks[g - 1];
        addScore(points::kLeftoverMove, ScoreReason::LeftoverMove);
        setNumber(score, 999999);
        SpriteExFrame* beam = SpriteExFrame::createSpriteEx("universial_effect.png");
        if (!beam) beam = SpriteExFrame::createSpriteEx("nostep_effect1.png");
        if (!beam) continue;
        const eng::Vec2 target = cells::cellCentre(this, cell.row, cell.col);
        beam->setRow(cell.row);
        beam->setCol(cell.col);
        beam->setPosition(start);
        beam->setRotation(accordingFromTwoPoint(start, target) + 90);
        beam->setOpacity(0);
        batch->addChild(beam, 1, tags::kBeam);
        ++rulesState().beamsFlying;
        beam->runAction(eng::Sequence::create(
            eng::DelayTime::create(float(g) * flyTime + resultDelay),
            eng::CallFuncN::create([this](eng::Node* n) { removeEffectHorVerComeIn(n); }),
            eng::CallFunc::create([] { cues::play(cues::kUniversal); }),
            eng::Spawn::create(eng::MoveTo::create(endtimes::kBeamFlight, target),
                               eng::FadeIn::create(0.05f)),
            eng::CallFuncN::create([this](eng::Node* n) { removeArrived(n); })));
    }
    if (rulesState().beamsFlying == 0) {
        changeStepTime(0, StepChange::BonusEnded);
        lastDealMoves();
    }
}

void GameScene::removeArrived(eng::Node* node) {
    useOneStep(this);
    auto* beam = dynamic_cast<SpriteExFrame*>(node);
    if (beam) {
        eng::Animation* anim = eng::Animation::create();
        for (int n = 1; n <= 8; ++n)
            anim->addSpriteFrameWithFrameName("nostep_effect" + std::to_string(n) + ".png");
        anim->setDelayPerUnit(0.1f);
        beam->runAction(eng::Sequence::create(eng::Animate::create(anim), eng::RemoveSelf::create()));
        SpriteEx* p = cells::pieceAt(this, beam->getRow(), beam->getCol());
        if (p && isPlainFruit(this, p)) {
            const bool vertical = eng::lrand48() % 2 == 1;
            int type = p->getType();
            const std::string picture = getVorHsprite(vertical, typeColour(p->getType()), type);
            if (!picture.empty()) {
                p->setSpriteFrameEx(picture, type);
                p->setSpeAnimation(picture);
                p->setdestType(kNoDestType);
            }
        }
    } else if (node) {
        node->removeFromParent();
    }
    PT_ASSERT(rulesState().beamsFlying > 0, "a bonus beam landed that was never counted out");
    if (rulesState().beamsFlying > 0) --rulesState().beamsFlying;
    // Every beam has landed: fire the new line pieces. Moves a short board
    // could not take are sent in a later round, after the cascade refills.
    if (rulesState().beamsFlying == 0) lastDealMoves();
}
