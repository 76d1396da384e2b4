// GameScene: the layer that plays one level.
//
// One class whose members are implemented by the folder that owns them:
//   board/    session life cycle and phase driver, level reader, board setup
//   resolve/  swaps, matches, cascades, effects, clearing, gravity, dead board
//   rules/    goals, score and stars, moves and time, props, tutorials, HUD, dialogs
// Each section below is edited only by the folder named in its heading; the
// shared session state at the end is the table every folder reads. State one
// folder keeps for itself is a struct in that folder's own header, held here
// as one member (own state):
//   board/SessionState.h  resolve/ResolveState.h  rules/RulesState.h
// tests/board/scene_map.py keeps this map true.
//
// Hazard: board state lives in the scene graph. A cell's piece is found by its
// tag in boardBatch; every move of a piece changes its tag, row and column
// together. Sets of cell records hold non-owning pointers valid for one step.
#pragma once

#include <tinyxml.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardPreset.h"
#include "board/CellRecords.h"
#include "board/GoalKind.h"
#include "board/ScorePoints.h"
#include "board/SessionState.h"
#include "board/StepChange.h"
#include "board/Tags.h"
#include "board/TypeCodes.h"
#include "platform/Engine.h"

class SpriteEx;
class SpriteExFrame;
struct ResolveState;  // resolve/ResolveState.h
struct RulesState;    // rules/RulesState.h

// A folder's own state, which GameScene.h only names. The folder allocates it
// on first use and hands its deleter along, so board/ neither includes nor
// links anything of the folders above it for it.
template <class T>
using FolderState = std::unique_ptr<T, void (*)(T*)>;

class GameScene final : public eng::Layer {
public:
    // ===== board/: life cycle and phase driver =====
    // `preset` lays chosen pieces before the deal (the simulator, the tests).
    static eng::Scene* createScene(int level, bool prop1, bool prop2, bool prop3,
                                   const BoardPreset& preset = {});
    static GameScene* createSef(int level, bool prop1, bool prop2, bool prop3,
                                const BoardPreset& preset = {});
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
    void setStepTime(int v) { changeStepTime(v, StepChange::Direct); }
    bool getOver() const { return over; }
    void setOver(bool v) { over = v; }
    bool needUsefiveProp() const { return needUsefiveProp_; }
    bool getNeedUsefiveProp() const { return needUsefiveProp_; }
    void needUsefiveProp(bool v) { needUsefiveProp_ = v; }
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

    // Not in a missing row or column and not a fixed blocker.
    bool isPlayableCell(int row, int col) const;
    // Middle of the cell's bottom edge, where its nodes stand (anchor (0.5, 0)).
    eng::Vec2 cellReferencePoint(int row, int col) const;
    // Colour of a cell for the deal: obstacle layer first, then piece layer;
    // -1 off the board or empty; negative for boxes and non-fruits.
    int cellColour(int row, int col) const;
    // A movable piece of any type in the piece layer and pieceArray; nullptr
    // when its picture is unknown. Countdown fruits draw 10..15 when
    // countdown is negative.
    SpriteEx* addPieceAt(int row, int col, int type, int countdown = -1);
    // Lays the session's preset (handed to createScene) before the deal, once.
    void applyBoardPreset();
    // The level layer's decoration batch (tag -114), created on first use.
    eng::SpriteBatchNode* decorBatch();

    // The session's own bookkeeping (board/SessionState.h).
    SessionState session;
    // The level file was accepted and the board is built.
    bool getBoardReady() const { return session.boardReady; }

    // ===== resolve/: swaps, matches, cascade, clearing, gravity =====
    // Swap input (SwapInput.cpp). Touch handlers are wired by onEnter's listener.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // A cancelled touch (dragged off the picture, taken back by the system)
    // leaves no piece selected for a tap to swap with.
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    bool isInSprite(const eng::Vec2& point);
    int secondClicked(bool byTap, int firstTag, int secondTag, const eng::Vec2& point);
    void changeLocation(int tagA, int tagB, bool real);
    void oneMoveEnd(eng::Node* node);
    void canGo(eng::Node* node);

    // Match detection and special creation (MatchDetection.cpp).
    bool isCanCombining(int otherTag, int tag);
    bool isSpe(SpriteEx* piece, bool& makeSpecial);
    bool isInSpecialRemove(int row, int col);
    // (−1, −1) when the match shows no points.
    rowAndCol getMindderCol(const std::vector<ARRANGE_FOR>& cells, SpriteEx* piece);

