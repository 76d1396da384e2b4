/*
 * Plays the title screen as a chain in which each step starts the next. The layer stays empty
 * until its entering transition has finished, then the title and the fruits move in; a landing
 * fruit starts the loading bar, a 0.1 s timer fills it, and the full bar is swapped for the start
 * button, which replaces the scene with HomeSelect. The bar runs on its own clock and does not
 * measure any loading.
 */
#include "screens/HomePage.h"

#include "board/Button.h"
#include "board/ScreenSupport.h"
#include "screens/HomeSelect.h"

namespace {

constexpr char kBackground[] = "gamescene/homePage.png";
constexpr char kTitle[] = "gamescene/Homebg6.png";

// Three legs of 1.5 s, the last one back to scale 1, so that a repeat begins where the round
// before ended.
eng::ActionInterval* breathe(float sx1, float sy1, float sx2, float sy2) {
    return eng::Sequence::create(eng::ScaleTo::create(1.5f, sx1, sy1), eng::ScaleTo::create(1.5f, sx2, sy2),
                                 eng::ScaleTo::create(1.5f, 1.0f));
}

// The two moves are relative and cancel out, so it can start from any place and repeat without
// drifting. sway() does the same on a diagonal.
eng::ActionInterval* bob() {
    return eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 5)),
                                 eng::MoveBy::create(0.5f, eng::Vec2(0, -5)));
}

eng::ActionInterval* sway() {
    return eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(5, -5)),
                                 eng::MoveBy::create(0.5f, eng::Vec2(-5, 5)));
}

}  // namespace

eng::Scene* HomePage::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be created, the scene is still returned, but empty.
    if (HomePage* layer = create()) scene->addChild(layer);
    return scene;
}

HomePage* HomePage::create() {
    return eng::createAndInit(new HomePage());
}

bool HomePage::init() {
    return eng::Layer::init();
}

// Has to match the files that onEnterTransitionDidFinish loads through screenPicture; a picture
// added only there is not decoded ahead.
std::vector<std::string> HomePage::pictures() {
    return {kBackground,
            kTitle,
            "gamescene/Homebg5.png",
            "gamescene/Homebg4.png",
            "gamescene/Homebg3.png",
            "gamescene/Homebg2.png",
            "gamescene/Homebg1.png"};
}

void HomePage::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // The engine calls this again whenever the layer re-enters, and a second pass would add
    // everything twice.
    if (built_) return;
    built_ = true;
    const eng::Size v = screens::visibleSize();
    const float w = v.width, h = v.height;
    // startLoadingBar and showStartButton repeat these fractions for the bar and the button, so
    // all three must change together.
    const eng::Vec2 bar(0.5f * w, 0.15f * h);

    // The map decodes while the bar fills, so that Start does not wait for it.
    eng::TextureCache::getInstance()->prefetch(HomeSelect::pictures());
    if (eng::Sprite* bg = screens::screenPicture(kBackground)) {
        bg->setAnchorPoint(eng::Vec2(0, 0));
        bg->setPosition(0, 0);
        addChild(bg);
    }
    if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("LodingProgress2.png")) {
        frame->setPosition(bar);
        addChild(frame, 1, kFrameTag);
    }
    if (eng::Sprite* caption = eng::Sprite::createWithSpriteFrameName("Loadingwenzi.png")) {
        caption->setPosition(bar);
        addChild(caption, 3, kCaptionTag);
    }
    if (eng::Sprite* title = screens::screenPicture(kTitle)) {
        title->setPosition(0.5f * w, h + 0.5f * title->getContentSize().height);
        addChild(title);
        // The endless bob begins only once the drop has ended, so the two moves never run on the
        // title together.
        title->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.5f, eng::Vec2(0.5f * w, 0.85f * h)),
            eng::CallFuncN::create([](eng::Node* n) { n->runAction(eng::RepeatForever::create(bob())); })));
    }

    // The fruits grow out of the bar to their places, then move for ever.
    struct Piece {
        const char* file;
        float x, y;
        int z;
        int motion;  // 0 breathe, 1 sway, 2 bob
        // Set on two pieces, so the bar still starts if one of their pictures is missing. Both
        // land after 0.5 s, and the later call just restarts the bar from 0.
        bool startsBar;
    };
    const Piece pieces[] = {
        {"gamescene/Homebg5.png", 0.5f, 0.5f, 2, 0, false},
        {"gamescene/Homebg4.png", 0.75f, 0.4f, 0, 1, true},
        {"gamescene/Homebg3.png", 0.25f, 0.4f, 0, 2, false},
        {"gamescene/Homebg2.png", 0.69f, 0.63f, 0, 2, false},
        {"gamescene/Homebg1.png", 0.28f, 0.62f, 0, 1, true},
    };
    for (const Piece& p : pieces) {
        eng::Sprite* s = screens::screenPicture(p.file);
        if (!s) continue;
        s->setPosition(bar);
        s->setScale(0.1f);
        addChild(s, p.z);
        // Copied out because p and pieces are gone by the time the callback runs, 0.5 s later.
        const int motion = p.motion;
        const bool startsBar = p.startsBar;
        s->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.5f, eng::Vec2(p.x * w, p.y * h)),
                               eng::ScaleTo::create(0.5f, 1.0f)),
            eng::CallFuncN::create([this, motion, startsBar](eng::Node* n) {
                eng::ActionInterval* forever = motion == 0   ? breathe(1.01f, 0.98f, 0.98f, 1.02f)
                                               : motion == 1 ? sway()
                                                             : bob();
                n->runAction(eng::RepeatForever::create(forever));
                if (startsBar) startLoadingBar(n);
            })));
    }
}

