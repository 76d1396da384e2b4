// The application object and its music and sound switches.
#include "platform/Application.h"
#include "profile/OverallSituation.h"
#include "screens/AppDelegate.h"

AppDelegate* OverallSituation::getApplication() {
    // The cache follows the running application: tools and tests may start
    // (and end) one after the profile exists, and a stale pointer would
    // dangle. dynamic_cast, since another Application (a test's) has no
    // switches.
    eng::Application* running = eng::Application::getInstance();
    if (!running)
        application = nullptr;
    else if (static_cast<eng::Application*>(application) != running)
        application = dynamic_cast<AppDelegate*>(running);
    return application;
}

bool OverallSituation::getmusicOn() {
    AppDelegate* app = getApplication();
    return app ? app->musicOn : true;
}

void OverallSituation::setmusicOn(bool on) {
    if (AppDelegate* app = getApplication()) app->musicOn = on;
}

bool OverallSituation::getsoundOn() {
    AppDelegate* app = getApplication();
    return app ? app->soundOn : true;
}

bool OverallSituation::soundSwitchOn() {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    return !app || app->soundOn;
}

void OverallSituation::setsoundOn(bool on) {
    if (AppDelegate* app = getApplication()) app->soundOn = on;
}