    // Cascade pass (CascadePass.cpp).
    void secondCombine(float dt);
    void shapeShiftSelf(SpriteEx* shaped, SpriteEx* member, bool& makeSpecial);

    // Clearing, boxes, ice and nets (Clearing.cpp, Obstacles.cpp).
    void afterEffect();
    void dealSpecialFruit(int tag, int direction, int rowA, int rowB, int colA, int colB);
    void removeU(eng::Node* node);
    void dealBarrier(SpriteEx* piece, std::set<ARRANGE_FOR>& boxes, int direction, int rowA, int rowB,
                     int colA, int colB);
    void dealBarrierTatal(std::set<ARRANGE_FOR>& boxes);
    void iceEffect(const eng::Vec2& position, const std::string& pictureName);
    void specialEffectFunc(const eng::Vec2& position);
    void remove(eng::Node* node);
    void appearSprite(eng::Node* node);
    void gotoShadow(eng::Node* node);
    // Shared per-cell rules of both clearing paths.
    void iceHit(int tag, bool scoreStep);
    void removeNet(SpriteEx* netted, bool fromEffect);
    void breakBox(SpriteEx* box, bool fromEffect);
    // One hit on a box: metal to wood, wood to carton, carton breaks; false
    // (nothing shown) for a fixed blocker or a broken box.
    bool hitBox(SpriteEx* box, bool fromEffect);

    // Gravity, slides and refill (Gravity.cpp, GravityPaths.cpp, Refill.cpp).
    // A fall path is a list of cells taken in pairs (legs).
    using FallPath = std::vector<rowAndCol>;
    void dealDsy(float dt);
    void goStraightline(bool& moved);
    bool isCanUprightness(int row, int col, FallPath& path);
    // Leaves `path` empty with atPortal true when the portal's exit is occupied.
    void isIntransmitDoorVec(int& row, int& col, int startRow, FallPath& path, bool& atPortal);
    bool isCanCloseCorner(int row, int col, FallPath& path);
    void RowColBuPosition(int row, int col, FallPath& leftPath, FallPath& rightPath);
    bool ifCossionCurrentAndLastOne(const FallPath& lastPath, const FallPath& path);
    bool topBarrierHave(int row, int col);
    bool straightLineHaveBarrier(int row, int col);
    bool topBarrierHavIsStartRowAndCol(int row, int col);
    bool isTopForStraight(int row, int col);
    bool getMinBarrier(int row, int col, bool toLeft);
    void runActionFor(SpriteEx* piece, const FallPath& path, bool delayed);
    void addDoorx(eng::Node* piece);
    void addDoor(eng::Node* piece);
    void reboundCallBack(SpriteEx* piece);
    void moveBack(eng::Node* piece);
    void moveBack_action(eng::Node* piece);
    int getColCount(int col);
    void supplyFruit(int n, std::list<ARRANGE_FOR>& sprites);
    void supplyTop(std::list<ARRANGE_FOR>& sprites, const std::list<COL_COUNT>& colCounts, bool& moved,
                   const std::list<int>& delayedCols);

    bool scorePending = false;
    int spareKey = -1;
    int ghostTag = tags::kFirstGhost;

    // Resolution's own counters (ResolveState.cpp; the struct is in
    // resolve/ResolveState.h, which only resolve/ and rules/ include).
    ResolveState& resolveState();
    FolderState<ResolveState> resolveState_{nullptr, nullptr};
    // Reshuffles started since the level began (read by the simulator).
    int getReshufflesMade() const;

