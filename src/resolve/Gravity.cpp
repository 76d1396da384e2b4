// The fall step: recycling of cleared sprites, one wave of falls and slides,
// obstacle slides and refill, repeated until the board is still; then the
// cascade pass. Also the animation of a path (portal dives with their exit
// copies) and the landing bounce.
//
//   dealDsy          one fall step (schedules itself again or secondCombine)
//   goStraightline   one wave over the whole board, bottom row first
//   runActionFor     animates a path; the piece takes its destination tag at once
//   addDoorx/addDoor the two halves of a portal dive
//   reboundCallBack  landing bounce (action tag 100), moveBack/moveBack_action
#include <list>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"
#include "resolve/ResolveState.h"

using namespace cells;

namespace {

// Matches the exact cell, not just the column. dealDsy uses it to tell whether a delayed slide
// leaves from a spawn cell.
bool isSpawnCell(const GameScene* s, int row, int col) {
    for (const rowAndCol& c : s->spawnCells) {
        if (c.col == col && c.row == row) return true;
    }
    return false;
}

// A recycled sprite's new look: a juice box when the goals ask for one,
// else a random plain fruit (maybe carrying five extra seconds).
void giveNewLook(GameScene* s, SpriteEx* p) {
    // A juice box keeps its type and picture when it is recycled.
    if (isJuice(p->getType())) return;
    std::string picture;
    int type = p->getType();
    if (s->accoringContionToFruit(picture, type)) {
        p->setSpriteFrameEx(picture, type);
        return;
    }
    // The bonus is for levels with stepOrTime false, the ones that run the countdown. With odds of
    // 20, one roll in 20 succeeds, and fiveSecondsGiven then blocks further rolls while it stays
    // set. Testing for odds above zero also keeps the modulo from dividing by zero.
    if (!s->stepOrTime && !s->fiveSecondsGiven && s->fiveSecondsOdds > 0) {
        if (eng::lrand48() % s->fiveSecondsOdds == 0) {
            s->fiveSecondsGiven = true;
            p->add5s();
        }
    }
    // A count of zero or less becomes 1, which avoids a modulo by zero and yields colour 0.
    const int colours = s->colourCount > 0 ? s->colourCount : 1;
    const int colour = int(eng::lrand48() % colours);
    picture.clear();
    GetWhichColorAndFrame(colour, picture, type);
    // Without a picture the sprite keeps its former look.
    if (!picture.empty()) p->setSpriteFrameEx(picture, type);
}

}  // namespace

