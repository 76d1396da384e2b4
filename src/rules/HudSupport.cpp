/*
 * Puts the application's sound switch in front of sound effects: playCue asks soundOn before
 * calling the audio engine.
 */
#include "rules/HudSupport.h"

#include "screens/AppDelegate.h"

namespace hud {

bool soundOn() {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    return !app || app->soundOn;
}

void playCue(const char* file) {
    if (soundOn()) eng::SimpleAudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace hud
