// HomePage: the title screen. The title drops in and the fruits grow out of
// the loading bar; the bar fills in 2.5 s and gives way to the start button,
// which opens the level map.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

class Button;

class HomePage : public eng::Layer {
public:
    static eng::Scene* createScene();
    static HomePage* create();
    // The pictures it loads by file, for a screen before it to decode ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Starts (or restarts from 0) the loading bar.
    void startLoadingBar(eng::Node* = nullptr);
    void stepLoadingBar(float dt);
    void BtnSelectCallback(Button* button);

    // Tags of the loading bar, its frame and caption, and the start button.
    static constexpr int kBarTag = 1, kFrameTag = 2, kCaptionTag = 3, kStartTag = 4;

protected:
    HomePage() = default;

private:
    void showStartButton();
    float progress_ = 0;
    bool built_ = false;
};
