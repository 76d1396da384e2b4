// ModalLayer: the base of every dialog and shop. While it is on screen it
// takes every touch (its own buttons first, being drawn above it), it comes
// in from above, and it leaves by sliding off in 0.2 s with a sine ease-in,
// then plays the open/close cue, removes itself and drops unused textures.
//
// A dialog opened from another one sits on the same parent one z above it
// and with its tag + 1 (toggleAbove): asking for a kind that is open there
// closes it instead.
//
// Hazard: a button callback that closes or replaces the dialog must not
// touch the dialog afterwards; close() only starts the slide, the removal
// comes 0.2 s later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

class Button;
class Language;

// One button of a dialog: its frame, its tag and its place as fractions of
// the parent's size.
struct DialogButton {
    std::string frame;
    int tag;
    float fx;
    float fy;
};

class ModalLayer : public eng::Layer {
public:
    // The child tag of the cost tag pinned on a button (pinCostBadge).
    static constexpr int kCostBadgeTag = 7;
    bool init() override;
    void onEnter() override;

    // The class name the dialog goes by ("PauseLayer", "ShopPropLayer", ...).
    virtual const char* dialogName() const = 0;

    // Slides the layer to `to` and removes it; a second call does nothing.
    void closeTo(const eng::Vec2& to, float seconds = 0.2f);
    bool isClosing() const { return closing_; }
    // A notice picture (tag kNoticeTag, z 3) is passing over the dialog.
    bool isNoticeShowing() const { return getChildByTag(kNoticeTag) != nullptr; }
    static constexpr int kNoticeTag = 100;
    // The board picture (tag kBoardTag); nullptr before it is built.
    eng::Sprite* getBoard() const;
    // The button with that tag anywhere under this dialog, or nullptr.
    Button* findButton(int tag) const;

    // The topmost dialog on parent (highest tag from firstTag up), or nullptr.
    static ModalLayer* topmostOn(const eng::Node* parent, int firstTag);

    static constexpr int kBoardTag = 98;
    static constexpr int kDimTag = 99;

    // A dialog that shows the player's coins keeps the count under this tag
    // on its board, left end just right of a coin drawn there.
    static constexpr int kCoinCountTag = 35;
    // What was just bought or credited, flying on the board (flyOnto).
    static constexpr int kBoughtFlightTag = 37;
    bool showsCoins() const;
    // The highest open dialog on parent, from firstTag up, that shows the
    // coins; nullptr when none does (the screen's own display is the place).
    static ModalLayer* coinsShownOn(const eng::Node* parent, int firstTag);

protected:
    ModalLayer() = default;

    // Run once the slide-off has ended, just before the removal; the
    // parent is still there.
    virtual void onClosed() {}

    // The dimming colour layer (tag kDimTag) and the board picture centred
    // on the visible rectangle at (0.5, fy). A missing picture is logged and
    // replaced by an empty node of `fallback` size, so that the dialog
    // still works.
    eng::Sprite* addBoard(const std::string& file, float fy = 0.5f, eng::Size fallback = eng::Size(420, 480));
    // A button of that frame at (fx, fy) of the parent's size; its press
    // runs `press` with the button. nullptr (logged) when the frame is unknown.
    Button* addButton(eng::Node* parent, const std::string& frame, int tag, float fx, float fy,
                      std::function<void(Button*)> press);
    // The notice picture drops from above the screen to its middle in 0.2 s,
    // stays 0.5 s and leaves upwards in 0.2 s (sine ease-in); `gone` runs
    // once it has left, unless the dialog went first.
    void dropNotice(const char* picture, const std::function<void()>& gone = {});
    // A tag pinned on the lower right corner of a button that says what a
    // press spends ("lifeCost.png": a life, "fiveCost.png": 20 coins), as
    // the button's child kCostBadgeTag. nullptr when the frame is unknown.
    static eng::Sprite* pinCostBadge(Button* button, const std::string& frame);
    // A row of buttons as addButton places them, in that order, all
    // pressing into `press`; an unknown frame is logged and left out.
    void addButtons(eng::Node* parent, const std::vector<DialogButton>& buttons,
                    const std::function<void(Button*)>& press);
    // A number in digit pictures of that code centred at (fx, fy) of the
    // parent's size, above the board's pictures.
    Language* addNumber(eng::Node* parent, int number, const std::string& code, float fx, float fy,
                        int tag = -1);
    // A count in "E" digit pictures starting at (fx, fy) of the parent's
    // size (left end there, middle height), above the board's pictures.
    Language* addCount(eng::Node* parent, int number, float fx, float fy, int tag);
    // Shows `number` in the count of that tag on the board; none there does nothing.
    void showCount(int tag, int number);
    // "coinUpdate": the coin count shows the profile's coins; the credited
    // coins fly onto it unless a dialog above this one shows them (one sign
    // for one credit, where the player looks).
    void showCoinsCredited();
    // `frame` flies from the middle of the screen onto the board at `to`
    // (board space), as child kBoughtFlightTag of the board.
    void flyOnto(const char* frame, const eng::Vec2& to);
    // The same onto the button of that tag (the one the purchase opens).
    void flyOntoButton(const char* frame, int tag);
    // A sprite-frame picture at (fx, fy) of the parent's size.
    eng::Sprite* addPicture(eng::Node* parent, const std::string& frame, float fx, float fy, int z = 0);
    // A file picture at (fx, fy) of the parent's size.
    eng::Sprite* addFilePicture(eng::Node* parent, const std::string& file, float fx, float fy);

    // Asks for the entrance: once on screen the layer drops from above
    // into the place it was given, with the cue.
    void enterFromTop() { enterPending_ = true; }

public:
    // Toggles the dialog `make` creates one step above this one on this
    // dialog's parent (tag + 1, z + 1): when a dialog of the same class
    // already sits there it is closed and nullptr is returned.
    template <class T>
    T* toggleAbove(const std::function<T*()>& make) {
        return dynamic_cast<T*>(toggleAt(
            getParent(), getTag() + 1, getLocalZOrder() + 1,
            [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; },
            [&make]() -> ModalLayer* { return make(); }));
    }

    // The same on any parent, tag and z.
    static ModalLayer* toggleAt(eng::Node* parent, int tag, int z,
                                const std::function<bool(eng::Node*)>& sameKind,
                                const std::function<ModalLayer*()>& make);
    // Closes itself the default way: slide up off the screen.
    virtual void close();

private:
    bool closing_ = false;
    bool enterPending_ = false;
};

// The open/close cue when sound is on.
void playLayerCue();
