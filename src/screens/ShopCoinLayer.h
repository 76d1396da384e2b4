// ShopCoinLayer: the four coin packs (30, 70, 130 and 300 coins) bought
// through the host's payment service; buttons 1..4 send the pack's product
// code and the shop stays open, showing the coins when a pack is credited.
// -1 closes.
#pragma once

#include "board/ModalLayer.h"

class ShopCoinLayer : public ModalLayer {
public:
    static ShopCoinLayer* createLayer();
    bool init() override;
    const char* dialogName() const override { return "ShopCoinLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    void close() override;

    enum ButtonTag { kClose = -1 };

protected:
    ShopCoinLayer() = default;
    void onEnter() override;
    void onExit() override;

private:
    eng::Observers observers_{this};
};