    // ===== resolve/: special effects and dead board =====
    // Chain expansion and line effects (SpecialChain.cpp, SpecialLine.cpp).
    void speRecursion(std::set<ARRANGE_FOR> pieces);
    void specialHorOrVerFunc(bool horizontal, eng::Vec2 point);
    void removeEffectHorVerComeIn(eng::Node* sprite);
    void removeEffectHorVer(eng::Node* sprite);
    // Effect kind: 1 bomb, 2 horizontal, 3 vertical, kTypeTakenOver for a pair marker, else
    // the kind of the type code (0 plain, 4 countdown, <= 0 for negative codes).
    int speKindOf(SpriteEx* piece) const;
    // Bombs (BombBlast.cpp).
    void getBombData(SpriteEx* bomb, std::set<ARRANGE_FOR>& cells);
    void removBomb(eng::Node* bomb);
    void bombIceBarrier(SpriteEx* bomb, int row, int col);
    void bombEffect(const std::set<rowAndCol>& cells, int rowA, int rowB, int colA, int colB);
    bool onceAgainBomb();
    // Swapped pairs (SpecialPairs.cpp) and the universal piece (Universal*.cpp).
    void bothSpecialFruit(int tagA, int tagB);
    void allPowerfulFunc(int tagA, int tagB);
    void dealUniversial();
    void specailAllAndOther(eng::Vec2 from, eng::Vec2 to);
    void removeUniverisalSync(eng::Node* beam);
    void removeUniverisalC(eng::Node* beam);
    // Dead board, hints and reshuffle (DeadBoard*.cpp, Hint*.cpp, Reshuffle*.cpp).
    bool detectionDsying(int rows, int cols);
    void ifOnceInchess();
    void addNotMovesAndStartTip(bool moveExists);
    void gotoMoves(eng::Node* banner);
    void initOnceAgainChess(int rows, int cols);
    void openTip(float dt);
    void closeTip(bool stopTimer);

    struct COLOR_USED {
        int color = 0;
        bool used = false;
    };
    // Universal pieces caught by an effect, fired by the next dealUniversial.
    std::set<ARRANGE_FOR> universalSet;
    // Clearing wave of the next line effect; counts down from -1.
    int lineWave = -1;

    // ===== rules/: goals, score, level end, props, tutorials, HUD, dialogs =====
    // The calls the session and the board setup make.
    void addContion();
    void acrrodingLevelContional(int thickness2IceCount, int thickness1IceCount);
    void addUiLayerBottom();
    void gotoStart(eng::Node* banner);
    void updateDataForCoin_Sucess(eng::Ref* sender);

    int goalCount[6] = {kNoGoal, kNoGoal, kNoGoal, kNoGoal, kNoGoal, kNoGoal};
    std::string goalIcon[6];
    std::string startBannerPicture;

    // Called by resolve/.
    void contionFruit(int goalEvent, eng::Vec2 position, bool countsTwo);
    void dealProp();
    bool accoringContionToFruit(std::string& picture, int& type);
    bool continonJuiceBox();
    int piecesSinceJuiceBox = 0;

    // rules/: goals and props
    // Goals (Goals.cpp, GoalRow.cpp, GoalCount.cpp, JuiceBoxes.cpp). The
    // head-up goal row is tag -601 on the top bar; slot k's icon is -118 - k,
    // its count label the icon's child k.
    // A special-piece event, counted when the level's goal counts it (GoalKind.h).
    void countSpecialEvent(SpecialEvent event, eng::Vec2 at);
    void addCotionTopNum();
    void outDst(eng::Node* flyingPiece);
    void updateContionData();
    float goalIconWidth = 0;
    int lastJuiceBoxType = kNoJuiceBoxYet;
    bool juiceBoxPending = false;
    // In-level props (PropBar.cpp, Props.cpp, FiveMore.cpp, PropStock.cpp,
    // FrontProps.cpp). Bar layer -110; buttons 1..5 for props 0..4.
    void addBottomProp();
    void PropSelectBack(eng::Ref* button);
    void useFiveProp(int index);
    void dealFiveMoreStep();
    void delPropSprite(eng::Node* propPicture);
    void updateTataClick(int index, bool add);
    void removeX(eng::Node* node);
    void gotoShop(int index);
    void purchaseFrontSelectProp();
    void purchaseFrontPropAnimation(int tag, const std::string& picture, int type, eng::Vec2 start);
    void purchaseFrontNode(eng::Node* flyer);
    int selectedPropTag = tags::kNoPropButton;  // bar tag (1..5) of the last prop button pressed
    // Tutorials (TutorialPlan.cpp, TutorialVeil.cpp, TutorialBoard.cpp,
    // TutorialProps.cpp). Layer -128 (z 6) holds the veil, the text box -129
    // and the hand -130.
    void addLead_fist();
    void addLeadForSef_init();
    void addLeadForSef();
    void delLeadForSef();
    void shadowLeadForSef();
    bool addLeadIn(int row, int col);
    void addLead10152025();
    void changeLead10152025();
    void leadfor10(eng::Node* picture);
    void leadfor10_2(eng::Node* picture);
    void addlead() {}
    bool leadPropDone = false;

