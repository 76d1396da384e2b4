/*
 * Builds a single page on one board picture, with title, text and close button placed as fractions
 * of the board's size. The button's press goes through menuSelectCallback to close, which starts
 * the slide off the screen.
 */
#include "screens/AboutLayer.h"

#include "board/Button.h"
#include "board/ScreenSupport.h"

AboutLayer* AboutLayer::createLayer() {
    return eng::createAndInit(new AboutLayer());
}

bool AboutLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size v = screens::visibleSize();
    eng::Sprite* board = screens::screenPicture("gamescene/pauseBg.png");
    // Only the board is required; the other pictures and the button are left out when missing.
    if (!board) return false;
    const eng::Size b = board->getContentSize();
    board->setPosition(0.5f * v.width, 0.5f * v.height);
    addChild(board, 0, kBoardTag);
    // The board is the pause dialog's: the page's own top, with its title,
    // lies over the board's.
    if (eng::Sprite* top = screens::screenPicture("gamescene/About_top.png")) {
        top->setAnchorPoint(eng::Vec2(0.5f, 1));
        top->setPosition(0.5f * b.width, b.height);
        board->addChild(top);
    }
    // The four lines of text, top to bottom, spread over the board's middle.
    const float ys[4] = {0.74f, 0.57f, 0.41f, 0.24f};
    for (int i = 0; i < 4; ++i) {
        // Picture numbers start at 1 and ys at 0: About_wz1 stands at 0.74, About_wz4 at 0.24. A
        // missing line leaves its gap, and the others keep their places.
        eng::Sprite* text = screens::screenPicture("gamescene/About_wz" + std::to_string(i + 1) + ".png");
        if (!text) continue;
        text->setPosition(0.5f * b.width, ys[i] * b.height);
        board->addChild(text);
    }
    if (Button* closeButton = Button::createWithSpriteFrame("PackClose.png")) {
        closeButton->setPosition(0.88f * b.width, 0.9f * b.height);
        closeButton->setCallback([this](Button* pressed) { menuSelectCallback(pressed); });
        board->addChild(closeButton, 1, kCloseTag);
    }
    screens::swallowAllTouches(this);
    return true;
}

void AboutLayer::menuSelectCallback(Button*) {
    close();
}

void AboutLayer::close() {
    // The page still exists while it slides, so a second call must not start another slide.
    if (closing_) return;
    closing_ = true;
    screens::slideOutAndRemove(this, eng::Vec2(0, screens::visibleSize().height));
}
