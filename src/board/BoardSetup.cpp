// Board setup: background, clipping and markers, preset pieces, the deal
// without ready lines, and the cell tiles. Decorations: BoardDecor.cpp.
#include <algorithm>
#include <utility>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"

// Says whether the cell exists as a place for pieces, not whether it is free: ice and obstacles
// are not looked at, so callers that lay pieces test those sets themselves.
bool GameScene::isPlayableCell(int row, int col) const {
    return row >= 0 && row < maxRow && col >= 0 && col < maxCol && !missRows.count(row) &&
           !missCols.count(col) && !fixedCells.count(rowAndCol{row, col});
}

eng::Vec2 GameScene::cellReferencePoint(int row, int col) const {
    return cells::cellPoint(this, row, col);
}

void GameScene::initBg() {
    const std::string file = levelNumber % 2 ? "gamescene/bg2.png" : "gamescene/bg1.png";
    eng::Sprite* bg = eng::Sprite::create(file);
    if (!bg) return;
    eng::Director* d = eng::Director::getInstance();
    const eng::Size vs = d->getVisibleSize();
    const eng::Vec2 vo = d->getVisibleOrigin();
    bg->setPosition(vo.x + vs.width * 0.5f, vo.y + vs.height * 0.5f);
    const float h = bg->getContentSize().height;
    // Only the height is stretched to the visible area; the width keeps the picture's own size.
    if (h > 0) bg->setScaleY(vs.height / h);
    addChild(bg, 0);
    eng::TextureCache::getInstance()->removeTextureForKey(file);
}

// Builds the board in an order that matters. The clip area comes first because it puts boardBatch
// into the scene. Tutorial and preset pieces come before the deal, which skips their cells and
// reads their colours to avoid ready lines. The search for a possible move comes last, when the
// pieces are in place.
void GameScene::initChess() {
    // Pairs with the retain below from an earlier run, so setting up again does not leak the old
    // list.
    if (pieceArray) pieceArray->release();
    pieceArray = eng::RefArray::create();
    pieceArray->retain();
    addClipArea();
    if (leadActive) addLeadForSef_init();  // the tutorial's fixed pieces, levels 1..5
    applyBoardPreset();
    initChessSrc(maxRow, maxCol);
    addBase(maxRow, maxCol);
    addDoorPic();
    addNetBarrier();
    addCutDownFruit();
    addArrowPoint();
    hvEffectReset(false);
    schedule(&GameScene::updateFormove);
    session.boardReady = true;
    const bool moveExists = detectionDsying(maxRow, maxCol);
    // The start tip appears only while the game has not started, but a board without a move is
    // reported in either case.
    if (moveExists && !gameStarted) {
        addNotMovesAndStartTip(true);
    } else if (!moveExists) {
        addNotMovesAndStartTip(false);
    }
}

// Nests two clips around boardBatch. The outer stencil covers the whole grid, which hides pieces
// parked above it; the inner one leaves out cells that are not playable, so a piece passing over
// such a gap is not drawn there. boardBatch must already exist and have no parent.
void GameScene::addClipArea() {
    auto tile = [&](eng::Node* parent, int row, int col) {
        eng::Sprite* t = eng::Sprite::createWithSpriteFrameName("Lattice_B.png");
        if (!t) return;
        t->setPosition(cells::cellCentre(this, row, col));
        parent->addChild(t);
    };
    eng::Node* outerStencil = eng::Node::create();
    eng::Node* innerStencil = eng::Node::create();
    for (int r = 0; r < maxRow; ++r) {
        for (int c = 0; c < maxCol; ++c) {
            tile(outerStencil, r, c);
            if (isPlayableCell(r, c)) tile(innerStencil, r, c);
        }
    }
    eng::ClippingNode* outer = eng::ClippingNode::create(outerStencil);
    outer->setInverted(false);
    addChild(outer, 2, tags::kBoardClip);
    eng::ClippingNode* inner = eng::ClippingNode::create(innerStencil);
    inner->setInverted(false);
    inner->addChild(boardBatch, 1);
    outer->addChild(inner);

    // Markers are made once, hidden, and found later by tag. The bottom-centre anchor matches
    // cellPoint, and depth 2 puts them above the tiles and below the pieces at depth 3.
    auto marker = [&](int tag) {
        eng::Sprite* m = eng::Sprite::createWithSpriteFrameName("SpriteSelected.png");
        if (!m) return;
        m->setAnchorPoint(eng::Vec2(0.5f, 0));
        m->setPosition(0, 0);
        m->setVisible(false);
        boardBatch->addChild(m, 2, tag);
    };
    marker(tags::kSelectionMarker);
    for (int tag : tags::kHintMarkers) marker(tag);
}