// Runs one step in a fixed order: park what was cleared, let pieces fall, slide them past
// obstacles, refill, then reset the clearing flags. Each stage reads the tags left by the one
// before, so moving a stage changes which cells count as empty.
void GameScene::dealDsy(float) {
    lineEffectDelay = 0;
    universalDelay = 0;
    // Emptying the sweep lists alone would leave no row or column to mark,
    // and no later line effect would ever show its beam: rebuild them unmarked.
    hvEffectReset(true);
    hvEffectReset(false);
    // Brings in the spares that the previous step left in effectSet, so they are recycled with the
    // newly cleared pieces.
    clearSet.insert(effectSet.begin(), effectSet.end());
    effectSet.clear();
    // Makes the step run once per schedule; the end of the method decides whether another is
    // needed.
    unschedule(&GameScene::dealDsy);

    // The flag is dropped at once, so later fall steps don't book the same score again.
    if (scorePending) {
        scorePending = false;
        setNumber(score, 999999);
        dealScoreStepEvery(stepScore);
        if (goal == GoalKind::TargetScore) contionFruit(goalEvent::kScoreCheck, eng::Vec2(0, 0), false);
        updatePropAndStar();
        // Spares kept from earlier steps (negative rows) were not cleared now.
        for (const ARRANGE_FOR& rec : clearSet) {
            if (rec.row < 0 || !rec.piece) continue;
            if (!rec.piece->getSpecial() && !rec.piece->gethaveBomb()) ++piecesSinceJuiceBox;
        }
    }

    std::list<ARRANGE_FOR> recycled;
    for (const ARRANGE_FOR& rec : clearSet) {
        SpriteEx* p = rec.piece;
        if (!p) continue;
        // Pieces marked special or carrying a bomb survive the clear: they are shown again and put
        // back on the centre of their cell. The others are parked for reuse.
        if (!p->getSpecial() && !p->gethaveBomb()) {
            // Running actions must stop first, or an unfinished move would carry the sprite away
            // from its parking place.
            p->stopAllActions();
            p->removeAllChildrenWithCleanup(true);
            p->setVisible(false);
            p->setScale(1.0f);
            p->setPosition(p->getPositionX(), parkingY(this));
            // Fall paths are worked out from tags, so this change is what empties the cell for the
            // wave below.
            p->setTag(tags::kParkedPiece);
            p->setRow(tags::kParkedPiece);
            p->setCol(tags::kParkedPiece);
            recycled.push_back(rec);
            giveNewLook(this, p);
        } else {
            p->setVisible(true);
            p->setPosition(cellPoint(this, p->getRow(), p->getCol()));
        }
    }

    bool moved = false;
    // Far more waves than any board needs: the portals must form a ring.
    const bool stalled = resolveState().fallWaves > 4 * maxRow * maxCol + 20;
    // On a 9 x 9 board the limit is 4 * 81 + 20 = 344, so wave 345 is the first stalled one. The
    // extra increment moves the counter to 346, which keeps the message from repeating while the
    // falls stay stopped.
    if (stalled && resolveState().fallWaves == 4 * maxRow * maxCol + 21) {
        eng::log("dealDsy: pieces still moving after %d waves (a ring of portals?); falls stop",
                 resolveState().fallWaves);
        ++resolveState().fallWaves;
    }
    if (!stalled) goStraightline(moved);

    // Obstacle slides, from the lowest row holding a live blocker upwards.
    int slideDelay = 0;
    // Columns whose spawn cell is the start of a slide that waits for its partner; supplyTop gets
    // them along with the refill counts.
    std::list<int> delayedCols;
    int lowest = -1;
    auto liveBlocker = [](const SpriteEx* n) {
        return n && n->getbarrierLifeSef() != kBoxBroken && n->getBarrierIce() == kLayerObstacle;
    };
    for (const ARRANGE_FOR& rec : obstacleList) {
        // Row numbers grow downwards, so the lowest row on the board is the largest number.
        if (liveBlocker(rec.piece) && rec.piece->getRow() > lowest) lowest = rec.piece->getRow();
    }
    // Working upwards lets a higher blocker see the cells that slides further down have just taken
    // or freed. A stalled board starts at -1 and skips the loop.
    for (int r = stalled ? -1 : lowest; r >= 0; --r) {
        for (const ARRANGE_FOR& rec : obstacleList) {
            SpriteEx* node = rec.piece;
            if (!liveBlocker(node) || node->getRow() != r) continue;
            const int c = node->getCol();
            if (r != 0) {
                bool fedFromBelow = false;
                // A spawn cell level with or below the blocker feeds the column beneath it, so no
                // slide is needed there. With a blocker in row 3, a spawn cell in row 4 skips it
                // and one in row 0 does not. Blockers in row 0 are exempt from this test.
                for (const rowAndCol& sc : spawnCells) {
                    if (sc.col == c && sc.row >= r) fedFromBelow = true;
                }
                if (fedFromBelow) continue;
            }
            FallPath leftPath, rightPath;
            // Both paths are found before either piece moves, and the right one is planned around
            // the cells of the left one.
            RowColBuPosition(r, c, leftPath, rightPath);
            if (!leftPath.empty() || !rightPath.empty()) moved = true;
            if (!leftPath.empty()) {
                if (SpriteEx* p = pieceAt(this, leftPath.front().row, leftPath.front().col)) {
                    p->stopActionByTag(tags::kBounceAction);
                    runActionFor(p, leftPath, false);
                }
            }
            if (!rightPath.empty()) {
                if (SpriteEx* p = pieceAt(this, rightPath.front().row, rightPath.front().col)) {
                    p->stopActionByTag(tags::kBounceAction);
                    // When both sides slide, the right piece waits one actionTime so that the two
                    // don't enter the column together.
                    runActionFor(p, rightPath, !leftPath.empty());
                }
                if (!leftPath.empty()) {
                    slideDelay = 1;
                    if (isSpawnCell(this, rightPath.front().row, rightPath.front().col))
                        delayedCols.push_back(rightPath.front().col);
                }
            }
        }
    }

    // Refill.
    std::list<COL_COUNT> colCounts;
    int total = 0;
    for (int c = 0; c < maxCol && !stalled; ++c) {
        if (missCols.count(c)) continue;
        const int n = getColCount(c);
        if (n > 0) {
            colCounts.push_back({c, n});
            total += n;
        }
    }
    // If 5 pieces are needed and 3 were recycled, supplyFruit is asked for the other 2 before
    // supplyTop hands them out.
    if (int(recycled.size()) < total) {
        supplyFruit(total - int(recycled.size()), recycled);
        supplyTop(recycled, colCounts, moved, delayedCols);
    } else {
        supplyTop(recycled, colCounts, moved, delayedCols);
        // Sprites the refill did not need stay hidden as spares, under unique
        // negative row keys, and are recycled first by the next step.
        for (const ARRANGE_FOR& rec : clearSet) {
            // A sprite that still has the parked tag was not used by supplyTop.
            if (rec.piece && rec.piece->getTag() == tags::kParkedPiece) effectSet.insert(rec);
        }
        // Set elements can't be changed in place, so the new keys go into a second set that is
        // swapped in.
        std::set<ARRANGE_FOR> spares;
        for (const ARRANGE_FOR& rec : effectSet) spares.insert({spareKey--, rec.col, rec.piece});
        effectSet.swap(spares);
    }

    for (const ARRANGE_FOR& rec : clearSet) {
        SpriteEx* p = rec.piece;
        if (!p) continue;
        // These flags are reset this late because the parking loop above needs getSpecial to tell
        // survivors from recycled pieces. Survivors must lose the mark here, or the next clear
        // would spare them again.
        if (p->getSpecial()) p->setSpecial(false);
        if (p->getvisit()) p->setvisit(false);
        if (p->getishavSpe()) {
            p->setishavSpe(false);
            p->seteffectType(kNoEffect);
        }
        if (p->getDoubleDire()) p->setDoubleDire(false);
        if (p->getCombineUniversial()) p->setCombineUniversial(false);
        if (p->getspecialRemove()) p->setspecialRemove(false);
        if (p->getCalculatorScore()) p->setCalculatorScore(false);
    }
    clearSet.clear();

    if (moved) ++resolveState().fallWaves;
    if (boardBusy || moved) {
        if (moved) cues::play(cues::kDown);
        // With an actionTime of 0.1 the next step comes after 0.15 seconds, or 0.25 when a
        // right-hand slide was delayed. boardBusy alone also brings another step, without the
        // sound.
        schedule(&GameScene::dealDsy, float((slideDelay + 1) * double(actionTime) + 0.05));
    } else {
        // The board is still, so the wave count starts afresh for the next cascade.
        resolveState().fallWaves = 0;
        schedule(&GameScene::secondCombine, 0.05f);
    }
}

