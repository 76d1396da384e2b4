// Pieces every screen and dialog outside a level shares (the sounds and
// their player are board/Cues.h): the dialog slot, whole-screen pictures and the modal
// touch guard.
#pragma once

#include <functional>
#include <string>

#include "board/Tags.h"
#include "platform/Engine.h"

namespace screens {

// Dialogs sit on their screen under this tag; one opened from a dialog sits
// one z order higher under the opener's tag + 1.
constexpr int kDialogTag = tags::kDialog;
constexpr int kMapDialogZ = 3;

bool musicOn();

// A sprite of a whole-screen picture; its texture leaves the cache at once
// (the sprite keeps it). nullptr when the picture is missing.
eng::Sprite* screenPicture(const std::string& file);

// Makes a dialog modal: a listener on it takes every touch.
void swallowAllTouches(eng::Node* dialog);

// The closing of most dialogs: slide to `to` in `seconds` with a sine ease-in,
// play the open/close cue, remove the dialog and the unused textures.
void slideOutAndRemove(eng::Node* dialog, const eng::Vec2& to, float seconds = 0.2f);

// A key-release listener on `node` for as long as it lives.
void listenForKeyReleases(eng::Node* node, std::function<void(eng::KeyCode, eng::Event*)> released);

// The set-up the map and the level share: `screen` becomes the profile's
// current screen (where purchases and lives report) and hears the keys.
// leaveCurrentScreen undoes the first half when it still holds.
void becomeCurrentScreen(eng::Layer* screen, std::function<void(eng::KeyCode, eng::Event*)> released);
void leaveCurrentScreen(eng::Layer* screen);

// The visible width and height.
eng::Size visibleSize();

// What was bought: the sprite frame grows in at the middle of the screen
// (65 points across) and flies into `to` (in `parent`'s space) in 0.5 s,
// shrinking to its own size (at most 40 points); a ring of particles plays where it lands. Child `tag` of
// `parent` while it flies; with a delay it shows only when it sets off.
void flyBought(eng::Node* parent, const char* frame, const eng::Vec2& to, int z, int tag, float delay = 0);

// A notice picture added to `parent` that drops from above the screen to its
// middle in 0.2 s, stays `stay` seconds and leaves upwards in 0.2 s (sine
// ease-in), then removes itself and runs `gone` (not run if the parent went
// first). nullptr, and nothing run, when the picture is missing.
eng::Sprite* dropNotice(eng::Node* parent, const char* picture, int z, int tag, float stay,
                        std::function<void()> gone = {});

// The dialog under `tag` on `parent` when it is a T, else nullptr.
template <class T>
T* dialogOn(eng::Node* parent, int tag = kDialogTag) {
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

// Toggles a dialog of kind T on parent: an open one under tag is removed
// (returns nullptr), otherwise make() is added at (0, 0), z, tag.
template <class T, class Make>
T* toggleDialog(eng::Node* parent, int z, int tag, Make make) {
    if (T* open = dialogOn<T>(parent, tag)) {
        open->removeFromParent();
        return nullptr;
    }
    T* made = make();
    if (!made) return nullptr;
    made->setPosition(eng::Vec2(0, 0));
    parent->addChild(made, z, tag);
    return made;
}

}  // namespace screens
