// BackPackLayer: the eight props the player owns, each with its stock; a
// product button (1..8) opens (or closes) the prop shop of its prop on the
// parent screen. After a purchase ("coinSucess") the bought item flies into
// the backpack and the button shows the new stock; a credited coin purchase
// ("coinUpdate") redraws the stocks too. -1 closes.
#pragma once

#include "board/ModalLayer.h"

class BackPackLayer : public ModalLayer {
public:
    static BackPackLayer* createLayer();
    bool init() override;
    const char* dialogName() const override { return "BackPackLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    void close() override;

    // The prop type product button 1..8 stands for; -1 for other tags.
    static int propTypeOf(int buttonTag);

    enum ButtonTag { kClose = -1 };
    static constexpr int kCountTag = 1;  // a product button's stock label
    static constexpr int kFlyingTag = 37;

protected:
    BackPackLayer() = default;
    void onEnter() override;
    void onExit() override;

private:
    void bought();
    void showCounts();

    int lastType_ = -1;  // the prop type of the shop opened last
    eng::Observers observers_{this};
};
