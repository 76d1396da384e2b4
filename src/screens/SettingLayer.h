// SettingLayer: the settings panel over the map. It slides in from the left
// with the music and sound switches and the ways to the about page and the
// exit prompt; a touch outside it slides it back out.
#pragma once

#include "platform/Engine.h"

class Button;

class SettingLayer : public eng::Layer {
public:
    static SettingLayer* createLayer();
    bool init() override;

    void menuSelectCallback(Button* button);
    // The panel's rectangle on the screen once it has slid in.
    const eng::Rect& getPanelRect() const { return panelRect_; }
    // Slides the panel back out, as a touch outside it does.
    void close();
    bool isClosing() const { return closing_; }

    static constexpr int kPanelTag = 1, kBatchTag = 1;
    static constexpr int kMusicTag = 1, kSoundTag = 2, kAboutTag = 3, kExitTag = 5;
    static constexpr float kSlideTime = 0.5f;
    // The panel picture's transparent margin left and right of its board
    // (drawn by tools/assets/pictures.py), which keeps the board off the
    // screen's edge.
    static constexpr float kBoardMargin = 24;

protected:
    SettingLayer() = default;

private:
    bool onTouchBegan(eng::Touch* touch);

    eng::Rect panelRect_;
    bool closing_ = false;
};
