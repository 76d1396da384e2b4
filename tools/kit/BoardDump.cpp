/*
 * Writes the board as text straight from the scene's layers. boardRows() and cellToken() both go
 * through appendCell(), so a cell reads the same alone or in a row. That function picks the layer
 * to show and leaves the token itself to appendPiece() or appendObstacle().
 */
#include "kit/BoardDump.h"

#include <algorithm>
#include <utility>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"

namespace {

// Tokens are appended in place: the simulator and the bot write the board
// after every move they try.
void appendPiece(std::string& out, const SpriteEx& p) {
    const int t = p.getType();
    switch (t) {
        case kTypeUniversal:
            out += 'U';
            return;
        case kTypeJuice1:
            out += "J1";
            return;
        case kTypeJuice2:
            out += "J2";
            return;
        default:
            break;
    }
    if (t < 0 || t > 29) {  // a transient code mid-effect
        out += '*';
        out += std::to_string(t);
        return;
    }
    // The remainder is the colour and the quotient the kind: type 20 gives 2 and 3, so "2V"; type
    // 27 gives 3 and 4, so "3C" and then its count.
    out += char('0' + t % 6);
    switch (t / 6) {
        case 0:
            return;
        case 1:
            out += 'B';
            return;
        case 2:
            out += 'H';
            return;
        case 3:
            out += 'V';
            return;
        default:
            out += 'C';
            out += std::to_string(p.getisLife());
    }
}

// The net test comes first, so a netted fruit is shown by its colour whatever else it carries. For
// boxes the sign of the life decides: below zero is a fixed blocker, otherwise the number is
// printed.
void appendObstacle(std::string& out, const SpriteEx& o) {
    if (o.getBothBarrAndCustom()) {
        out += char('0' + o.getType() % 6);
        out += 'N';
    } else if (o.getType() == kTypeBox && o.getbarrierLifeSef() < 0) {
        out += 'X';
    } else if (o.getType() == kTypeBox) {
        out += '#';
        out += std::to_string(o.getbarrierLifeSef());
    } else {
        appendPiece(out, o);  // a piece standing in the obstacle layer
    }
}

// A piece hides an obstacle in the same cell, and the missing rows and columns are looked at only
// when both layers are empty. Ice is added after any of these, so an empty cell can read "./1".
void appendCell(std::string& out, const GameScene& scene, int row, int col) {
    if (!scene.boardBatch) {
        out += '~';
        return;
    }
    if (const SpriteEx* p = cells::pieceAt(&scene, row, col)) {
        appendPiece(out, *p);
    } else if (const SpriteEx* o = cells::obstacleAt(&scene, row, col)) {
        appendObstacle(out, *o);
    } else if (scene.missRows.count(row) || scene.missCols.count(col)) {
        out += '~';
    } else {
        out += '.';
    }
    if (const SpriteEx* ice = cells::iceAt(&scene, row, col)) {
        if (ice->getType() == kTypeIce) out += ice->geticeLifeSef() >= 1 ? "/2" : "/1";
    }
}

}  // namespace

std::string cellToken(const GameScene& scene, int row, int col) {
    std::string token;
    appendCell(token, scene, row, col);
    return token;
}

std::vector<std::string> boardRows(const GameScene& scene) {
    std::vector<std::string> rows;
    // Clamped at zero, since a negative count cast to size_t would ask for a huge reservation.
    rows.reserve(std::size_t(std::max(scene.maxRow, 0)));
    for (int r = 0; r < scene.maxRow; ++r) {
        std::string line;
        line.reserve(std::size_t(std::max(scene.maxCol, 0)) * 3);
        for (int c = 0; c < scene.maxCol; ++c) {
            if (c) line += ' ';
            appendCell(line, scene, r, c);
        }
        rows.push_back(std::move(line));
    }
    return rows;
}