void HomePage::startLoadingBar(eng::Node*) {
    const eng::Size v = screens::visibleSize();
    // A second call finds the bar under its tag and reuses it, so there is one bar at a time.
    if (!getChildByTag(kBarTag)) {
        eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("LodingProgress1.png");
        if (!fill) return;
        eng::ProgressTimer* timer = eng::ProgressTimer::create(fill);
        timer->setType(eng::ProgressTimer::Type::BAR);
        // The midpoint at the left edge and a change rate along x only make the bar grow from left
        // to right at full height.
        timer->setMidpoint(eng::Vec2(0, 0));
        timer->setBarChangeRate(eng::Vec2(1, 0));
        timer->setPosition(0.5f * v.width, 0.15f * v.height);
        // Between the frame at 1 and the caption at 3.
        addChild(timer, 2, kBarTag);
    }
    auto* timer = static_cast<eng::ProgressTimer*>(getChildByTag(kBarTag));
    // A ProgressTo still running from an earlier start would go on to overwrite the 0 set below.
    timer->stopAllActions();
    progress_ = 0;
    timer->setPercentage(0);
    schedule(&HomePage::stepLoadingBar, 0.1f);
}

// progress_ is the target and the bar glides to it in the 0.1 s until the next call. At 4 a step
// the 25th call sets 100, and the 26th finds it there and swaps the bar for the button, so the
// last glide has time to show.
void HomePage::stepLoadingBar(float) {
    auto* timer = static_cast<eng::ProgressTimer*>(getChildByTag(kBarTag));
    if (!timer) return;
    if (progress_ >= 100) {
        unschedule(&HomePage::stepLoadingBar);
        removeChildByTag(kBarTag);
        removeChildByTag(kFrameTag);
        removeChildByTag(kCaptionTag);
        showStartButton();
        return;
    }
    progress_ += 4;
    timer->runAction(eng::ProgressTo::create(0.1f, progress_));
}

void HomePage::showStartButton() {
    Button* start = Button::createWithSpriteFrame("homeStart.png");
    if (!start) return;
    const eng::Size v = screens::visibleSize();
    start->setPosition(0.5f * v.width, 0.15f * v.height);
    start->setCallback([this](Button* b) { BtnSelectCallback(b); });
    addChild(start, 3, kStartTag);
    start->runAction(eng::RepeatForever::create(breathe(1.01f, 0.96f, 0.96f, 1.02f)));
}

void HomePage::BtnSelectCallback(Button*) {
    eng::TextureCache::getInstance()->removeUnusedTextures();
    eng::Director::getInstance()->replaceScene(HomeSelect::createScene());
}
