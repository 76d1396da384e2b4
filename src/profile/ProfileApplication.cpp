// The application object and its music and sound switches.
#include "platform/Application.h"
#include "profile/OverallSituation.h"
#include "profile/SoundSwitches.h"

SoundSwitches* OverallSituation::getApplication() {
    // The cache follows the running application: tools and tests may start
    // (and end) one after the profile exists, and a stale pointer would
    // dangle, so the one seen is only compared, never dereferenced.
    // dynamic_cast, since another Application (a test's) has no switches.
    eng::Application* running = eng::Application::getInstance();
    if (running != applicationSeen) {
        applicationSeen = running;
        application = dynamic_cast<SoundSwitches*>(running);
    }
    return application;
}

bool OverallSituation::getmusicOn() {
    SoundSwitches* app = getApplication();
    return app ? app->musicOn : true;
}

void OverallSituation::setmusicOn(bool on) {
    if (SoundSwitches* app = getApplication()) app->musicOn = on;
}

bool OverallSituation::getsoundOn() {
    SoundSwitches* app = getApplication();
    return app ? app->soundOn : true;
}

bool OverallSituation::soundSwitchOn() {
    auto* app = dynamic_cast<SoundSwitches*>(eng::Application::getInstance());
    return !app || app->soundOn;
}

void OverallSituation::setsoundOn(bool on) {
    if (SoundSwitches* app = getApplication()) app->soundOn = on;
}
