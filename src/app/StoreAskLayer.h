// StoreAskLayer: the desktop test store's question before a coin pack is
// bought, drawn in the game's own window and pictures over whatever screen is
// running: the coin board, the pack asked for, Buy (tag 1) and close (-1,
// Cancel). The same on every backend, with or without a window system.
#pragma once

#include <functional>

#include "board/ModalLayer.h"

class StoreAskLayer : public ModalLayer {
public:
    // Shows the question for `coins` coins over the running scene; answer
    // runs once, with true for Buy and false for Cancel. false (and no
    // answer) when no scene is running to show it on.
    static bool ask(int coins, std::function<void(bool)> answer);
    static StoreAskLayer* createLayer(int coins, std::function<void(bool)> answer);
    bool init(int coins, std::function<void(bool)> answer);
    const char* dialogName() const override { return "StoreAskLayer"; }

    void BtnSelectCallback(Button* button);

    enum ButtonTag { kBuy = 1, kCancel = -1 };
    static constexpr int kSceneTag = 20001;  // on the running scene
    static constexpr int kSceneZ = 100;      // above every screen and dialog

protected:
    StoreAskLayer() = default;
    using ModalLayer::init;

private:
    std::function<void(bool)> answer_;
};
