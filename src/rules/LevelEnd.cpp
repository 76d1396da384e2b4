// Moves and seconds, countdown fruits, the check after every move, the result
// banner, the level dialogs and the record of a win.
//
// Index
//   - counter: downStep, add5Step, fiveMoreEffect, timeCutDown
//   - countdown fruits: dealCutDownFruit
//   - result: resultDeal, isSucessOrOver, gotoDealSucessOrFail, soundforOver
//   - dialogs: noStep, gotoSucess, gotoFail; saveScore
//   - leaving: setTime
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "platform/Assert.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"
#include "resolve/ResolveState.h"
#include "rules/DialogSupport.h"
#include "rules/EndTimings.h"
#include "rules/GameOverLayer.h"
#include "rules/NoMovesLayer.h"
#include "rules/SucessLayer.h"

namespace {

// A target score keeps the level going while moves or seconds are left, but
// never once the end sequence has begun.
bool targetPlayGoesOn(const GameScene* s) {
    return s->goal == GoalKind::TargetScore && s->stepTime > 0 && !s->resultShown;
}

Language* counterLabel(const GameScene* s) {
    eng::Node* bar = s->topBar();
    return bar ? dynamic_cast<Language*>(bar->getChildByTag(tags::kCounter)) : nullptr;
}

// Shows stepTime on the counter; pulses it unless quiet. A pulse started
// over a running one would leave the label scaled, so it restarts from 1.
void showCounter(GameScene* s, bool pulse) {
    Language* label = counterLabel(s);
    if (!label) return;
    label->setTextForPicture28(s->stepTime, "B", false);
    if (!pulse) return;
    label->stopActionByTag(tags::kPulseAction);
    label->setScale(1.0f);
    eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.2f);
    eng::Action* a = eng::Sequence::create(grow, grow->reverse());
    a->setTag(tags::kPulseAction);
    label->runAction(a);
}

}  // namespace

void GameScene::changeStepTime(int value, StepChange) {
    PT_ASSERT(value >= 0, "moves or seconds left below 0");
    stepTime = value;
}

void GameScene::downStep(bool quiet) {
    if (!stepOrTime) return;
    if (stepTime > 0) {
        changeStepTime(stepTime - 1, StepChange::MoveMade);
        if (stepTime == 0 && !goalReached) over = true;
    }
    showCounter(this, !quiet);
}

void GameScene::add5Step() {
    changeStepTime(stepTime + 5, StepChange::FiveMore);
    showCounter(this, true);
}

void GameScene::fiveMoreEffect(eng::Node* flyingProp) {
    if (flyingProp) flyingProp->removeFromParent();
    if (!goalReached && !over) add5Step();
    propArmed = false;
    propTouchTaken = false;
    comeToRest();
}

// At 0 the result is normally taken at the end of the next move. A player
// who stops moving would leave the level open at 0 seconds for ever, so an
// idle board takes the result at once; a busy one takes it where it comes
// to rest (comeToRest or the end of the move).
void GameScene::timeCutDown(float) {
    if (stepOrTime) {
        unschedule(&GameScene::timeCutDown);
        return;
    }
    if (stepTime > 0) changeStepTime(stepTime - 1, StepChange::SecondPassed);
    showCounter(this, false);
    if (stepTime > 0) return;
    if (!goalReached) over = true;
    unschedule(&GameScene::timeCutDown);
    if (gameStarted && !touchLocked && !frontPropAnimating && !propTouchTaken) comeToRest();
}

void GameScene::comeToRest() {
    // Once the result shows, nothing reopens the board.
    touchLocked = true;
    if (resultShown) return;
    if (!stepOrTime && stepTime <= 0 && gameStarted && resultDeal()) return;
    touchLocked = false;
}

void GameScene::dealCutDownFruit() {
    if (!boardBatch) return;
    for (int row = 0; row < maxRow; ++row) {
        for (int col = 0; col < maxCol; ++col) {
            auto* piece = cells::nodeAt(this, cells::cellTag(this, row, col));
            if (piece && piece->getType() >= 0 && typeKind(piece->getType()) == kKindCountdown)
                piece->setStep();
        }
    }
}

bool GameScene::resultDeal() {
    if (goalReached) {
        over = false;
        if (targetPlayGoesOn(this)) return false;
        isSucessOrOver(true);
        return true;
    }
    if (stepOrTime && stepTime <= 0) {
        noStep();
        return true;
    }
    if (over) {
        isSucessOrOver(false);
        return true;
    }
    return false;
}

