// Counting goal events and the curved flight of a counted piece to its icon.
//
// Event codes: 0..5 a fruit of that colour cleared, 6/7 ice of thickness 1/2
// broken, 8/9 a juice box (-106/-107) arrived, 10 a special-piece event (the
// callers filter by goal kind), 11 the end-of-move score check.
#include <cmath>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "platform/Assert.h"
#include "rules/GoalRow.h"

using namespace goals;

namespace {

// Takes one from a slot still above 0; true when it did.
bool takeOne(int& count) {
    // Finished slots (0) and unused ones (kNoGoal) both stop here, so neither is changed.
    if (count <= 0) return false;
    --count;
    return true;
}

}  // namespace

// Works in two stages: goalCount drops at once, then a flyer travels to the icon, and only its
// landing in outDst redraws the label. For that time the label lags behind the real count.
void GameScene::contionFruit(int code, eng::Vec2 position, bool countsTwo) {
    PT_ASSERT(code >= 0 && code <= goalEvent::kScoreCheck, "an unknown goal event code");
    eng::Node* row = goalRow(this);
    if (!row) return;

    std::string picture = "fruit1.png";
    bool visible = false;
    int slot = 0;
    if (goal == GoalKind::CleanFruit) {
        if (code < 0 || code > goalEvent::kLastColour) return;
        slot = code;
        // A colour already at 0 still sends a flyer, but an invisible one.
        visible = takeOne(goalCount[slot]);
        picture = getBaseColor(code);
    } else if (goal == GoalKind::CleanIce) {
        if (code != goalEvent::kThinIce && code != goalEvent::kThickIce) return;
        // Thin ice is slot 0 and thick ice slot 1: code 7 gives 7 - 6 = 1. The flyer stays hidden,
        // yet its landing still refreshes the label.
        slot = code - goalEvent::kThinIce;
        takeOne(goalCount[slot]);
    } else if (goal == GoalKind::JuiceBox) {
        if (code != goalEvent::kJuiceBox1 && code != goalEvent::kJuiceBox2) return;
        slot = code - goalEvent::kJuiceBox1;
        visible = takeOne(goalCount[slot]);
        picture = code == goalEvent::kJuiceBox1 ? "JuiceBox1.png" : "JuiceBox2.png";
    } else if (goal == GoalKind::TargetScore) {
        // The target itself is never counted down, so it stays above 0 and the slot check at the
        // end cannot stand in for this comparison.
        if (goalCount[0] != kNoGoal && score >= goalCount[0]) goalReached = true;
    } else if (isSpecialGoal(goal)) {
        if (goalCount[0] > 0) {
            goalCount[0] -= countsTwo ? 2 : 1;
            // With 1 left, an event that counts two gives -1, which is put back to 0.
            if (goalCount[0] < 0) goalCount[0] = 0;
        }
    } else {
        return;
    }

    // A call from (0, 0) only counts.
    if (std::fabs(position.x) < 0.01f && std::fabs(position.y) < 0.01f) return;

    eng::Vec2 target;
    if (eng::Node* icon = row->getChildByTag(iconTag(slot))) target = icon->getPosition();
    // Icons are anchored at their left edge, so half a width moves the aim to the middle.
    target.x += goalIconWidth * 0.5f;
    eng::Sprite* flyer = eng::Sprite::createWithSpriteFrameName(picture);
    if (!flyer) flyer = eng::Sprite::createWithSpriteFrameName("fruit1.png");
    if (flyer) {
        const eng::Vec2 start = row->convertToNodeSpace(position);
        flyer->setPosition(start);
        flyer->setVisible(visible);
        row->addChild(flyer, 100);
        const eng::Vec2 bend = GetPointWithStartAndEndAndDis(start, target, 100);
        eng::BezierConfig curve{target, bend, bend};
        flyer->runAction(
            eng::Sequence::create(eng::EaseSineOut::create(eng::BezierTo::create(resultDelay, curve)),
                                  eng::CallFuncN::create([this](eng::Node* n) { outDst(n); })));
    }

    // Each slot must be unused or at 0; a single slot with 3 left keeps the level open.
    bool allDone = true;
    for (int c : goalCount) {
        if (c != kNoGoal && c != 0) allDone = false;
    }
    if (allDone) goalReached = true;
}

void GameScene::outDst(eng::Node* flyingPiece) {
    if (flyingPiece) flyingPiece->removeFromParent();
    // The label takes the current goalCount, not one less: if three pieces leave with 5 remaining,
    // the first to land already shows 2.
    updateContionData();
}

void GameScene::countSpecialEvent(SpecialEvent event, eng::Vec2 at) {
    bool countsTwo = false;
    if (specialEventCounts(event, goal, countsTwo)) contionFruit(goalEvent::kSpecial, at, countsTwo);
}
