// GameScene life cycle: construction, entry sequence, teardown.
#include "board/GameScene.h"

#include "board/CellAccess.h"
#include "board/LevelAssets.h"
#include "board/ScreenSupport.h"
#include "board/Tags.h"
#include "board/TutorialPlan.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"

// Sets up one level's layer, starts its session once the entry transition is over, and tears it
// down. createScene goes through createSef to initWithLevel, which only stores the level, preset
// and prop choices and calls init. onEnter then wires touch and key input, and
// onEnterTransitionDidFinish reads the level file and builds the board. The destructor drops the
// shared session records and saves the overall state.
eng::Scene* GameScene::createScene(int level, bool prop1, bool prop2, bool prop3, const BoardPreset& preset) {
    preloadLevelAssets();
    for (const std::string& p : lead::lessonPictures(level)) eng::TextureCache::getInstance()->pin(p);
    GameScene* layer = createSef(level, prop1, prop2, prop3, preset);
    // No scene is made without a layer, so callers must be ready for nullptr.
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer, 2, tags::kSessionLayer);
    return scene;
}

GameScene* GameScene::createSef(int level, bool prop1, bool prop2, bool prop3, const BoardPreset& preset) {
    return eng::createAndInit(new GameScene(), &GameScene::initWithLevel, level, prop1, prop2, prop3, preset);
}

// Members are filled before init so that whatever init triggers already sees this session's level
// and choices.
bool GameScene::initWithLevel(int level, bool prop1, bool prop2, bool prop3, const BoardPreset& preset) {
    levelNumber = level;
    session.boardPreset = preset;
    frontPropChosen[0] = prop1;
    frontPropChosen[1] = prop2;
    frontPropChosen[2] = prop3;
    eng::srand48(eng::Clock::getInstance()->nowSeconds());
    return init();
}

bool GameScene::init() {
    if (!eng::Layer::init()) return false;
    screens::becomeCurrentScreen(this, [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); });
    return true;
}

void GameScene::onEnter() {
    eng::Layer::onEnter();
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    // A second key listener, as the first screen version had; the pause
    // handling decides what a doubled key means.
    screens::listenForKeyReleases(this, [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); });
}

void GameScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    observers_.observe(message_pur, [this](eng::Ref* sender) { updateDataForCoin_Sucess(sender); });
    initBg();
    // The level comes before the batch, top bar and deal, since each of those steps belongs to an
    // accepted level.
    if (!getxml()) {
        // Refused level file: show nothing more; touches stay locked.
        return;
    }
    boardBatch = eng::SpriteBatchNode::create("fruit.png", 29);
    if (!boardBatch) {
        eng::log("level %d: no \"fruit.png\"; level not started", levelNumber);
        return;
    }
    // Held until the clipping node takes it, whatever happens in between.
    boardBatch->retain();
    addUiLayerTop();
    getChessData();
    addContion();
    initChess();
    // Balances the retain above. From here boardBatch is a plain pointer, valid only while a
    // parent node holds the batch; had no node taken it, this release would free it.
    boardBatch->release();
    addUiLayerBottom();
}

// Pairs with the observe call in onEnterTransitionDidFinish, so no purchase notice arrives while
// the layer is on its way out.
void GameScene::onExitTransitionDidStart() {
    eng::Layer::onExitTransitionDidStart();
    observers_.stopObserving();
}

void GameScene::onExit() {
    eng::Layer::onExit();
}

GameScene::~GameScene() {
    // Only a borrowed pointer into levelDocument, which frees the whole tree itself when the
    // members are destroyed after this body.
    levelRoot = nullptr;
    missRows.clear();
    missCols.clear();
    netCells.clear();
    obstacleCells.clear();
    fixedCells.clear();
    countdownCells.clear();
    iceOnlyCells.clear();
    doorList.clear();
    obstacleList.clear();
    leadCells.clear();
    clearSet.clear();
    effectSet.clear();
    lineSweepSet.clear();
    spawnCells.clear();
    juiceSpawnCells.clear();
    rowSweepUsed.clear();
    colSweepUsed.clear();
    // Still null when no array was ever made, for instance after a refused level file.
    if (pieceArray) {
        pieceArray->release();
        pieceArray = nullptr;
    }
    eng::TextureCache::getInstance()->removeUnusedTextures();
    screens::leaveCurrentScreen(this);
    // Reached for a refused level too, so the save does not depend on the level having been
    // played.
    OverallSituation::getInstance()->savaData();
}
