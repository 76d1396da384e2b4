// What a level's dialogs ask of the screens above them: leave for the map,
// play the level again, and open the shops and the gift offer that live with
// the map. screens/ installs the one in use (screens/MapExits.cpp) when the
// program starts, so rules/ needs nothing of screens/.
#pragma once

#include <functional>

class ModalLayer;
namespace eng {
class Node;
}

class LevelExits {
public:
    virtual ~LevelExits() = default;

    // Replaces the running scene with the level map.
    virtual void goToMap() = 0;
    // Has the map's pictures decoded ahead, for a dialog that may lead to it.
    virtual void decodeMapAhead() = 0;
    // The map's music, when music is on.
    virtual void playMapMusic() = 0;
    // A new session of the level, no pre-level props; false when it cannot be opened.
    virtual bool openLevel(int level) = 0;

    // The map's dialogs, each opened one step above `from` (ModalLayer::toggleAbove),
    // or closed when one of its kind is open there already.
    virtual void toggleLivesShop(ModalLayer* from) = 0;
    // The gift offer for a skip the coins do not cover.
    virtual void toggleSkipGift(ModalLayer* from) = 0;
    // The prop shop for `prop` from the out-of-moves dialog: it posts
    // "noMovesLayerClose" when it closes and runs `bought` after a purchase.
    virtual void togglePropShop(ModalLayer* from, int prop, std::function<void()> bought) = 0;
    // The prop shop for `prop` on the level itself (its dialog slot): an open
    // one there closes instead; `closed` runs when the new one closes.
    virtual void togglePropShopOn(eng::Node* level, int prop, std::function<void()> closed) = 0;
};

// The installed exits; without any, every call is logged and does nothing.
LevelExits& levelExits();
// nullptr goes back to none. The object must outlive its use.
void setLevelExits(LevelExits* exits);
