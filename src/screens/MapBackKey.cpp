// The back key on the map: it closes the topmost dialog the way that
// dialog's own close does (so the entry dialog gives back its props and a
// gift offer of the end-of-level flow goes on), or toggles the exit prompt
// when no dialog is open. It never opens a dialog over another one.
#include "board/ModalLayer.h"
#include "board/ScreenSupport.h"
#include "screens/AboutLayer.h"
#include "screens/CenterGame.h"
#include "screens/GameOutLayer.h"
#include "screens/HomeSelect.h"
#include "screens/SettingLayer.h"

namespace {

// Runs f on `d` as the dialog kind it is; false when it is none of the
// kinds the map opens.
template <class F>
bool asDialog(eng::Node* d, F f) {
    if (auto* m = dynamic_cast<ModalLayer*>(d)) return f(m), true;
    if (auto* s = dynamic_cast<SettingLayer*>(d)) return f(s), true;
    if (auto* e = dynamic_cast<CenterGame*>(d)) return f(e), true;
    if (auto* a = dynamic_cast<AboutLayer*>(d)) return f(a), true;
    if (auto* o = dynamic_cast<GameOutLayer*>(d)) return f(o), true;
    return false;
}

}  // namespace

void HomeSelect::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::KEY_BACK) return;
    // Dialogs opened from dialogs sit at the slot's tag + 1, + 2, ...
    eng::Node* top = nullptr;
    bool anyLeaving = false;
    for (eng::Node* child : getChildren()) {
        bool leaving = false;
        if (child->getTag() < screens::kDialogTag ||
            !asDialog(child, [&leaving](auto* d) { leaving = d->isClosing(); }))
            continue;
        if (leaving)
            anyLeaving = true;
        else if (!top || child->getTag() > top->getTag())
            top = child;
    }
    if (top) {
        asDialog(top, [](auto* d) { d->close(); });
        return;
    }
    // A prompt opened now would share the slot with the dialog leaving it.
    if (anyLeaving) return;
    openDialog(GameOutLayer::createLayer());
}
