// The level dialogs' ways out, as the screens give them (rules/LevelExits.h).
#include "board/ModalLayer.h"
#include "board/ScreenSupport.h"
#include "board/Tags.h"
#include "rules/LevelExits.h"
#include "screens/SceneFlow.h"
#include "screens/ShopBloodLayer.h"
#include "screens/ShopPropLayer.h"
#include "screens/giftLayer.h"

namespace {

class MapExits : public LevelExits {
public:
    void goToMap() override { ::goToMap(); }
    void decodeMapAhead() override { ::decodeMapAhead(); }
    void playMapMusic() override { ::playMapMusic(); }
    bool openLevel(int level) override { return ::openLevel(level); }

    void toggleLivesShop(ModalLayer* from) override {
        from->toggleAbove<ShopBloodLayer>([] { return ShopBloodLayer::createLayer(); });
    }
    void toggleSkipGift(ModalLayer* from) override {
        if (giftLayer* gift = from->toggleAbove<giftLayer>([] { return giftLayer::createLayer(0); }))
            gift->setTout(true);
    }
    void togglePropShop(ModalLayer* from, int prop, std::function<void()> bought) override {
        ShopPropLayer* shop =
            from->toggleAbove<ShopPropLayer>([prop] { return ShopPropLayer::createLayer(prop); });
        if (shop) {
            shop->setFromNoMoves(true);
            shop->setBoughtCallback(std::move(bought));
        }
    }
    void togglePropShopOn(eng::Node* level, int prop, std::function<void()> closed) override {
        if (auto* open = screens::dialogOn<ShopPropLayer>(level)) {
            open->close();
            return;
        }
        if (ShopPropLayer* shop = ShopPropLayer::createLayer(prop)) {
            shop->setClosedCallback(std::move(closed));
            shop->setPosition(0, 0);
            level->addChild(shop, tags::kDialogZ, tags::kDialog);
        }
    }
};

// Installed before main(): every program that links the screens has them,
// whether or not it ever shows one (the library is linked whole for this).
const bool installed = [] {
    static MapExits exits;
    setLevelExits(&exits);
    return true;
}();

}  // namespace
