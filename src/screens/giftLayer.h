// giftLayer: one of three offers. Kind 0 the gift pack (coin pack 6, 300
// coins) and kind 1 the new-player pack (coin pack 5), both paid through
// the host; kind 2 the free gift (two of each pre-level prop). Take (2)
// asks for the pack or takes the gift; close (1) slides it up.
//
// tout: opened by a shop or a level for lack of coins; closing the offer
// then opens the coin shop in its place. sixIn: opened by the map's
// end-of-level flow, which goes on when the offer closes (the callback the
// map gives with setSixInCallback).
//
// A credited coin pack ("coinUpdate") closes the offer.
#pragma once

#include <functional>

#include "board/ModalLayer.h"

class giftLayer : public ModalLayer {
public:
    static giftLayer* createLayer(int kind);
    bool init(int kind);
    const char* dialogName() const override { return "giftLayer"; }

    void BtnSelectCallback(eng::Ref* button);

    int getKind() const { return kind_; }
    bool getTout() const { return tout; }
    void setTout(bool v) { tout = v; }
    bool getsixIn() const { return sixIn; }
    void setsixIn(bool v) { sixIn = v; }
    void setSixInCallback(std::function<void()> fn) { sixInDone_ = std::move(fn); }
    // Run when the free gift has been taken, for the screen to show it arriving.
    void setTakenCallback(std::function<void()> fn) { taken_ = std::move(fn); }

    enum ButtonTag { kClose = 1, kTake = 2 };
    enum Kind { kGiftPack = 0, kNewPlayerPack = 1, kFreeGift = 2 };

protected:
    giftLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;
    void onEnter() override;
    void onExit() override;
    void onClosed() override;

private:
    int kind_ = 0;
    bool tout = false;
    bool sixIn = false;
    std::function<void()> sixInDone_;
    std::function<void()> taken_;
    eng::Observers observers_{this};
};
