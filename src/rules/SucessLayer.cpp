/*
 * Builds the win dialog and acts on its two buttons. init lays out the board, numbers and stars,
 * and each earned star runs a timed sequence that ends in gotoShow, which sets off a ring where it
 * landed. A button press arrives in BtnSelectCallback, which goes by the button's tag and leaves
 * through levelExits().
 */
#include "rules/SucessLayer.h"

#include "board/Button.h"
#include "rules/DialogSupport.h"
#include "rules/LevelExits.h"

namespace {

// Earned stars are the lit picture, the rest stay hollow.
constexpr const char* kStarWon = "Sucess_L.png";
constexpr const char* kStarMissed = "Sucess_H.png";
constexpr float kStarX[3] = {0.26f, 0.5f, 0.74f};
constexpr float kStarY[3] = {0.665f, 0.7f, 0.665f};

}  // namespace

SucessLayer* SucessLayer::createLayer(int score, int level, int stars) {
    return eng::createAndInit(new SucessLayer(), score, level, stars);
}

bool SucessLayer::init(int score, int level, int stars) {
    if (!ModalLayer::init()) return false;
    score_ = score;
    level_ = level;
    // Held to 0..3, the places on the board: 5 counts as 3 and -1 as 0.
    stars_ = stars < 0 ? 0 : (stars > 3 ? 3 : stars);
    levelExits().decodeMapAhead();
    eng::Sprite* board = addBoard("gamescene/Sucess_layer.png");
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addNumber(board, level, "D", 0.585f, 0.822f);
    for (int i = 0; i < 3; ++i) {
        // The hollow star goes under every place, so an earned one still shows something while its
        // lit picture waits at scale 0.
        addPicture(board, kStarMissed, kStarX[i], kStarY[i], 1);
        if (i >= stars_) continue;
        eng::Sprite* star = addPicture(board, kStarWon, kStarX[i], kStarY[i], 2);
        if (!star) continue;
        star->setTag(kStarTags[i]);
        star->setScale(0);
        // The stars come one after the other once the dialog has settled.
        star->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f + 0.35f * float(i)),
                                              eng::EaseSineOut::create(eng::ScaleTo::create(0.25f, 1.0f)),
                                              eng::CallFuncN::create([this](eng::Node* n) { gotoShow(n); })));
    }
    addNumber(board, score, "B", 0.5f, 0.43f);
    addButtons(board,
               {{"Sucess_again.png", kAgain, 0.275f, 0.14f}, {"Sucess_next.png", kNext, 0.725f, 0.14f}},
               press);
    enterFromTop();
    return true;
}

void SucessLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    // Presses are ignored once the dialog is closing, so a second tap cannot start another exit.
    if (!button || isClosing()) return;
    switch (button->getTag()) {
        case kAgain:
            levelExits().openLevel(level_);
            break;
        case kNext:
            levelExits().playMapMusic();
            // Comes before goToMap, so that the move to the next level is prepared when the map is
            // asked for.
            dialogs::prepareMoveOn(level_);
            levelExits().goToMap();
            break;
        default:
            break;
    }
}

void SucessLayer::gotoShow(eng::Node* star) {
    eng::ParticleSystem* ring = star ? eng::ParticleSystem::create("ExplodingRing.plist") : nullptr;
    if (!ring) return;
    ring->setPosition(star->getPosition());
    ring->setAutoRemoveOnFinish(true);
    // The ring joins the star's parent because the position is in the parent's coordinates; z 4
    // puts it above the lit star at 2.
    star->getParent()->addChild(ring, 4);
}

void SucessLayer::soundfor(eng::Node*) {
    playLayerCue();
}
