// ShopBloodLayer: lives for coins. -2 one life (10), -3 three (27), -4 five
// (40), -5 raises the maximum to 8 and fills it (270); -1 closes. A pack
// that would go past the maximum (or an 8-lives pack once the maximum is
// 8) is refused with a notice dropping in and out; too few coins offer the
// coin gift pack above the shop. A purchase posts "bloodSucess".
#pragma once

#include "board/ModalLayer.h"

class ShopBloodLayer : public ModalLayer {
public:
    static ShopBloodLayer* createLayer();
    bool init() override;
    const char* dialogName() const override { return "ShopBloodLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    // Buys pack n (1, 3, 5 or 10 for the eight-lives pack) for price coins.
    void buy(int price, int n);

    enum ButtonTag { kClose = -1, kOne = -2, kThree = -3, kFive = -4, kEight = -5 };
    static constexpr int kLivesLabelTag = 34;

protected:
    ShopBloodLayer() = default;
    void onEnter() override;
    void onExit() override;

private:
    void offerCoins();
    void showCounts();
    eng::Observers observers_{this};
};
