// Touches on the board: taps, drags, the swap animation and its outcome.
//
//   onTouchBegan / isInSprite   which piece a touch selects (and props)
//   onTouchMoved / secondClicked  drag onto a neighbour
//   onTouchCancelled            a cancelled touch drops the selection
//   changeLocation              the 0.1 s swap, tags exchanged at once
//   oneMoveEnd / canGo          a move stands, or is swapped back
#include <cstdlib>

#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"

using namespace cells;

bool GameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (frontPropAnimating || !touch) return false;
    return isInSprite(convertToNodeSpace(touch->getLocation()));
}

void GameScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touchLocked || !touch) return;
    eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    // A drag ignores the second tag, hence the 0; the neighbour is found from the finger's
    // position alone.
    int tag = secondClicked(false, firstTag, 0, point);
    if (tag == tags::kNoSwap) return;
    closeTip(false);
    // Locking before the swap starts makes the remaining move events of this drag return at once.
    touchLocked = true;
    secondTag = tag;
    touchCount = 0;
    changeLocation(firstTag, secondTag, true);
}

void GameScene::onTouchEnded(eng::Touch*, eng::Event*) {}

void GameScene::onTouchCancelled(eng::Touch*, eng::Event*) {
    // A swap begun by a tap or a drag has already reset the count before taking the lock, so only
    // an unlocked touch has a selection to drop.
    if (!touchLocked) touchCount = 0;
}

// Returns true only when a piece was touched for selecting or swapping. A touch spent on a prop,
// or refused by the tutorial, returns false.
bool GameScene::isInSprite(const eng::Vec2& point) {
    SpriteEx* touched = nullptr;
    if (pieceArray) {
        for (eng::Ref* ref : pieceArray->data()) {
            auto* piece = dynamic_cast<SpriteEx*>(ref);
            // The array keeps pieces alive; only those still on the board count.
            if (!piece || piece->getParent() != boardBatch) continue;
            if (!piece->getRect().containsPoint(point)) continue;
            if (touchLocked || piece->getTag() < 0) continue;
            int layer = piece->getBarrierIce();
            // Layer 0 can always be picked, layer 2 only while a prop is armed, and other layers
            // never.
            if (layer != 0 && !(layer == 2 && propArmed)) continue;
            touched = piece;
            break;
        }
    }

    if (!touched) {
        // An armed prop may also be aimed at an obstacle the search above did not pick. The flag
        // goes up before dealProp, so another touch cannot use the prop again while it is set.
        if (propArmed && !propTouchTaken) {
            for (const ARRANGE_FOR& rec : obstacleList) {
                SpriteEx* node = rec.piece;
                if (!node || node->getbarrierLifeSef() == kBoxBroken ||
                    node->getBarrierIce() != kLayerObstacle)
                    continue;
                if (!node->getRect().containsPoint(point)) continue;
                propTouchTaken = true;
                firstTag = node->getTag();
                dealProp();
                break;
            }
        }
        return false;
    }

    if (propArmed) {
        // A juice box is no target: the touch is used up, but the prop stays armed for the next
        // one.
        if (!isJuice(touched->getType()) && !propTouchTaken) {
            propTouchTaken = true;
            firstTag = touched->getTag();
            dealProp();
        }
        return false;
    }

    if (boardBatch) {
        if (eng::Node* marker = boardBatch->getChildByTag(tags::kSelectionMarker)) {
            marker->stopAllActions();
            marker->setPosition(cellPoint(this, touched->getRow(), touched->getCol()));
            marker->setVisible(true);
            marker->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::Hide::create()));
        }
    }

    // The tutorial is asked before touchCount changes, so touching a cell it refuses leaves an
    // earlier selection standing.
    if ((leadActive || leadStepActive) && !addLeadIn(touched->getRow(), touched->getCol())) return false;

    if (touchCount == 0) {
        touchCount = 1;
        firstTag = touched->getTag();
        return true;
    }
    // The second tap ends the pair whether or not it leads to a swap, so the next tap starts a new
    // selection.
    touchCount = 0;
    secondTag = touched->getTag();
    if (secondClicked(true, firstTag, secondTag, point) == 1) {
        closeTip(false);
        touchLocked = true;
        changeLocation(firstTag, secondTag, true);
    } else {
        // The selection ends; a drag begun with this touch starts from this
        // piece, not from the one selected before.
        firstTag = secondTag;
    }
    return true;
}

// The result has two meanings. For a tap, 1 just says that the swap may go ahead; for a drag it is
// the tag of the neighbour, where 1 is an ordinary cell. Both use kNoSwap for a refusal.
int GameScene::secondClicked(bool byTap, int first, int second, const eng::Vec2& point) {
    if (maxCol <= 0 || first < 0) return tags::kNoSwap;
    const int r1 = first / maxCol, c1 = first % maxCol;
    const bool lead = leadActive || leadStepActive;
    if (byTap) {
        if (second < 0) return tags::kNoSwap;
        const int r2 = second / maxCol, c2 = second % maxCol;
        // Rows and columns are compared because neighbouring tags need not be neighbouring cells.
        // With nine columns, tags 12 and 13 are both in row 1 and may swap, while 8 and 9 are the
        // end of row 0 and the start of row 1.
        bool neighbours = (r1 == r2 && std::abs(c1 - c2) == 1) || (c1 == c2 && std::abs(r1 - r2) == 1);
        if (!neighbours) return tags::kNoSwap;
        if (lead && !addLeadIn(r2, c2)) return tags::kNoSwap;
        return 1;
    }
    static const int kOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // above, below, left, right
    for (const auto& d : kOrder) {
        int r = r1 + d[0], c = c1 + d[1];
        SpriteEx* n = pieceAt(this, r, c);
        if (!n || !n->getRect().containsPoint(point)) continue;
        // A neighbour the tutorial refuses does not end the search; the remaining directions are
        // still tried.
        if (lead && !addLeadIn(r, c)) continue;
        return cellTag(this, r, c);
    }
    return tags::kNoSwap;
}

