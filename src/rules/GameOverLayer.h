// GameOverLayer: the failure dialog. Retry (-1) spends a life and starts
// the level again (without lives it offers the lives shop); skip (-2) pays
// 39 coins to unlock the next level and goes to the map (with fewer coins it
// offers the coin gift pack); map (-3) spends a life and goes to the map.
// Lives bought in the shop above fly onto retry; credited coins onto the
// coin count.
#pragma once

#include "board/ModalLayer.h"

class GameOverLayer : public ModalLayer {
public:
    static GameOverLayer* createLayer(int level, int score);
    bool init(int level, int score);
    const char* dialogName() const override { return "GameOverLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    // "coinUpdate": shows the profile's coins again, the credit flying onto them.
    void updateDataForCoin(eng::Ref* sender);
    void soundfor(eng::Node* node);

    enum ButtonTag { kRetry = -1, kSkip = -2, kMap = -3 };
    static constexpr int kSkipPrice = 39;

protected:
    GameOverLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;
    void onEnter() override;
    void onExit() override;

private:
    int level_ = 1;
    int score_ = 0;
    eng::Observers observers_{this};
};