// runActionFor moves a piece's tag at once, so when the scan reaches the row above, the cells
// freed below already count as empty. That lets a whole column start falling in one wave.
void GameScene::goStraightline(bool& moved) {
    for (int row = maxRow - 1; row >= 0; --row) {
        // The last piece set moving is remembered per row, as the collision test compares pieces
        // that start in the same row.
        int rememberedCol = -1;
        FallPath rememberedPath;
        for (int col = 0; col < maxCol; ++col) {
            SpriteEx* p = pieceAt(this, row, col);
            if (!p || !p->isVisible() || !isIdle(p)) continue;
            FallPath path;
            // A straight fall is preferred; a corner slide is looked for when there is none.
            if (!isCanUprightness(row, col, path)) isCanCloseCorner(row, col, path);
            if (path.empty()) {
                reboundCallBack(p);
                continue;
            }
            // Set before the collision test, so a piece that is held back still causes another
            // step in which it can try again.
            moved = true;
            if (rememberedCol < 0) {
                rememberedCol = col;
                rememberedPath = path;
                runActionFor(p, path, false);
                continue;
            }
            bool pieceBetween = false;
            // A piece still standing between the two separates them, so no collision test is
            // needed and the new one becomes the remembered piece.
            for (int c = rememberedCol + 1; c < col; ++c) {
                if (pieceAt(this, row, c)) pieceBetween = true;
            }
            if (pieceBetween) {
                rememberedCol = col;
                rememberedPath = path;
                runActionFor(p, path, false);
            } else if (ifCossionCurrentAndLastOne(rememberedPath, path)) {
                // The remembered path is not replaced here, so the next piece in the row is again
                // compared with the earlier one.
                runActionFor(p, path, false);
            }
            // Otherwise the two would meet at a turning row: this one waits a wave.
        }
    }
}

