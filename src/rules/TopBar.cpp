// The level's top bar: mode icon, moves or seconds counter, six rolling
// score digits, pause button and level number; the pause gates and the back
// key.
#include <cstdlib>
#include <cstring>

#include "board/Button.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/Tags.h"
#include "platform/Counter.h"
#include "platform/VisibleRect.h"
#include "rules/DialogSupport.h"
#include "rules/GameOverLayer.h"
#include "rules/NoMovesLayer.h"
#include "rules/PauseLayer.h"
#include "rules/SucessLayer.h"

namespace {

constexpr const char* kTopBarPicture = "gamescene/TopBg.png";

}  // namespace

eng::Node* GameScene::topBar() const {
    eng::Node* layer = getChildByTag(tags::kTopBarLayer);
    return layer ? layer->getChildByTag(tags::kTopBarBg) : nullptr;
}

void GameScene::addUiLayerTop() {
    if (getChildByTag(tags::kTopBarLayer)) return;
    const eng::Rect vr = VisibleRect::getVisibleRect();
    eng::Layer* layer = eng::Layer::create();
    addChild(layer, 3, tags::kTopBarLayer);
    eng::Sprite* bg = eng::Sprite::create(kTopBarPicture);
    if (!bg) {
        // Without the picture the bar still needs a parent for its nodes.
        eng::log("GameScene: top bar picture %s is missing", kTopBarPicture);
        bg = eng::Sprite::create();
        bg->setContentSize(eng::Size(vr.size.width, 120));
    }
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(0, vr.size.height);
    layer->addChild(bg, 0, tags::kTopBarBg);
    eng::TextureCache::getInstance()->removeTextureForKey(kTopBarPicture);

    TiXmlElement* level = levelRoot ? levelRoot->FirstChildElement("LEVEL1") : nullptr;
    const char* continal = level ? level->Attribute("continal") : nullptr;
    stepOrTime = continal && std::strcmp(continal, "0") == 0;
    TiXmlElement* limit = level ? level->FirstChildElement("movesORtimes") : nullptr;
    const char* limitText = limit ? limit->GetText() : nullptr;
    int limitValue = limitText ? std::atoi(limitText) : 0;
    if (limitValue < 0) {
        eng::log("GameScene: level %d has a negative limit (%d); counting 0", levelNumber, limitValue);
        limitValue = 0;
    }
    changeStepTime(limitValue, StepChange::LevelLimit);

    const eng::Size s = bg->getContentSize();
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(stepOrTime ? "Step.png" : "Time.png")) {
        icon->setPosition(0.928f * s.width, 0.78f * s.height);
        bg->addChild(icon, 0);
    }
    if (Language* counter = Language::createWithSprite(stepTime, "B")) {
        counter->setPositonSef(eng::Vec2(0.9f * s.width, 0.54f * s.height));
        bg->addChild(counter, 0, tags::kCounter);
    }
    addCount(6, 15);
    setNumber(score, 999999);
    // The goal row builds it too; whichever comes first makes it.
    addScoreBar();
    if (Button* pause = Button::createWithSpriteFrame("Pause.png")) {
        pause->setPosition(0.0875f * s.width, 0.5f * s.height);
        pause->setCallback([this](Button* b) { menuPauseCallback(b); });
        bg->addChild(pause, 0);
    }
    if (Language* number = Language::createWithSprite(levelNumber, "Y")) {
        number->setPositonSef(eng::Vec2(0.09f * s.width, 0.87f * s.height));
        bg->addChild(number, 1);
    }
}

void GameScene::addCount(int count, int spacing) {
    eng::Node* bg = topBar();
    if (!bg) return;
    const eng::Size s = bg->getContentSize();
    for (int i = 0; i < count; ++i) {
        std::vector<eng::Sprite*> digits;
        for (int d = 0; d < 10; ++d) {
            digits.push_back(eng::Sprite::createWithSpriteFrameName("Y" + std::to_string(d) + ".png"));
        }
        Counter* c = Counter::create(digits, 0);
        if (!c) continue;
        c->setPosition(0.5f * s.width + float(spacing) * 0.65f * float(i), 0.2f * s.height);
        bg->addChild(c, 1, i);
    }
}

void GameScene::setNumber(int value, int max) {
    eng::Node* bg = topBar();
    if (!bg) return;
    int v = value < max ? value : max;
    if (v < 0) v = 0;
    int power = 100000;
    for (int i = 0; i < 6; ++i, power /= 10) {
        auto* c = dynamic_cast<Counter*>(bg->getChildByTag(i));
        if (!c) continue;
        c->setDigit((v / power) % 10);
        // No leading zeros: only the ones digit shows for a score below 10.
        c->setVisible(i == 5 || v >= power);
    }
}

void GameScene::menuPauseCallback(eng::Ref*) {
    if (!gameStarted || touchLocked || frontPropAnimating || leadActive || leadStepActive) return;
    // Any dialog open (the pause itself, a prop shop) keeps the pause shut.
    if (dialogs::levelDialog(this)) return;
    PauseLayer* pause = PauseLayer::createLayer(levelNumber);
    if (!pause) return;
    pause->setPosition(0, 0);
    addChild(pause, tags::kDialogZ, tags::kDialog);
    closeTip(true);
    if (!stepOrTime) unschedule(&GameScene::timeCutDown);
}

// The back key opens the pause dialog, and a second press closes it again
// (or the shop opened over a dialog). The result dialogs wait for the
// player's choice. Each key reaches the level's two key listeners: the first
// one takes it, so that one press is never read as two.
void GameScene::onKeyReleased(eng::KeyCode keyCode, eng::Event* event) {
    if (keyCode != eng::KeyCode::KEY_BACK) return;
    if (event) event->stopPropagation();
    ModalLayer* top = ModalLayer::topmostOn(this, tags::kDialog);
    if (!top) {
        menuPauseCallback(nullptr);
        return;
    }
    if (top->isClosing() || dynamic_cast<SucessLayer*>(top) || dynamic_cast<GameOverLayer*>(top) ||
        dynamic_cast<NoMovesLayer*>(top))
        return;
    top->close();
}
