// The map after a level: the one-time gift offers, the marker's walk to the
// next level and the next level's entry dialog; and the lives countdown.
#include <cstdlib>

#include "board/Button.h"
#include "board/Cues.h"
#include "board/Language.h"
#include "board/ScreenSupport.h"
#include "profile/OverallSituation.h"
#include "screens/HomeSelect.h"
#include "screens/giftLayer.h"

// Runs at most once per request: the go-next flag is cleared before anything opens, so a second
// call returns at once.
void HomeSelect::startEndOfLevelFlow() {
    OverallSituation* profile = OverallSituation::getInstance();
    if (!profile->getGoNext()) return;
    profile->setGoNext(false);
    // Once each: the free gift before level 6, the gift pack before level 7,
    // the new-player pack before level 10. The flow goes on when it closes.
    const struct {
        int level;
        const char* element;
        int kind;
    } offers[] = {{6, "HAVEOUT", giftLayer::kFreeGift},
                  {7, "SMALLGIFT", giftLayer::kGiftPack},
                  {10, "NEWGIFTPALYER", giftLayer::kNewPlayerPack}};
    const int n = profile->getNextLevel();
    for (const auto& o : offers) {
        // Only the exact text "false" makes an offer due. With next level 7 and SMALLGIFT "false",
        // the gift pack opens; once it reads "true", level 7 falls through to nextStartSef.
        if (n != o.level || profileText(o.element) != "false") continue;
        // Marked before the offer opens, so the flow that resumes on closing doesn't find the same
        // offer due again.
        setProfileText(o.element, "true");
        openGiftOffer(o.kind);
        return;
    }
    nextStartSef();
}

// Either opens the next level's dialog at once through fun, or walks the marker there and leaves
// the dialog to fun_board. Each walk advances CURRENTFORPAGE by one, so call it once per finished
// level.
void HomeSelect::nextStartSef() {
    OverallSituation* profile = OverallSituation::getInstance();
    if (!profile->getBoardGo()) {
        fun();
        return;
    }
    // Text "7" gives 8; text without a leading number counts as 0 and gives 1.
    const int n = std::atoi(profileText("CURRENTFORPAGE").c_str()) + 1;
    // Stored before the walk starts, because fun_board reads the level back from the profile when
    // the marker arrives.
    setProfileText("CURRENTFORPAGE", itostring(n));
    scrollToLevel(n);
    if (marker_) {
        // An action still running on the marker would compete with the move for its position.
        marker_->stopAllActions();
        marker_->runAction(
            eng::Sequence::create(eng::MoveTo::create(2.0f, markerPosition(n)),
                                  eng::CallFuncN::create([this](eng::Node* m) { fun_board(m); })));
    }
    if (Button* b = getLevelButton(n)) {
        if (eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist")) {
            ring->setAutoRemoveOnFinish(true);
            ring->setPosition(b->getPosition());
            content_->addChild(ring, 10);
        }
    }
}

void HomeSelect::fun() {
    OverallSituation* profile = OverallSituation::getInstance();
    profile->setIsGoSef(false);
    const int n = profile->getNextLevel();
    scrollToLevel(n);
    if (Button* b = getLevelButton(n)) menuSelectCallback(b);
}

void HomeSelect::fun_board(eng::Node*) {
    cues::play(cues::kGoUnlock);
    OverallSituation* profile = OverallSituation::getInstance();
    profile->setIsGoSef(false);
    if (Button* b = getLevelButton(std::atoi(profileText("CURRENTFORPAGE").c_str()))) menuSelectCallback(b);
}

void HomeSelect::setTime() {
    showLives(OverallSituation::getInstance()->settleMapLives());
}

// The label's own text is the countdown's state: each tick passes it to the profile and showLives
// writes the result back.
void HomeSelect::secondMove(float) {
    Language* countdown = getCountdownLabel();
    if (!countdown) {
        unschedule(&HomeSelect::secondMove);
        return;
    }
    showLives(OverallSituation::getInstance()->countdownTick(countdown->getText()));
}

void HomeSelect::showLives(const lives::MapLives& m) {
    // Comes before the full check, so the notice also follows the life that fills the count.
    followNextLifeNotice(m);
    if (m.full) {
        showLivesFull();
        return;
    }
    if (Language* label = getLivesLabel()) label->setTextForPicture28(m.lives, "L", false);
    Language* countdown = getCountdownLabel();
    if (countdown && countdown->getText() != m.countdown)
        countdown->setTextForPictureString(m.countdown, "C", false);
    // Ticks come back through here every second, so the timer is scheduled only when it isn't
    // already running.
    if (m.running && !isScheduled(&HomeSelect::secondMove))
        schedule(&HomeSelect::secondMove, 1.0f);
    else if (!m.running)
        unschedule(&HomeSelect::secondMove);
}
