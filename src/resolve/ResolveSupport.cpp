/*
 * Plays the move loop's sounds behind the application's switch, judges rest from a piece's running
 * actions, and splits a matched set so that its specials go through speRecursion while clearSet
 * keeps the plain pieces.
 */
#include "resolve/ResolveSupport.h"

#include "screens/AppDelegate.h"

namespace resolve {

void playCue(const char* file) {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    if (app && !app->soundOn) return;
    eng::SimpleAudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool isIdle(const SpriteEx* piece) {
    std::size_t n = piece->getNumberOfRunningActions();
    if (n == 0) return true;
    bool bounce = piece->getActionByTag(100) != nullptr;
    bool shimmer = piece->getActionByTag(200) != nullptr;
    if (n == 1) return bounce || shimmer;
    // Two actions count as idle only when they are exactly the bounce and the shimmer; a bounce
    // running beside a move is still busy.
    return n == 2 && bounce && shimmer;
}

void chainSpecialsClearRest(GameScene* s, const std::set<ARRANGE_FOR>& cells) {
    std::set<ARRANGE_FOR> chain;
    for (const ARRANGE_FOR& e : cells) {
        if (!e.piece) continue;
        if ((isSpecialKind(s, e.piece->getType()) && !e.piece->getvisit()) || e.piece->getishavSpe()) {
            e.piece->setvisit(true);
            chain.insert(e);
        } else {
            s->clearSet.insert(e);
        }
    }
    s->speRecursion(chain);
}

}  // namespace resolve
