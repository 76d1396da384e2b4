// The goal shown twice: as the row of icons with remaining counts on the top
// bar, and in the start banner that drops in before play.
//
// Index
//   - shared row: goalRow, layIconRow, showTick
//   - head-up row: addCotionTopNum, updateContionData
//   - start banner: addContion
#include "rules/GoalRow.h"

#include "board/GameScene.h"
#include "board/Language.h"
#include "board/Tags.h"
#include "platform/VisibleRect.h"

namespace goals {

constexpr float kTargetScale = 0.7f;
constexpr float kBannerIconScale = 1.6f;

eng::Node* goalRow(const GameScene* s) {
    eng::Node* bar = s->topBar();
    return bar ? bar->getChildByTag(tags::kGoalRow) : nullptr;
}

void layIconRow(GameScene* s, eng::Node* row, bool tickDone) {
    float x = 0;
    for (int k = 0; k < kSlots; ++k) {
        if (s->goalCount[k] == kNoGoal) continue;
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(s->goalIcon[k]);
        if (!icon) {
            eng::log("goals: no icon \"%s\" for slot %d", s->goalIcon[k].c_str(), k + 1);
            continue;
        }
        icon->setAnchorPoint(eng::Vec2(0, 0.5f));
        icon->setPosition(x, 0);
        row->addChild(icon, 1, iconTag(k));
        const float w = icon->getContentSize().width;
        s->goalIconWidth = w;
        x += w + 6;
        if (k == 0 && s->goalIcon[0] == kScoreIcon) {
            // The target score stands beside its icon, in the larger digits.
            if (Language* target = Language::createWithSprite(s->goalCount[0], "Q")) {
                target->setAnchorPoint(eng::Vec2(0, 0.5f));
                target->setPosition(x + target->getWidth() * 0.5f, -2);
                // On the bar, smaller than the player's score below it: the
                // score is the bar's first number, the target its yardstick.
                if (!tickDone) target->setScale(kTargetScale);
                row->addChild(target, 1);
                x += target->getWidth();
            }
            continue;
        }
        Language* label = Language::createWithSprite(s->goalCount[k], "T");
        if (!label) continue;
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(w - label->getWidth() * 0.5f, label->getContentSize().height * 0.5f);
        icon->addChild(label, 1, k);
        if (tickDone && s->goalCount[k] == 0) showTick(label);
    }
    row->setPositionX(row->getPositionX() - x * 0.5f);
}

void showTick(Language* label) {
    if (!label || label->getright()) return;
    if (eng::SpriteFrame* tick = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(kTick)) {
        label->setSpriteFrame(tick);
    } else {
        eng::log("goals: no tick picture \"%s\"", kTick);
    }
    label->removeAllChildren();
    label->setPositionX(label->getPositionX() + 5);
    label->setright(true);
}

}  // namespace goals

using namespace goals;

void GameScene::addCotionTopNum() {
    eng::Node* bar = topBar();
    if (!bar || bar->getChildByTag(tags::kGoalRow)) return;
    eng::SpriteBatchNode* row = eng::SpriteBatchNode::create("fruit.png", 29);
    if (!row) {
        eng::log("level %d: no \"fruit.png\" for the goal row", levelNumber);
        return;
    }
    const eng::Size s = bar->getContentSize();
    row->setPosition(s.width * 0.5f, s.height * 0.73f);
    bar->addChild(row, 4, tags::kGoalRow);
    layIconRow(this, row, false);
    addScoreBar();
}

void GameScene::updateContionData() {
    eng::Node* row = goalRow(this);
    if (!row) return;
    for (int k = 0; k < kSlots; ++k) {
        if (k == 0 && goal == GoalKind::TargetScore) continue;
        eng::Node* icon = row->getChildByTag(iconTag(k));
        auto* label = icon ? dynamic_cast<Language*>(icon->getChildByTag(k)) : nullptr;
        if (!label || label->getright()) continue;
        if (goalCount[k] < 1) {
            showTick(label);
        } else if (label->getLastNum() != goalCount[k]) {
            label->setTextForPicture28(goalCount[k], "T", false);
            // A pulse begun over a running one would leave the icon shrunk.
            icon->stopActionByTag(tags::kPulseAction);
            icon->setScale(1.0f);
            eng::ScaleBy* shrink = eng::ScaleBy::create(0.1f, 0.95f);
            eng::Action* pulse = eng::Sequence::create(shrink, shrink->reverse());
            pulse->setTag(tags::kPulseAction);
            icon->runAction(pulse);
        }
    }
}

void GameScene::addContion() {
    if (getChildByTag(tags::kStartBanner)) return;
    const eng::Size vs = VisibleRect::getVisibleRect().size;
    const char* framePicture = "gamescene/Gamestart.png";
    eng::Sprite* banner = eng::Sprite::create(framePicture);
    if (!banner) {
        // The start of play hangs on the banner's animation: keep an empty one.
        eng::log("level %d: no start banner picture \"%s\"", levelNumber, framePicture);
        banner = eng::Sprite::create();
        banner->setContentSize(eng::Size(400, 200));
    }
    eng::TextureCache::getInstance()->removeTextureForKey(framePicture);
    const eng::Size fs = banner->getContentSize();
    banner->setPosition(vs.width * 0.5f, vs.height + fs.height * 0.5f);
    addChild(banner, 5, tags::kStartBanner);

    if (!startBannerPicture.empty()) {
        if (eng::Sprite* picture = eng::Sprite::create(startBannerPicture)) {
            picture->setPosition(fs.width * 0.5f, fs.height * 0.225f);
            banner->addChild(picture, 1);
            eng::TextureCache::getInstance()->removeTextureForKey(startBannerPicture);
        } else {
            eng::log("level %d: no goal picture \"%s\"", levelNumber, startBannerPicture.c_str());
        }
    }
    if (eng::SpriteBatchNode* row = eng::SpriteBatchNode::create("fruit.png", 29)) {
        row->setPosition(fs.width * 0.5f, fs.height * 0.495f);
        banner->addChild(row, 2);
        layIconRow(this, row, true);
        // The bar's icons are sized for the bar; the banner has room to show
        // them large. The row stays centred: its shift grows with its scale.
        const float shift = fs.width * 0.5f - row->getPositionX();
        row->setScale(kBannerIconScale);
        row->setPositionX(fs.width * 0.5f - shift * kBannerIconScale);
    }
}
