// PropShopStandIn: holds the place of the prop shop on a level until the
// shop is built. It sits where the shop will (tag 10086, z 5 on the level
// layer), swallows every touch and remembers the prop it was opened for. A
// tap closes it without buying and restarts the level's hint and seconds
// timers, which the press that opened it had stopped.
#pragma once

#include "platform/Engine.h"

class GameScene;

class PropShopStandIn : public eng::Layer {
public:
    static PropShopStandIn* create(int propIndex);
    bool init(int propIndex);

    int getPropIndex() const { return propIndex_; }
    void close();

    // The stand-in open on the level, or nullptr.
    static PropShopStandIn* openOn(const GameScene* level);

protected:
    PropShopStandIn() = default;

private:
    int propIndex_ = -1;
};