    // rules/: HUD, score, level end
    // Top bar (TopBar.cpp): level layer child -109, its background child 1;
    // every head-up node hangs from that background.
    void addUiLayerTop();
    void addCount(int count, int spacing);
    void setNumber(int value, int max);  // the six score digits
    bool getStepOrTime() const { return stepOrTime; }
    void menuPauseCallback(eng::Ref* sender);
    void onKeyReleased(eng::KeyCode keyCode, eng::Event* event);
    eng::Node* topBar() const;  // the background (tag 1 of -109), or nullptr

    // Score and stars (Score.cpp, Stars.cpp).
    // Every award goes through here, the one writer of score and stepScore
    // (dealScoreStepEvery only resets stepScore); the reason decides whether
    // the points count toward the move's praise. Shows nothing: awards that
    // show points call scoreAction themselves.
    void addScore(int points, ScoreReason reason);
    int getBackScore(int row, int col, bool fromClearing);
    void scoreAction(int points, eng::Vec2 position);
    void setScoreShow(int tag);
    void dealScoreStepEvery(int stepPoints);
    // Thresholds from the level number, the bar and the three star markers;
    // built once, with the head-up goal row.
    void addScoreBar();
    void updatePropAndStar();
    bool starShown[3] = {false, false, false};
    bool barFilled = false;

    // Moves, seconds and the level end (LevelEnd.cpp, Bonus.cpp).
    // The one writer of stepTime (moves or seconds left, never below 0).
    void changeStepTime(int value, StepChange reason);
    void downStep(bool quiet);
    void add5Step();
    void fiveMoreEffect(eng::Node* flyingProp);
    void timeCutDown(float dt);
    void dealCutDownFruit();
    bool resultDeal();
    // Play came to rest outside a move's end (a played-back swap, the end of
    // a prop): unlocks touches, or decides a timed level at 0 seconds; never
    // unlocks once the result shows.
    void comeToRest();
    void isSucessOrOver(bool success);
    void gotoDealSucessOrFail(eng::Node* banner);
    void soundforOver(eng::Node* node);
    void lastDealMoves();
    void showTime(eng::Node* picture);
    void dealLeftSteps();
    void removeArrived(eng::Node* beam);
    // A winning move must give touches back within its bound, end sequence
    // included: true once the cascades left in it must find no new line, so
    // that the banner, the award and the beams still fit.
    bool winLinesPastDue() const;
    void noStep();
    void gotoSucess();
    void gotoFail();
    void saveScore();
    // Spends one life after settling the regeneration clock (leave, retry).
    void setTime();
    bool resultShown = false;

    // The rules' own phase state (RulesState.cpp; the struct is in
    // rules/RulesState.h).
    RulesState& rulesState();
    FolderState<RulesState> rulesState_{nullptr, nullptr};

    // ===== shared session state (construction defaults as listed) =====
    int stepTime = 0;
    std::unique_ptr<TiXmlDocument> levelDocument;
    TiXmlElement* levelRoot = nullptr;
    eng::SpriteBatchNode* boardBatch = nullptr;
    eng::RefArray* pieceArray = nullptr;
    int levelNumber = 1;
    int maxRow = 0, maxCol = 0;
    int colourCount = 6;
    const int typeBase = kTypeBase;
    float boardOriginX = 0, boardOriginY = 0;
    bool frontPropChosen[3] = {false, false, false};
    int tipTag1 = tags::kNoCell, tipTag2 = tags::kNoCell, tipTag3 = tags::kNoCell;
    int reshuffleCount = 0;
    int purPropFive = -1;  // the armed prop, or props::kNoProp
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
    int firstTag = tags::kNoCell, secondTag = tags::kNoCell;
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
    std::string goalKind;            // the level file's name for it
    GoalKind goal = GoalKind::None;  // read from goalKind with the level
    bool goalReached = false;
    bool over = false;
    int fiveSecondsOdds = 5;
    bool fiveSecondsGiven = true;
    bool needUsefiveProp_ = false;

protected:
    GameScene() = default;
    bool initWithLevel(int level, bool prop1, bool prop2, bool prop3, const BoardPreset& preset);

private:
    eng::Observers observers_{this};
};
