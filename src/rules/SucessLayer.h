// SucessLayer: the win dialog. It shows the level, the score and the stars
// won (each star arrives with a burst of the exploding ring); play again
// (-1) starts the level anew without spending a life, next (-2) goes to the
// map, which is to move on to the next level.
#pragma once

#include "board/ModalLayer.h"

class SucessLayer : public ModalLayer {
public:
    static SucessLayer* createLayer(int score, int level, int stars);
    bool init(int score, int level, int stars);
    const char* dialogName() const override { return "SucessLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    // A star has landed: the ring burst at its place.
    void gotoShow(eng::Node* star);
    void soundfor(eng::Node* node);

    enum ButtonTag { kAgain = -1, kNext = -2 };
    static constexpr int kStarTags[3] = {41, 42, 43};

protected:
    SucessLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;

private:
    int score_ = 0;
    int level_ = 1;
    int stars_ = 0;
};