// A path is a list of pairs, each a start and an end cell. For (1,2) (4,2) (0,6) (3,6) with a
// portal entry at (4,2), the piece falls 3 rows, dives for one actionTime, then falls 3 rows from
// the exit: 7 actionTimes in all.
void GameScene::runActionFor(SpriteEx* piece, const FallPath& path, bool delayed) {
    if (!piece || !boardBatch || path.size() < 2) return;
    // Gives this path its own tag for the portal copy, so that pieces diving at the same time
    // don't find each other's.
    const int g = ghostTag++;
    std::vector<eng::FiniteTimeAction*> steps;
    if (delayed) steps.push_back(eng::DelayTime::create(actionTime));
    double total = 0;
    SpriteExFrame* copy = nullptr;

    auto move = [&](const rowAndCol& a, const rowAndCol& b) {
        // A slide drops one row per column crossed, and t is the row where it turns into a
        // straight fall. From (2,3) to (6,5), t is 4: two actionTimes on the diagonal to (4,5),
        // then two straight down.
        const int t = a.row + std::abs(b.col - a.col);
        const float diag = float(std::abs(t - a.row) * double(actionTime));
        if (diag > 0) {
            steps.push_back(eng::MoveTo::create(diag, cellPoint(this, t, b.col)));
            total += diag;
        }
        if (b.row > t) {
            const float down = float((b.row - t) * double(actionTime));
            steps.push_back(eng::MoveTo::create(down, cellPoint(this, b.row, b.col)));
            total += down;
        }
    };
    auto dive = [&](const rowAndCol& entry) {
        // addDoorx must run while the piece is still on the entry, because it finds the portal
        // from the piece's position.
        steps.push_back(eng::CallFuncN::create([this](eng::Node* n) { addDoorx(n); }));
        // The piece sinks one row past the entry while its copy drops one row into the exit. Both
        // moves take one actionTime, so they end together.
        steps.push_back(eng::MoveTo::create(actionTime, cellPoint(this, entry.row + 1, entry.col)));
        steps.push_back(eng::CallFuncN::create([this](eng::Node* n) { addDoor(n); }));
        total += actionTime;
        // One copy serves all the dives of a path, so later dives reuse the first one.
        if (!boardBatch->getChildByTag(g)) {
            const int type = piece->getType();
            // The universal piece and juice boxes are drawn by their own type; other pieces are
            // reduced to their plain colour.
            const int shown = (type == kTypeUniversal || isJuice(type)) ? type : typeColour(type);
            std::string picture;
            int unused = 0;
            GetWhichColorAndFrame(shown, picture, unused);
            piece->settagCopy(g);
            if (!picture.empty()) copy = SpriteExFrame::createSpriteEx(picture);
            if (copy) {
                copy->setAnchorPoint(eng::Vec2(0.5f, 0));
                copy->setVisible(false);
                boardBatch->addChild(copy, 3, g);
            }
        }
    };

    bool straight = true;  // one column, no portal
    for (std::size_t i = 0; i + 1 < path.size(); i += 2) {
        const rowAndCol& a = path[i];
        const rowAndCol& b = path[i + 1];
        const bool lastLeg = i + 3 >= path.size();
        if (a.col != b.col || portalAt(this, a.row, a.col) || portalAt(this, b.row, b.col)) straight = false;
        // A path that ends on an entry stops there without diving. With two cells, i + 3 >= 2
        // marks the last leg, and a later wave can take the portal.
        if (portalAt(this, b.row, b.col)) {
            move(a, b);
            if (!lastLeg) dive(b);
        } else if (portalAt(this, a.row, a.col)) {
            dive(a);
        } else {
            move(a, b);
        }
    }
    // Leaves before any tag changes, so a path without movement keeps the piece in its cell.
    if (total <= 0) return;

    // A straight fall slows into its landing. The ease keeps the fall's
    // duration, so the wave, the busy check and the move's timing are those of
    // a linear fall; slides and portal dives stay linear because their legs
    // are timed against their neighbours' (the collision rule).
    const std::size_t firstMove = delayed ? 1 : 0;
    if (straight && steps.size() > firstMove) {
        std::vector<eng::FiniteTimeAction*> moves(steps.begin() + long(firstMove), steps.end());
        // The optional delay stays outside the ease, otherwise the easing would distort the wait.
        steps.resize(firstMove);
        steps.push_back(eng::EaseSineOut::create(eng::Sequence::create(moves)));
    }
    piece->runAction(eng::Sequence::create(steps));
    const rowAndCol& end = path.back();
    // The old tag must be saved before the next line overwrites it. From here on the piece counts
    // as standing on its destination, although the sprite is still on its way.
    piece->settempTag(piece->getTag());
    piece->setTag(cellTag(this, end.row, end.col));
    piece->setRow(end.row);
    piece->setCol(end.col);
    piece->stopActionByTag(tags::kBounceAction);
    if (!piece->gethavScale()) {
        piece->setScaleX(0.8f);
        piece->sethavScale(true);
    }
    // Tells reboundCallBack that this piece has a landing to show.
    piece->sethavAction(true);
    if (copy) copy->setScaleX(0.8f);
}

