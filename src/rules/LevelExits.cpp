#include "rules/LevelExits.h"

#include "platform/Log.h"

namespace {

// Programs without the screens (a tool that links only the level) get a
// logged refusal instead of a crash when a dialog wants to leave.
class NoExits : public LevelExits {
public:
    void goToMap() override { refuse("go to the map"); }
    void decodeMapAhead() override {}
    void playMapMusic() override {}
    bool openLevel(int level) override {
        eng::log("no screens installed: cannot open level %d", level);
        return false;
    }
    void toggleLivesShop(ModalLayer*) override { refuse("open the lives shop"); }
    void toggleSkipGift(ModalLayer*) override { refuse("open the gift offer"); }
    void togglePropShop(ModalLayer*, int, std::function<void()>) override { refuse("open the prop shop"); }
    void togglePropShopOn(eng::Node*, int, std::function<void()>) override { refuse("open the prop shop"); }

private:
    static void refuse(const char* what) { eng::log("no screens installed: cannot %s", what); }
};

LevelExits* installed = nullptr;

}  // namespace

LevelExits& levelExits() {
    static NoExits none;
    return installed ? *installed : none;
}

void setLevelExits(LevelExits* exits) {
    installed = exits;
}
