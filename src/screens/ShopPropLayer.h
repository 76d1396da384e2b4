// ShopPropLayer: sells one prop type for coins, in a chosen quantity. Buy
// (-1) pays unit price x quantity, adds the props and posts "coinSucess";
// without enough coins it offers the coin gift pack above the shop. Close
// (-2), minus (-3), plus (-4). It redraws its numbers when a coin purchase
// is credited ("coinUpdate") while it is open; in a level the coins fly
// onto Buy.
//
// The opener says what closing means for it: a level's prop bar restarts
// its timers (setClosedCallback); the out-of-moves dialog wants
// "noMovesLayerClose" posted (setFromNoMoves) and, after a purchase, the
// level to go on with five more moves (setBoughtCallback).
#pragma once

#include <functional>

#include "board/ModalLayer.h"

class ShopPropLayer : public ModalLayer {
public:
    static ShopPropLayer* createLayer(int propType);
    bool init(int propType);
    const char* dialogName() const override { return "ShopPropLayer"; }

    void BtnSelectCallback(eng::Ref* button);
    void close() override;

    int getPropType() const { return propType_; }
    int getUnitPrice() const { return unitPrice_; }
    int getQuantity() const { return quantity_; }
    void setFromNoMoves(bool v) { fromNoMoves_ = v; }
    bool getFromNoMoves() const { return fromNoMoves_; }
    void setBoughtCallback(std::function<void()> fn) { bought_ = std::move(fn); }
    void setClosedCallback(std::function<void()> fn) { closed_ = std::move(fn); }

    // Coins per unit of prop type 0..7; 0 for any other type.
    static int unitPriceOf(int propType);

    enum ButtonTag { kBuy = -1, kClose = -2, kMinus = -3, kPlus = -4 };
    static constexpr int kQuantityTag = 32;
    static constexpr int kTotalTag = 33;

protected:
    ShopPropLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;
    void onEnter() override;
    void onExit() override;
    void onClosed() override;

private:
    void showQuantity();

    int propType_ = 0;
    int unitPrice_ = 0;
    int quantity_ = 1;
    bool fromNoMoves_ = false;
    std::function<void()> bought_;
    std::function<void()> closed_;
    eng::Observers observers_{this};
};
