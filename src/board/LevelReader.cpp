// Level reader: getxml (file, size, mode, origin, colours, profile data) and
// getChessData (the board's content into the session's sets and nodes).
//
// A level file comes from outside. Anything that would leave the board
// half-built is refused in getxml (the session then backs out); smaller faults
// (a bad entry, a cell off the board, a cell listed twice) are skipped with a
// log line so the level still plays.
#include <cstring>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/LevelSyntax.h"
#include "board/SpriteEx.h"
#include "platform/HostData.h"
#include "platform/XmlText.h"
#include "profile/LevelProgress.h"
#include "profile/OverallSituation.h"

namespace {

// Elements the board setup cannot do without.
const char* const kRequired[] = {"CountdownFruit", "barrierNode", "barrierNodeNet",  "missRow",
                                 "missCol",        "iceNode",     "iceWithoutOthers"};

const int kLeadLevels[] = {1, 2, 3, 4, 5, 10, 15, 20, 25};

std::string textOf(const TiXmlElement* e) {
    const char* t = e ? e->GetText() : nullptr;
    return t ? t : "";
}

// The list child of a switched-on element; null (and a log line) when the
// element is switched off or the child is missing, so the list reads empty.
const TiXmlElement* listChild(const TiXmlElement* parent, const char* name) {
    if (!parent || !isSwitchOn(parent->Attribute("haved"))) return nullptr;
    const TiXmlElement* child = parent->FirstChildElement(name);
    if (!child)
        eng::log("level: \"%s\" is switched on but has no \"%s\"; read as empty", parent->Value(), name);
    return child;
}

// The cells of the boxes, fixed blockers and netted fruits, read quietly:
// getChessData reads the lists again and names their faults.
std::vector<rowAndCol> obstacleCellsOf(const TiXmlElement* level, const BoardBounds& bounds) {
    std::vector<rowAndCol> out;
    for (const LevelListName& list : kObstacleLists) {
        const TiXmlElement* p = level->FirstChildElement(list.parent);
        if (!p || !isSwitchOn(p->Attribute("haved"))) continue;
        const std::vector<rowAndCol> cells =
            parseCellList(textOf(p->FirstChildElement(list.child)), false, bounds, nullptr);
        out.insert(out.end(), cells.begin(), cells.end());
    }
    return out;
}

}  // namespace

