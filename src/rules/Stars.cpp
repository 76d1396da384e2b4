// The score bar on the top bar, its three star markers and their bursts.
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Tags.h"
#include "rules/StarThresholds.h"

// The thresholds are read before the early return, so a repeated call still refreshes them, while
// the back picture found by its tag keeps a second bar from being built.
void GameScene::addScoreBar() {
    const StarThresholds t = starThresholdsFor(levelNumber);
    starScore1 = t.one;
    starScore2 = t.two;
    starScore3 = t.three;
    eng::Node* bar = topBar();
    if (!bar || bar->getChildByTag(tags::kBarBack)) return;
    const eng::Size s = bar->getContentSize();
    const eng::Vec2 at(s.width * 0.15f, s.height * 0.4f);
    if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("Progress2.png")) {
        back->setAnchorPoint(eng::Vec2(0, 0.5f));
        back->setPosition(at);
        bar->addChild(back, 0, tags::kBarBack);
    }
    float fillWidth = 0;
    if (eng::Sprite* fillSprite = eng::Sprite::createWithSpriteFrameName("Progress1.png")) {
        eng::ProgressTimer* fill = eng::ProgressTimer::create(fillSprite);
        fill->setType(eng::ProgressTimer::Type::BAR);
        fill->setMidpoint(eng::Vec2(0, 0));
        // A midpoint at x 0 with change along x only makes the bar fill from left to right at full
        // height.
        fill->setBarChangeRate(eng::Vec2(1, 0));
        fill->setPercentage(0);
        fill->setAnchorPoint(eng::Vec2(0, 0.5f));
        fill->setPosition(at);
        bar->addChild(fill, 1, tags::kBarFill);
        fillWidth = fillSprite->getContentSize().width;
    }
    const int thresholds[3] = {starScore1, starScore2, starScore3};
    for (int k = 0; k < 3; ++k) {
        eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName("Star2.png");
        if (!marker) continue;
        // A level without thresholds puts its markers at the bar's start.
        const float ratio = starScore3 > 0 ? float(thresholds[k]) / float(starScore3) : 0.0f;
        // Thresholds of 1000, 2000 and 4000 put the markers at 0.25, 0.5 and 1 of the fill's
        // width. If the fill picture is missing the width is 0 and they all stand at the start.
        marker->setPosition(at.x + ratio * fillWidth, at.y);
        bar->addChild(marker, 3, tags::kStarMarkers[k]);
    }
}

// Brings the bar and stars up to the current score. It can be called again and again: barFilled
// and starShown keep the final fill and each star from being repeated.
void GameScene::updatePropAndStar() {
    eng::Node* bar = topBar();
    if (!bar) return;
    if (auto* fill = dynamic_cast<eng::ProgressTimer*>(bar->getChildByTag(tags::kBarFill))) {
        // A score of 3000 against a third threshold of 4000 fills the bar to 75 percent. Past the
        // threshold the bar goes to 100 once and stays there.
        if (starScore3 > 0 && starScore3 >= score) {
            fill->runAction(eng::ProgressTo::create(0.1f, float(score) / float(starScore3) * 100.0f));
        } else if (!barFilled) {
            barFilled = true;
            fill->runAction(eng::ProgressTo::create(0.1f, 100.0f));
        }
    }
    const int thresholds[3] = {starScore1, starScore2, starScore3};
    for (int k = 0; k < 3; ++k) {
        // The loop does not stop at the first new star, so one big move can light several, and
        // starCount ends at the last one lit.
        if (starShown[k] || score < thresholds[k]) continue;
        auto* marker = dynamic_cast<eng::Sprite*>(bar->getChildByTag(tags::kStarMarkers[k]));
        if (marker) marker->setSpriteFrame("Star1.png");
        starCount = k + 1;
        // The star counts as shown even when its burst cannot play (the
        // particle file is missing), or it would light again every move.
        starShown[k] = true;
        if (!marker || bar->getChildByTag(tags::kStarBursts[k])) continue;
        if (eng::ParticleSystem* burst = eng::ParticleSystem::create("ExplodingRing.plist")) {
            burst->setAutoRemoveOnFinish(true);
            // Marker and burst are both children of the bar, so the position carries over
            // unchanged.
            burst->setPosition(marker->getPosition());
            bar->addChild(burst, 10, tags::kStarBursts[k]);
        }
    }
}
