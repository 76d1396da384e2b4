// GameScene: the layer that plays one level.
//
// One class whose members are implemented by the folder that owns them:
//   board/    session life cycle and phase driver, level reader, board setup
//   resolve/  swaps, matches, cascades, effects, clearing, gravity, dead board
//   rules/    goals, score and stars, moves and time, props, tutorials, HUD, dialogs
// Each section below is edited only by the folder named in its heading.
//
// Hazard: board state lives in the scene graph. A cell's piece is found by its
// tag in boardBatch; every move of a piece changes its tag, row and column
// together. Sets of cell records hold non-owning pointers valid for one step.
#pragma once

#include <list>
#include <set>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "board/CellRecords.h"
#include "platform/Engine.h"

class SpriteEx;
class SpriteExFrame;

class GameScene : public eng::Layer {
public:
    // ===== board/: life cycle and phase driver =====
    static eng::Scene* createScene(int level, bool prop1, bool prop2, bool prop3);
    static GameScene* createSef(int level, bool prop1, bool prop2, bool prop3);
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;  // reshuffle cycle driver
    ~GameScene() override;

    void updateFormove(float dt);
    void dealDeay(float dt);
    void gotoFunction(eng::Node* piece);

    int getStepTime() const { return stepTime; }
    void setStepTime(int v) { stepTime = v; }
    bool getOver() const { return over; }
    void setOver(bool v) { over = v; }
    bool needUsefiveProp() const { return needUsefiveProp_; }
    bool getNeedUsefiveProp() const { return needUsefiveProp_; }
    void setPurPropFive(int v) { purPropFive = v; }

    // ===== board/: level reader =====
    bool getxml();
    bool getChessData();

    // ===== board/: board setup =====
    void initBg();
    void initChess();
    void addClipArea();
    void initChessSrc(int rows, int cols);
    void addBase(int rows, int cols);
    void addDoorPic();
    void addNetBarrier();
    void addCutDownFruit();
    void addArrowPoint();
    void hvEffectReset(bool clear);
    void randSprite(std::string& outPicture, int& outType, int row, int col);
    int accordingRowAndCol(int row, int col);

    // ===== resolve/: swaps, matches, cascade, clearing, gravity =====
    // (declared by resolve/)

    // ===== resolve/: special effects and dead board =====
    // (declared by resolve/)

    // ===== rules/: goals, score, level end, props, tutorials, HUD, dialogs =====
    // (declared by rules/)

    // ===== shared session state (construction defaults as listed) =====
    int stepTime = 0;
    TiXmlDocument* levelDocument = nullptr;
    TiXmlElement* levelRoot = nullptr;
    eng::SpriteBatchNode* boardBatch = nullptr;
    eng::RefArray* pieceArray = nullptr;
    int levelNumber = 1;
    int maxRow = 0, maxCol = 0;
    int colourCount = 6;
    const int typeBase = 6;
    float boardOriginX = 0, boardOriginY = 0;
    bool frontPropChosen[3] = {false, false, false};
    int tipTag1 = -501, tipTag2 = -501, tipTag3 = -501;
    int reshuffleCount = 0;
    int purPropFive = -1;
    bool hasMove = false;
    bool reshuffleDone = false;
    bool gameStarted = false;
    bool leadActive = false;
    bool leadStepActive = false;
    bool frontPropAnimating = false;
    bool stepOrTime = false;
    bool touchLocked = true;
    bool boardBusy = false;
    bool propArmed = false;
    bool propTouchTaken = false;
    float removeDelay = 0.1f;
    float actionTime = 0.1f;
    float lineEffectDelay = 0;
    float universalDelay = 0;
    float flyTime = 0.2f;
    float lineStepTime = 0.04f;
    float resultDelay = 0.5f;
    int touchCount = 0;
    int firstTag = -501, secondTag = -501;
    int starScore1 = 0, starScore2 = 0, starScore3 = 0;
    int score = 0;
    int stepScore = 0;
    int starCount = 0;
    int bestScore = 0;
    std::set<int> missRows, missCols;
    std::set<rowAndCol> netCells, obstacleCells, fixedCells, countdownCells, iceOnlyCells;
    std::vector<DoorRecord> doorList;
    std::list<ARRANGE_FOR> obstacleList;
    std::set<rowAndCol> leadCells;
    std::set<ARRANGE_FOR> clearSet;
    std::set<ARRANGE_FOR> effectSet;
    std::set<Delete_Level> lineSweepSet;
    std::set<rowAndCol> spawnCells;
    std::set<rowAndCol> juiceSpawnCells;
    std::vector<ROWORCOL_USED> rowSweepUsed, colSweepUsed;
    std::string goalKind;
    bool goalReached = false;
    bool over = false;
    int fiveSecondsOdds = 5;
    bool fiveSecondsGiven = true;
    bool needUsefiveProp_ = false;

protected:
    GameScene() = default;
    bool initWithLevel(int level, bool prop1, bool prop2, bool prop3);
};