bool GameScene::getxml() {
    // The number names the file and the profile's record; one from outside
    // the game's range would overflow on the way.
    if (levelNumber < 1 || levelNumber > kLevelCount) {
        eng::log("level: %d is not a level from 1 to %d; level not started", levelNumber, kLevelCount);
        return false;
    }
    const std::string path = XMLRources + "/" + levelFileName(levelNumber);
    levelRoot = nullptr;
    levelDocument = std::make_unique<TiXmlDocument>(path.c_str());
    std::string error;
    if (!eng::loadXmlFile(*levelDocument, path, error)) {
        eng::log("level: cannot load %s (%s); level not started", path.c_str(), error.c_str());
        return false;
    }
    levelRoot = levelDocument->FirstChildElement();
    TiXmlElement* level = levelRoot ? levelRoot->FirstChildElement("LEVEL1") : nullptr;
    if (!level) {
        eng::log("level: %s has no LEVEL1; level not started", path.c_str());
        return false;
    }
    for (const char* name : kRequired) {
        if (!level->FirstChildElement(name)) {
            eng::log("level: %s lacks \"%s\"; level not started", path.c_str(), name);
            return false;
        }
    }
    const int rows = leadingNumber(level->Attribute("maxRow"));
    const int cols = leadingNumber(level->Attribute("maxCol"));
    if (rows < 1 || rows > 10 || cols < 1 || cols > 10) {
        eng::log("level: %s has a %dx%d board (1..10 each); level not started", path.c_str(), rows, cols);
        return false;
    }
    // The board's shape, then its portals, before anything is built: portals
    // that keep a piece falling round them keep a move from ever coming to rest.
    std::set<int> rowsMissing, colsMissing;
    if (const TiXmlElement* e = listChild(level->FirstChildElement("missRow"), "missRow1")) {
        for (int r : parseDigitList(textOf(e), rows, "missRow1")) rowsMissing.insert(r);
    }
    if (const TiXmlElement* e = listChild(level->FirstChildElement("missCol"), "missCol1")) {
        for (int c : parseDigitList(textOf(e), cols, "missCol1")) colsMissing.insert(c);
    }
    if (const TiXmlElement* door = level->FirstChildElement("door")) {
        PortalBoard shape{rows, rowsMissing, colsMissing, obstacleCellsOf(level, BoardBounds{rows, cols})};
        const std::string trap =
            portalTrap(parsePortalList(textOf(door), BoardBounds{rows, cols}, "door"), shape);
        if (!trap.empty()) {
            eng::log("level: %s: %s; level not started", path.c_str(), trap.c_str());
            return false;
        }
    }
    maxRow = rows;
    maxCol = cols;
    missRows = rowsMissing;
    missCols = colsMissing;

    const eng::Size vs = eng::Director::getInstance()->getVisibleSize();
    boardOriginX = float(double(vs.width) * 0.5 - maxCol * 0.5 * kCellSize);
    boardOriginY = float(double(vs.height) * 0.5 + maxRow * 0.5 * kCellSize - kCellSize / 2);

    colourCount = colourCountForLevel(levelNumber);

    TiXmlElement* profile = OverallSituation::getInstance()->getXML();
    const int group = (levelNumber + 9) / 10;
    TiXmlElement* groupEl =
        profile ? profile->FirstChildElement(OverallSituation::getBigLevelfromLevel(group).c_str()) : nullptr;
    const std::string recordName = "level" + std::to_string(levelNumber);
    TiXmlElement* record = groupEl ? groupEl->FirstChildElement(recordName.c_str()) : nullptr;
    bestScore = record ? leadingNumber(record->Attribute("bestscore")) : 0;

    const char* continal = level->Attribute("continal");
    stepOrTime = continal && std::strcmp(continal, "0") == 0;

    leadActive = false;
    for (int lead : kLeadLevels) {
        if (lead != levelNumber || !profile) continue;
        const std::string name = "LEAD" + std::to_string(lead);
        const TiXmlElement* flag = profile->FirstChildElement(name.c_str());
        // Without its element the tutorial could never be marked as shown and
        // would come back every time; leave it off.
        if (!flag) {
            eng::log("level: profile has no %s; tutorial skipped", name.c_str());
            break;
        }
        leadActive = textOf(flag) != "false";
    }
    return true;
}