// Swaps two pieces on screen and in their tags. With real set it is the player's move and
// oneMoveEnd judges it; otherwise it is the way back and canGo closes it.
void GameScene::changeLocation(int tagA, int tagB, bool real) {
    // Piece tags stay below 100, where the ice layer's tags begin, so a node of another layer is
    // never swapped.
    SpriteEx* a = (tagA >= 0 && tagA < 100) ? nodeAt(this, tagA) : nullptr;
    SpriteEx* b = (tagB >= 0 && tagB < 100) ? nodeAt(this, tagB) : nullptr;
    if (!a || !b || maxCol <= 0) {
        // Nothing to swap: never leave the board locked.
        eng::log("changeLocation: no piece at %d or %d; swap dropped", tagA, tagB);
        touchLocked = false;
        return;
    }
    const int rowA = tagA / maxCol, colA = tagA % maxCol;
    const int rowB = tagB / maxCol, colB = tagB % maxCol;
    eng::Vec2 pA = cellPoint(this, rowA, colA), pB = cellPoint(this, rowB, colB);

    auto done = eng::CallFuncN::create([this, real](eng::Node* n) {
        if (real)
            oneMoveEnd(n);
        else
            canGo(n);
    });
    if (real && boardBatch) {
        // The frame goes with the piece it selected and leaves with the swap,
        // so a swap played back does not end with the frame on the first cell.
        eng::Node* marker = boardBatch->getChildByTag(tags::kSelectionMarker);
        if (marker && marker->isVisible()) {
            marker->stopAllActions();
            marker->setPosition(pA);
            marker->runAction(
                eng::Sequence::create(eng::MoveTo::create(actionTime, pB), eng::Hide::create()));
        }
    }
    // Only the first piece carries the callback, so the outcome is judged once per swap. It comes
    // after the move and an equal pause: with an actionTime of 0.1 s, 0.2 s after the start.
    a->runAction(
        eng::Sequence::create(eng::MoveTo::create(actionTime, pB), eng::DelayTime::create(actionTime), done));
    b->runAction(
        eng::Sequence::create(eng::MoveTo::create(actionTime, pA), eng::DelayTime::create(actionTime)));
    // Both pieces were looked up before this point, since for a moment they share tagB. The
    // exchange does not wait for the animation, so from here on each tag finds the piece flying
    // towards that cell.
    a->setTag(tagB);
    a->setRow(rowB);
    a->setCol(colB);
    b->setTag(tagA);
    b->setRow(rowA);
    b->setCol(colA);
}

// The tags are already exchanged, so x is the piece that started on the second cell. Pairs of
// specials come first, then universals, and only ordinary pieces have to form a match.
void GameScene::oneMoveEnd(eng::Node*) {
    SpriteEx* x = nodeAt(this, firstTag);
    SpriteEx* y = nodeAt(this, secondTag);
    if (!x || !y) {
        eng::log("oneMoveEnd: a swapped piece is gone; move dropped");
        touchLocked = false;
        return;
    }
    if (isSpecialKind(x->getType()) && isSpecialKind(y->getType())) {
        bothSpecialFruit(firstTag, secondTag);
    } else if (x->getType() == kTypeUniversal || y->getType() == kTypeUniversal) {
        // A juice box is never combined: the pair code swaps it back and
        // canGo unlocks, so no move is used.
        if (isJuice(x->getType()) || isJuice(y->getType())) {
            allPowerfulFunc(firstTag, secondTag);
            return;
        }
        allPowerfulFunc(firstTag, secondTag);
    } else {
        // Both ends are checked before deciding, so the second call is made even when the first
        // finds a match. One matching end is enough.
        bool first = isCanCombining(firstTag, secondTag);
        bool second = isCanCombining(secondTag, firstTag);
        if (!first && !second) {
            cues::play(cues::kMoveError);
            // The same two tags serve for the way back, because they name cells and not pieces.
            // Returning here keeps the refused swap from reaching downStep.
            changeLocation(firstTag, secondTag, false);
            return;
        }
    }

    // Runs only while stepOrTime is false. From 5, four standing moves bring the count to 1; the
    // fifth puts it back to 5 and clears fiveSecondsGiven.
    if (!stepOrTime) {
        if (fiveSecondsOdds == 1) {
            fiveSecondsOdds = 5;
            fiveSecondsGiven = false;
        } else {
            fiveSecondsOdds -= 1;
        }
    }
    if (boardBatch) {
        if (eng::Node* marker = boardBatch->getChildByTag(tags::kSelectionMarker)) marker->setVisible(false);
    }
    // Only a move that stands gets this far; the refused swap and the juice box swap have returned
    // above.
    shadowLeadForSef();
    downStep(false);
    dealCutDownFruit();
    afterEffect();
}

void GameScene::canGo(eng::Node*) {
    // The old cells are forgotten before comeToRest runs, so the finished swap's tags are no
    // longer there for it to find.
    firstTag = tags::kSwapEnded;
    secondTag = tags::kSwapEnded;
    comeToRest();
}