void GameScene::addDoorx(eng::Node* node) {
    auto* piece = asPiece(node);
    if (!piece || !boardBatch) return;
    int row = 0, col = 0;
    // The cell comes from the position because the tag already names the end of the path, not the
    // entry.
    cellOfPoint(this, piece->getPosition(), row, col);
    const DoorRecord* door = portalAt(this, row, col);
    if (!door) return;
    eng::Node* copy = boardBatch->getChildByTag(piece->gettagCopy());
    if (!copy) return;
    // For an exit in row 4 the copy starts in row 3 and drops into row 4.
    copy->setPosition(cellPoint(this, door->exitRow - 1, door->exitCol));
    copy->setVisible(false);
    copy->runAction(eng::Sequence::create(
        eng::CallFuncN::create([this](eng::Node* n) { appearSprite(n); }),
        eng::MoveTo::create(actionTime, cellPoint(this, door->exitRow, door->exitCol))));
}

void GameScene::addDoor(eng::Node* node) {
    auto* piece = asPiece(node);
    if (!piece || !boardBatch) return;
    eng::Node* copy = boardBatch->getChildByTag(piece->gettagCopy());
    if (!copy) return;
    // The jump to the copy puts the piece on the exit, where its next leg begins. The copy is just
    // hidden, since another dive on the same path may need it.
    piece->setPosition(copy->getPosition());
    copy->setVisible(false);
}

// goStraightline calls this for each idle piece without a path, wave after wave. The havAction
// test limits the bounce to pieces that have moved, and the tag test keeps a running bounce from
// being started twice.
void GameScene::reboundCallBack(SpriteEx* piece) {
    if (!piece || !piece->gethavAction() || piece->getActionByTag(tags::kBounceAction)) return;
    auto* squash = eng::ScaleBy::create(0.1f, 1.2f, 0.8f);
    // ScaleTo brings the width back from the 0.8 of the fall before the squash, which is relative
    // to the current scale. The reverse then returns it to 1.
    auto* bounce = eng::Sequence::create(
        eng::CallFuncN::create([this](eng::Node* n) { moveBack(n); }), eng::ScaleTo::create(0.1f, 1.0f),
        squash, squash->reverse(), eng::CallFuncN::create([this](eng::Node* n) { moveBack_action(n); }));
    bounce->setTag(tags::kBounceAction);
    piece->runAction(bounce);
}

void GameScene::moveBack(eng::Node* node) {
    auto* piece = asPiece(node);
    if (!piece || !boardBatch) return;
    eng::Node* copy = boardBatch->getChildByTag(piece->gettagCopy());
    // Pieces that made no copy leave here, so the snap to the cell centre is for those that dived
    // through a portal.
    if (!copy) return;
    copy->removeFromParentAndCleanup(true);
    if (piece->isVisible() && isIdle(piece))
        piece->setPosition(cellPoint(this, piece->getRow(), piece->getCol()));
}

void GameScene::moveBack_action(eng::Node* node) {
    // Cleared at the end of the bounce, so one that is cut short can play again at the next
    // landing.
    if (auto* piece = asPiece(node)) piece->sethavAction(false);
}