bool GameScene::getChessData() {
    TiXmlElement* level = levelRoot ? levelRoot->FirstChildElement("LEVEL1") : nullptr;
    if (!level || !boardBatch || maxRow < 1 || maxCol < 1) return false;
    const BoardBounds bounds{maxRow, maxCol};

    auto cells = [&](const TiXmlElement* e, bool allowX, const char* what) {
        return e ? parseCellList(textOf(e), allowX, bounds, what) : std::vector<rowAndCol>();
    };

    for (const rowAndCol& c : cells(listChild(level->FirstChildElement("CountdownFruit"), "CountdownFruit1"),
                                    false, "CountdownFruit1")) {
        countdownCells.insert(c);
    }
    for (const rowAndCol& c : cells(level->FirstChildElement("startRowCol"), true, "startRowCol")) {
        spawnCells.insert(c);
    }
    for (const rowAndCol& c : cells(level->FirstChildElement("perJuickCol"), true, "perJuickCol")) {
        juiceSpawnCells.insert(c);
    }
    if (const TiXmlElement* door = level->FirstChildElement("door")) {
        for (const DoorRecord& d : parsePortalList(textOf(door), bounds, "door")) {
            doorList.push_back(d);
        }
    }

    // One obstacle-layer node per cell: a second listing of a cell is skipped,
    // since two nodes under one tag would make the cell unclearable.
    auto addObstacle = [&](const rowAndCol& c, const char* picture, int life, bool fixed) {
        const int tag = cells::cellTag(this, c.row, c.col) + kObstacleTagOffset;
        if (boardBatch->getChildByTag(tag)) {
            eng::log("level: cell (%d, %d) already holds an obstacle; second listing skipped", c.row, c.col);
            return;
        }
        SpriteEx* box = SpriteEx::createSpriteEx(picture, c.row, c.col, kTypeBox, 2);
        if (!box) return;
        box->setbarrierLifeSef(life);
        box->setPosition(cells::cellPoint(this, c.row, c.col));
        if (fixed) box->setVisible(false);
        boardBatch->addChild(box, 4, tag);
        obstacleList.push_back(ARRANGE_FOR{c.row, c.col, box});
        obstacleCells.insert(c);
        if (fixed) fixedCells.insert(c);
    };
    const TiXmlElement* barrier = level->FirstChildElement("barrierNode");
    struct BoxKind {
        const char* element;
        const char* picture;
        int life;
        bool fixed;
    };
    const BoxKind kBoxes[] = {{"barrierNode_3", "metalBox.png", 3, false},
                              {"barrierNode_2", "woodenBox.png", 2, false},
                              {"barrierNode_1", "cartonBox.png", 1, false},
                              {"barrierNode_fixed", "fruit1.png", -1, true}};
    for (const BoxKind& k : kBoxes) {
        for (const rowAndCol& c : cells(listChild(barrier, k.element), false, k.element)) {
            addObstacle(c, k.picture, k.life, k.fixed);
        }
    }

    for (const rowAndCol& c : cells(listChild(level->FirstChildElement("barrierNodeNet"), "barrierNodeNet1"),
                                    false, "barrierNodeNet1")) {
        netCells.insert(c);
    }

    // Ice: counted per sheet actually laid, so a cell listed twice neither
    // stacks two sheets under one tag nor counts twice towards an ice goal.
    int twoLayerIce = 0, oneLayerIce = 0;
    auto addIce = [&](const rowAndCol& c, bool twoLayers, bool alone) {
        const int tag = cells::cellTag(this, c.row, c.col) + kIceTagOffset;
        if (boardBatch->getChildByTag(tag)) {
            eng::log("level: cell (%d, %d) already holds ice; second listing skipped", c.row, c.col);
            return;
        }
        SpriteEx* ice =
            SpriteEx::createSpriteEx(twoLayers ? "ice2.png" : "ice1.png", c.row, c.col, kTypeIce, 1);
        if (!ice) return;
        ice->seticeLifeSef(twoLayers ? 1 : 0);
        ice->seticeLevelDeal(twoLayers ? 1 : 0);
        ice->setPosition(cells::cellPoint(this, c.row, c.col));
        boardBatch->addChild(ice, 1, tag);
        (twoLayers ? twoLayerIce : oneLayerIce) += 1;
        if (alone) iceOnlyCells.insert(c);
    };
    const TiXmlElement* iceNode = level->FirstChildElement("iceNode");
    for (const rowAndCol& c : cells(listChild(iceNode, "iceNode_2"), false, "iceNode_2")) {
        addIce(c, true, false);
    }
    for (const rowAndCol& c : cells(listChild(iceNode, "iceNode_1"), false, "iceNode_1")) {
        addIce(c, false, false);
    }
    const TiXmlElement* iceAlone = level->FirstChildElement("iceWithoutOthers");
    for (const rowAndCol& c : cells(listChild(iceAlone, "iceWithoutOthers2"), false, "iceWithoutOthers2")) {
        addIce(c, true, true);
    }
    for (const rowAndCol& c : cells(listChild(iceAlone, "iceWithoutOthers1"), false, "iceWithoutOthers1")) {
        addIce(c, false, true);
    }

    acrrodingLevelContional(twoLayerIce, oneLayerIce);
    return true;
}
