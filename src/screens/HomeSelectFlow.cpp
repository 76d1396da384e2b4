// The map after a level: the one-time gift offers, the marker's walk to the
// next level and the next level's entry dialog; and the lives countdown.
#include <cstdlib>

#include "profile/OverallSituation.h"
#include "screens/Button.h"
#include "screens/HomeSelect.h"
#include "screens/Language.h"
#include "screens/ScreenSupport.h"

void HomeSelect::startEndOfLevelFlow() {
    OverallSituation* profile = OverallSituation::getInstance();
    if (!profile->getGoNext()) return;
    profile->setGoNext(false);
    // The one-time gift offers after levels 5, 6 and 9 open here once the
    // gift dialog exists; until then the flow goes straight on.
    nextStartSef();
}

void HomeSelect::nextStartSef() {
    OverallSituation* profile = OverallSituation::getInstance();
    if (!profile->getBoardGo()) {
        fun();
        return;
    }
    const int n = std::atoi(profileText("CURRENTFORPAGE").c_str()) + 1;
    setProfileText("CURRENTFORPAGE", itostring(n));
    scrollToLevel(n);
    if (marker_) {
        marker_->stopAllActions();
        marker_->runAction(eng::Sequence::create(eng::MoveTo::create(2.0f, markerPosition(n)),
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
    screens::playCue(screens::sound_GoUnlock);
    OverallSituation* profile = OverallSituation::getInstance();
    profile->setIsGoSef(false);
    if (Button* b = getLevelButton(std::atoi(profileText("CURRENTFORPAGE").c_str()))) menuSelectCallback(b);
}

void HomeSelect::setTime() {
    OverallSituation* profile = OverallSituation::getInstance();
    if (profile->getcurBlood() >= profile->getblood()) {
        showLivesFull();
        return;
    }
    // The countdown runs once the lives clock is wired in; until then the
    // label shows a whole period.
    if (Language* lives = getLivesLabel()) lives->setTextForPicture28(profile->getcurBlood(), "L", false);
}

void HomeSelect::secondMove(float) {}
