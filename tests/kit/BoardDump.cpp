/*
 * Writes a board as text, one short token per cell. boardRows walks rows and columns from 0 and
 * joins the tokens with spaces, so a line splits back into cells. cellToken prefers a piece, then
 * an obstacle, then a gap or empty cell, and adds ice as a suffix. A scene without boardBatch
 * gives "~" throughout.
 */
#include "kit/BoardDump.h"

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"

namespace {

// Types 0 to 29 are six colours in five groups: 14 gives 14 % 6 = 2 and 14 / 6 = 2, so "2H".
std::string pieceToken(const SpriteEx& p) {
    const int t = p.getType();
    switch (t) {
        case kTypeUniversal:
            return "U";
        case kTypeJuice1:
            return "J1";
        case kTypeJuice2:
            return "J2";
        default:
            break;
    }
    if (t < 0 || t > 29) return "*" + std::to_string(t);  // a transient code mid-effect
    const std::string colour = std::to_string(t % 6);
    switch (t / 6) {
        case 0:
            return colour;
        case 1:
            return colour + "B";
        case 2:
            return colour + "H";
        case 3:
            return colour + "V";
        default:
            return colour + "C" + std::to_string(p.getisLife());
    }
}

std::string obstacleToken(const SpriteEx& o) {
    if (o.getBothBarrAndCustom()) return std::to_string(o.getType() % 6) + "N";
    // Must precede the "#" case, or a negative life would print as a number.
    if (o.getType() == kTypeBox && o.getbarrierLifeSef() < 0) return "X";
    if (o.getType() == kTypeBox) return "#" + std::to_string(o.getbarrierLifeSef());
    return pieceToken(o);  // a piece standing in the obstacle layer
}

}  // namespace

std::string cellToken(const GameScene& scene, int row, int col) {
    if (!scene.boardBatch) return "~";
    std::string token;
    if (const SpriteEx* p = cells::pieceAt(&scene, row, col)) {
        token = pieceToken(*p);
    } else if (const SpriteEx* o = cells::obstacleAt(&scene, row, col)) {
        token = obstacleToken(*o);
    } else if (scene.missRows.count(row) || scene.missCols.count(col)) {
        token = "~";
    } else {
        token = ".";
    }
    if (const SpriteEx* ice = cells::iceAt(&scene, row, col)) {
        // Life 0 gives "/1", life 1 or more "/2".
        if (ice->getType() == kTypeIce) token += ice->geticeLifeSef() >= 1 ? "/2" : "/1";
    }
    return token;
}

std::vector<std::string> boardRows(const GameScene& scene) {
    std::vector<std::string> rows;
    for (int r = 0; r < scene.maxRow; ++r) {
        std::string line;
        for (int c = 0; c < scene.maxCol; ++c) {
            if (c) line += ' ';
            line += cellToken(scene, r, c);
        }
        rows.push_back(line);
    }
    return rows;
}
