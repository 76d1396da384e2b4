// What the profile asks of the level map when a time answer arrives while
// the map is the screen showing (the profile's layer): recompute the lives
// and the countdown. The map's layer class implements it.
#pragma once

class LivesMapScreen {
public:
    virtual ~LivesMapScreen() = default;
    virtual void setTime() = 0;
};
