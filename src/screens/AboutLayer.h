// AboutLayer: what the game is and who may play it, with a close button.
#pragma once

#include "platform/Engine.h"

class Button;

class AboutLayer : public eng::Layer {
public:
    static AboutLayer* createLayer();
    bool init() override;
    void menuSelectCallback(Button* button);
    // Slides the page off and removes it, as its close button does.
    void close();
    bool isClosing() const { return closing_; }

    static constexpr int kBoardTag = 1, kCloseTag = 1;

protected:
    AboutLayer() = default;

private:
    bool closing_ = false;
};