void GameScene::isSucessOrOver(bool success) {
    if (resultShown) {
        if (goalReached) {
            lastDealMoves();
        } else {
            gotoFail();
        }
        return;
    }
    resultShown = true;
    closeTip(true);
    // The level is decided: the seconds left at a win become the bonus
    // (each beam uses one), and a lost level has nothing left to count.
    unschedule(&GameScene::timeCutDown);
    const char* picture = success ? "gamescene/gameSucess.png" : "gamescene/gameover.png";
    eng::Sprite* banner = eng::Sprite::create(picture);
    if (!banner) {
        // The end sequence must run even without its picture.
        eng::log("GameScene: result banner %s is missing", picture);
        banner = eng::Sprite::create();
        banner->setContentSize(eng::Size(400, 200));
    }
    cues::play(success ? cues::kGoSucess : cues::kGoOver);
    const eng::Rect vr = VisibleRect::getVisibleRect();
    const float h = banner->getContentSize().height;
    banner->setPosition(vr.size.width * 0.5f, vr.size.height + h);
    addChild(banner, 5);
    eng::TextureCache::getInstance()->removeTextureForKey(picture);
    auto sound = [this](eng::Node* n) { soundforOver(n); };
    banner->runAction(eng::Sequence::create(
        eng::DelayTime::create(resultDelay),
        eng::EaseSineOut::create(
            eng::MoveTo::create(endtimes::kBannerIn, eng::Vec2(vr.size.width * 0.5f, vr.size.height * 0.5f))),
        eng::CallFuncN::create(sound), eng::DelayTime::create(endtimes::kBannerHold),
        eng::EaseSineIn::create(
            eng::MoveTo::create(endtimes::kBannerOut, eng::Vec2(vr.size.width * 0.5f, -h))),
        eng::CallFuncN::create(sound),
        eng::CallFuncN::create([this](eng::Node* n) { gotoDealSucessOrFail(n); })));
}

bool GameScene::winLinesPastDue() const {
    if (!goalReached || targetPlayGoesOn(this)) return false;
    // The end's fixed part: the banner still to come, the award and the beams.
    double fixedEnd = 0;
    if (!resultShown)
        fixedEnd += double(resultDelay) + endtimes::kBannerIn + endtimes::kBannerHold + endtimes::kBannerOut;
    if (stepTime > 0)
        fixedEnd += double(endtimes::kAwardIn) + endtimes::kAwardRise + endtimes::kAwardOut +
                    double(stepTime) * flyTime + resultDelay + endtimes::kBeamFlight;
    const double bound = endtimes::kWinLockSeconds;
    // A win the bound is out of reach for (many moves or seconds left to fly,
    // or a move already past it) gains nothing from fewer lines: it plays on.
    if (fixedEnd + endtimes::kRoundsLeft > bound || session.lockedSeconds + fixedEnd > bound) return false;
    return session.lockedSeconds + fixedEnd + endtimes::kRoundsLeft > bound;
}

void GameScene::gotoDealSucessOrFail(eng::Node* banner) {
    if (banner) banner->removeFromParent();
    if (goalReached) {
        resolveState().cascadePasses = 0;  // the bonus counts its own passes against its bound
        lastDealMoves();
    } else {
        gotoFail();
    }
}

void GameScene::soundforOver(eng::Node*) {
    cues::play(cues::kLayerOpenClose);
}

namespace {

// The level's dialog place (tag 10086, z 5) takes the new dialog; one of
// another kind still there gives way.
void openDialog(GameScene* level, ModalLayer* dialog) {
    if (!dialog) return;
    if (eng::Node* old = level->getChildByTag(tags::kDialog)) old->removeFromParent();
    dialog->setPosition(0, 0);
    level->addChild(dialog, tags::kDialogZ, tags::kDialog);
}

}  // namespace

void GameScene::noStep() {
    if (dynamic_cast<NoMovesLayer*>(dialogs::levelDialog(this))) return;
    NoMovesLayer* d = NoMovesLayer::createLayer(score, starScore3, levelNumber);
    if (!d) return;
    d->set_contion_1x(goalCount[0]);
    d->set_contion_2x(goalCount[1]);
    d->set_contion_3x(goalCount[2]);
    d->set_contion_4x(goalCount[3]);
    d->set_contion_5x(goalCount[4]);
    d->set_contion_6x(goalCount[5]);
    d->set_contion_pic1x(goalIcon[0]);
    d->set_contion_pic2x(goalIcon[1]);
    d->set_contion_pic3x(goalIcon[2]);
    d->set_contion_pic4x(goalIcon[3]);
    d->set_contion_pic5x(goalIcon[4]);
    d->set_contion_pic6x(goalIcon[5]);
    d->build();
    openDialog(this, d);
}

void GameScene::gotoSucess() {
    if (dynamic_cast<SucessLayer*>(dialogs::levelDialog(this))) return;
    saveScore();
    openDialog(this, SucessLayer::createLayer(score, levelNumber, starCount));
}

void GameScene::gotoFail() {
    if (dynamic_cast<GameOverLayer*>(dialogs::levelDialog(this))) return;
    openDialog(this, GameOverLayer::createLayer(levelNumber, score));
}

void GameScene::saveScore() {
    OverallSituation::getInstance()->recordWin(levelNumber, score, starCount, bestScore);
}

// Leaving or retrying a level costs a life; the profile settles the lives
// regenerated since the base first.
void GameScene::setTime() {
    OverallSituation::getInstance()->spendLife();
}
