// PauseLayer: the pause dialog over a level. Close (1) goes back to the
// level and restarts its timers; leave (2) spends a life and goes to the
// map; retry (3) spends a life and starts the level again, or offers the
// lives shop when no life is left (a life bought there flies onto retry);
// 4 and 5 switch the music and the sound.
#pragma once

#include "board/ModalLayer.h"

class PauseLayer : public ModalLayer {
public:
    static PauseLayer* createLayer(int level);
    bool init(int level);
    const char* dialogName() const override { return "PauseLayer"; }

    void menuSelectCallback(eng::Ref* button);
    void soundfor(eng::Node* node);
    void close() override;

    enum ButtonTag { kClose = 1, kLeave = 2, kRetry = 3, kMusic = 4, kSound = 5 };

protected:
    PauseLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;
    void onEnter() override;
    void onExit() override;
    void onClosed() override;

private:
    int level_ = 1;
    eng::Observers observers_{this};
};