// Creates a movable piece (fruit, special, countdown, universal or juice box)
// in the piece layer and the touch list.
SpriteEx* GameScene::addPieceAt(int row, int col, int type, int countdown) {
    std::string picture;
    int outType = type;
    // Bombs, line blasters and countdown fruits have their own picture table; the remaining codes
    // go through GetWhichColorAndFrame. A code neither one knows leaves the picture empty, and
    // nothing is added to the board.
    if (type >= 6 && type <= 29) {
        picture = arrcordingDstGetFilename(type);
    } else {
        GetWhichColorAndFrame(type, picture, outType);
    }
    if (picture.empty()) return nullptr;
    SpriteEx* piece = SpriteEx::createSpriteEx(picture, row, col, type, 0);
    if (!piece) return nullptr;
    piece->setPosition(cellReferencePoint(row, col));
    // The tag must name the same row and column the piece was created with, since pieceAt asserts
    // that they agree.
    boardBatch->addChild(piece, 3, cells::cellTag(this, row, col));
    pieceArray->addObject(piece);
    const int kind = typeKind(type);
    if (kind >= kKindBomb && kind <= kKindVertical) piece->setSpeAnimation(picture);
    // A negative countdown means "choose one": 10 plus 0..5 gives 10..15, within the range
    // acrrodingStep has pictures for.
    if (kind == kKindCountdown)
        piece->addCutDownSprite(countdown >= 0 ? countdown : 10 + int(eng::lrand48() % 6));
    return piece;
}

void GameScene::applyBoardPreset() {
    BoardPreset preset;
    // Swapping empties the session's copy, so a preset is laid once and a later setup in the same
    // session finds none.
    std::swap(preset, session.boardPreset);
    for (const auto& [cell, p] : preset.pieces) {
        const auto [row, col] = cell;
        const rowAndCol rc{row, col};
        // Only the far edges are tested here; negative rows and columns are refused by
        // isPlayableCell below.
        if (row >= maxRow || col >= maxCol) {
            eng::log("preset: cell (%d, %d) is outside the board; skipped", row, col);
            continue;
        }
        if (netCells.count(rc) && !obstacleCells.count(rc)) {
            if (p.type >= 0 && p.type < 6) {
                // The netted fruit is not created yet. Its colour waits under the cell's tag until
                // initChessSrc builds the fruit, so the cell must stay out of leadCells or the
                // deal would skip it.
                session.presetNetColours[cells::cellTag(this, row, col)] = p.type;
            } else {
                eng::log("preset: only a plain colour fits the net at (%d, %d); skipped", row, col);
            }
            continue;
        }
        if (!isPlayableCell(row, col) || obstacleCells.count(rc) || iceOnlyCells.count(rc) ||
            leadCells.count(rc)) {
            eng::log("preset: cell (%d, %d) takes no piece; skipped", row, col);
            continue;
        }
        // Only a piece that was really created reserves its cell; after a code without a picture
        // the deal fills the cell as usual.
        if (addPieceAt(row, col, p.type, p.countdown)) leadCells.insert(rc);
    }
}

// Deals row by row from the left and adds each piece to boardBatch before choosing the next,
// because the colour choice reads the neighbours back from there.
void GameScene::initChessSrc(int rows, int cols) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const rowAndCol rc{row, col};
            if (missRows.count(row) || iceOnlyCells.count(rc) || missCols.count(col) ||
                obstacleCells.count(rc) || leadCells.count(rc) || countdownCells.count(rc)) {
                continue;
            }
            std::string picture;
            int type = 0;
            // On a board 9 columns wide, cell (2, 3) has tag 21 and its obstacle layer 221. The
            // layers stay apart only while the board has at most 100 cells, as tag 100 is the ice
            // layer of the first cell.
            const int base = cells::cellTag(this, row, col);
            const auto preset = session.presetNetColours.find(base);
            if (netCells.count(rc) && preset != session.presetNetColours.end()) {
                GetWhichColorAndFrame(preset->second, picture, type);
            } else {
                randSprite(picture, type, row, col);
            }
            const bool netted = netCells.count(rc) > 0;
            SpriteEx* piece = SpriteEx::createSpriteEx(picture, row, col, type, netted ? 2 : 0);
            if (!piece) continue;
            piece->setPosition(cellReferencePoint(row, col));
            // A netted fruit lives in the obstacle layer and in obstacleList, not in pieceArray.
            // The flag set here is what nettedAt looks for.
            if (netted) {
                piece->setBothBarrAndCustom(true);
                piece->setbarrierLifeSef(kNotABox);
                boardBatch->addChild(piece, 4, base + kObstacleTagOffset);
                obstacleList.push_back(ARRANGE_FOR{row, col, piece});
            } else {
                boardBatch->addChild(piece, 3, base);
                pieceArray->addObject(piece);
            }
        }
    }
}

