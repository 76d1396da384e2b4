/*
 * Shows a board with two buttons and tells them apart by tag in menuSelectCallback: kQuitTag ends
 * the director, any other tag slides the prompt off through close().
 */
#include "screens/GameOutLayer.h"

#include "board/Button.h"
#include "board/ScreenSupport.h"

GameOutLayer* GameOutLayer::createLayer() {
    return eng::createAndInit(new GameOutLayer());
}

bool GameOutLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size v = screens::visibleSize();
    eng::Sprite* board = screens::screenPicture("gamescene/GameOutBg.png");
    if (!board) return false;
    const eng::Size b = board->getContentSize();
    board->setPosition(0.5f * v.width, 0.5f * v.height);
    addChild(board, 0, kBoardTag);
    // x is a fraction of the board's width, not of the screen's, because the buttons are the
    // board's children.
    const struct {
        const char* picture;
        float x;
        int tag;
    } buttons[] = {{"GameOut_Go.png", 0.28f, kStayTag}, {"GameOut_Out.png", 0.72f, kQuitTag}};
    for (const auto& d : buttons) {
        Button* button = Button::createWithSpriteFrame(d.picture);
        // A missing button picture costs that button only, while a missing board fails init.
        if (!button) continue;
        button->setPosition(d.x * b.width, 0.2f * b.height);
        button->setCallback([this](Button* pressed) { menuSelectCallback(pressed); });
        board->addChild(button, 1, d.tag);
    }
    screens::swallowAllTouches(this);
    return true;
}

void GameOutLayer::menuSelectCallback(Button* button) {
    if (closing_) return;
    if (button->getTag() == kQuitTag) {
        eng::Director::getInstance()->end();
        return;
    }
    close();
}

void GameOutLayer::close() {
    if (closing_) return;
    // Set before the slide begins, so that taps and further calls during it do nothing.
    closing_ = true;
    screens::slideOutAndRemove(this, eng::Vec2(0, screens::visibleSize().height));
}
