// The application object and its music and sound switches.
#include "platform/Application.h"
#include "profile/OverallSituation.h"
#include "screens/AppDelegate.h"

AppDelegate* OverallSituation::getApplication() {
    // Not cached while absent: tools and tests may start the application
    // after the profile. dynamic_cast, since another Application (a test's)
    // has no switches.
    if (!application) application = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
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

void OverallSituation::setsoundOn(bool on) {
    if (AppDelegate* app = getApplication()) app->soundOn = on;
}