void GameScene::addBase(int rows, int cols) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The same test shapes the inner stencil, so tiles and visible cells match.
            if (!isPlayableCell(r, c)) continue;
            const eng::Vec2 centre = cells::cellCentre(this, r, c);
            if (eng::Sprite* top = eng::Sprite::createWithSpriteFrameName("Lattice.png")) {
                top->setPosition(centre);
                boardBatch->addChild(top, 0, tags::kTile);
            }
            if (eng::Sprite* under = eng::Sprite::createWithSpriteFrameName("Lattice_B.png")) {
                under->setPosition(centre);
                boardBatch->addChild(under, -1, tags::kTile);
            }
        }
    }
}

// Picture and code come from one chosen colour and so agree. This needs colourCount to be at most
// 6, since GetWhichColorAndFrame leaves its outputs alone for code 6.
void GameScene::randSprite(std::string& outPicture, int& outType, int row, int col) {
    GetWhichColorAndFrame(accordingRowAndCol(row, col), outPicture, outType);
}

int GameScene::cellColour(int row, int col) const {
    if (row < 0 || row >= maxRow || col < 0 || col >= maxCol || !boardBatch) return kNoColour;
    const int base = cells::cellTag(this, row, col);
    // The obstacle layer is asked first so that a fruit under a net counts with its own colour.
    auto* node = cells::nodeAt(this, base + kObstacleTagOffset);
    if (!node) node = cells::nodeAt(this, base);
    // Signed remainder: boxes, juice boxes and the universal piece give
    // negative values that match no colour.
    return node ? typeColour(node->getType()) : kNoColour;
}

// Chooses a random colour that completes no line of three with what is already on the board. Cells
// to the right and below are checked too, because tutorial and preset pieces may be there before
// the deal arrives.
int GameScene::accordingRowAndCol(int row, int col) {
    const int l1 = cellColour(row, col - 1), l2 = cellColour(row, col - 2);
    const int u1 = cellColour(row - 1, col), u2 = cellColour(row - 2, col);
    const int r1 = cellColour(row, col + 1), r2 = cellColour(row, col + 2);
    const int d1 = cellColour(row + 1, col), d2 = cellColour(row + 2, col);
    // Lines each colour would complete here.
    auto lines = [&](int o) {
        // Six ways to complete three: a pair on one of the four sides, or this cell as the middle
        // of a row or column. A run of four counts twice, as with l1, l2 and r1 all equal to o.
        return int(l1 == o && l2 == o) + int(u1 == o && u2 == o) + int(r1 == o && r2 == o) +
               int(d1 == o && d2 == o) + int(l1 == o && r1 == o) + int(u1 == o && d1 == o);
    };
    std::vector<int> allowed;
    for (int o = 0; o < colourCount; ++o) {
        if (lines(o) == 0) allowed.push_back(o);
    }
    if (allowed.empty()) {
        // Every colour completes a line (few colours, a crowded neighbourhood
        // of netted or preset fruits). Take the colours completing the fewest
        // lines, so the board starts with as few ready lines as it can.
        int best = 1 << 30;
        // With two colours, a left pair of 0 and pairs of 1 above and to the right, colour 0
        // completes one line and colour 1 two, so best is 1 and only colour 0 is allowed.
        for (int o = 0; o < colourCount; ++o) best = std::min(best, lines(o));
        for (int o = 0; o < colourCount; ++o) {
            if (lines(o) == best) allowed.push_back(o);
        }
    }
    if (allowed.empty()) return 0;  // colourCount < 1 cannot come from the table
    return allowed[std::size_t(eng::lrand48() % long(allowed.size()))];
}
