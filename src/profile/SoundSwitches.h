// The music and sound switches. The application object carries them (screens'
// AppDelegate derives from this); the profile finds them on the running
// application through this class, so it needs nothing of screens/.
#pragma once

class SoundSwitches {
public:
    virtual ~SoundSwitches() = default;

    bool musicOn = true;
    bool soundOn = true;
};
