// GameOutLayer: the exit prompt. Stay closes it; Quit ends the game (the
// profile keeps what the last save wrote).
#pragma once

#include "platform/Engine.h"

class Button;

class GameOutLayer : public eng::Layer {
public:
    static GameOutLayer* createLayer();
    bool init() override;
    void menuSelectCallback(Button* button);
    // Stay: slides the prompt off and removes it.
    void close();
    bool isClosing() const { return closing_; }

    static constexpr int kBoardTag = 1, kStayTag = 1, kQuitTag = 2;

protected:
    GameOutLayer() = default;

private:
    bool closing_ = false;
};
