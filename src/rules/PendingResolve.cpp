// Stand-ins for the rules functions the move loop calls, until rules/ lands
// the real ones. Each does the least the move loop relies on: points are
// worth what the score table says, a move is used, countdowns tick; goals,
// HUD pictures and tutorials do nothing here.
#include "board/GameScene.h"
#include "board/SpriteEx.h"

int GameScene::getBackScore(int row, int col, bool fromClearing) {
    if (!boardBatch || maxCol <= 0) return 90;
    int tag = col + row * maxCol;
    auto* piece = dynamic_cast<SpriteEx*>(boardBatch->getChildByTag(tag));
    if (piece) {
        if (piece->getSpecial()) {
            if (piece->getType() == -105) return 650;
            int kind = piece->getType() / typeBase;
            if (kind == 1) return 450;
            if (kind == 2 || kind == 3) return 320;
            return 90;
        }
        return fromClearing ? 30 : 90;
    }
    auto* over = dynamic_cast<SpriteEx*>(boardBatch->getChildByTag(tag + 200));
    if (over && over->getBothBarrAndCustom()) return 200;
    return 90;
}

void GameScene::scoreAction(int, eng::Vec2) {}

void GameScene::contionFruit(int, eng::Vec2, bool) {}

void GameScene::downStep(bool) {
    if (!stepOrTime) return;
    if (stepTime > 0) {
        stepTime -= 1;
        if (stepTime == 0 && !goalReached) over = true;
    }
}

void GameScene::dealCutDownFruit() {
    if (!boardBatch) return;
    for (int row = 0; row < maxRow; ++row) {
        for (int col = 0; col < maxCol; ++col) {
            auto* piece = dynamic_cast<SpriteEx*>(boardBatch->getChildByTag(col + row * maxCol));
            if (piece && piece->getType() / typeBase == 4) piece->setStep();
        }
    }
}

void GameScene::shadowLeadForSef() {}

bool GameScene::addLeadIn(int, int) { return true; }

void GameScene::dealProp() {}

void GameScene::add5Step() { stepTime += 5; }

void GameScene::setNumber(int, int) {}

void GameScene::dealScoreStepEvery(int) { stepScore = 0; }

void GameScene::updatePropAndStar() {}

bool GameScene::accoringContionToFruit(std::string&, int&) { return false; }

bool GameScene::continonJuiceBox() { return false; }
