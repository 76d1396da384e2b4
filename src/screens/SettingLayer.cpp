/*
 * Builds the settings panel off the left edge, slides it in, and writes each switch straight to
 * the profile as it is pressed. Pressing a button leads to one callback that tells them apart by
 * tag; a touch outside the panel leads to close(), which slides it out and then removes the layer.
 * The about page and the exit prompt are opened on the layer's parent, not inside this layer.
 */
#include "screens/SettingLayer.h"

#include "board/Button.h"
#include "board/Cues.h"
#include "board/ScreenSupport.h"
#include "profile/OverallSituation.h"
#include "screens/AboutLayer.h"
#include "screens/GameOutLayer.h"
#include "screens/SceneFlow.h"

SettingLayer* SettingLayer::createLayer() {
    return eng::createAndInit(new SettingLayer());
}

bool SettingLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* panel = screens::screenPicture("gamescene/settingBg.png");
    if (!panel) return false;
    const eng::Size v = screens::visibleSize();
    const eng::Size p = panel->getContentSize();
    const float bw = p.width, bh = p.height;
    // The panel is placed by its centre, so half a width left of zero hides it exactly: a panel
    // 400 wide starts with its centre at -200 and comes to rest at 200, its left edge on the
    // screen's.
    panel->setPosition(-0.5f * bw, 0.5f * v.height);
    addChild(panel, 0, kPanelTag);
    panel->runAction(eng::MoveTo::create(kSlideTime, eng::Vec2(0.5f * bw, 0.5f * v.height)));
    // This is where the panel will rest, not where it is now, so a touch during the slide in is
    // judged against the final place.
    panelRect_ = eng::Rect(0, 0.5f * v.height - 0.5f * bh, bw, bh);

    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("levelFuit.png", 29);
    if (!batch) return false;
    panel->addChild(batch, 1, kBatchTag);
    OverallSituation* profile = OverallSituation::getInstance();
    const struct {
        const char* picture;
        float y;
        int tag;
    } buttons[] = {
        {profile->getmusicOn() ? "set_music.png" : "set_music_close.png", 0.8f, kMusicTag},
        {profile->getsoundOn() ? "set_voice.png" : "set_voice_close.png", 0.6f, kSoundTag},
        {"set_about.png", 0.4f, kAboutTag},
        {"set_out.png", 0.2f, kExitTag},
    };
    for (const auto& b : buttons) {
        Button* button = Button::createWithSpriteFrame(b.picture);
        // A button that cannot be made is left out and the others still work.
        if (!button) continue;
        button->setPosition(0.5f * bw, b.y * bh);
        button->setCallback([this](Button* pressed) { menuSelectCallback(pressed); });
        batch->addChild(button, 0, b.tag);
    }

    auto* touches = eng::EventListenerTouchOneByOne::create();
    // Every touch this layer gets is claimed, inside the panel or out, so that the map beneath
    // does not react to it as well.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onTouchBegan(t); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

bool SettingLayer::onTouchBegan(eng::Touch* touch) {
    if (!panelRect_.containsPoint(touch->getLocation())) close();
    return true;
}

void SettingLayer::close() {
    // The slide out takes half a second, in which another touch or the back key can call this
    // again; the flag keeps a second slide and a second removal from starting.
    if (closing_) return;
    closing_ = true;
    eng::Node* panel = getChildByTag(kPanelTag);
    if (!panel) {
        removeFromParent();
        return;
    }
    const float bw = panel->getContentSize().width;
    panel->runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(
                                               kSlideTime, eng::Vec2(-0.5f * bw, panel->getPosition().y))),
                                           eng::CallFunc::create([this] {
                                               cues::play(cues::kLayerOpenClose);
                                               // Removal comes last because it may destroy this
                                               // layer, and nothing may use it afterwards.
                                               removeFromParent();
                                           })));
}

void SettingLayer::menuSelectCallback(Button* button) {
    OverallSituation* profile = OverallSituation::getInstance();
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    switch (button->getTag()) {
        case kMusicTag:
            if (profile->getmusicOn()) {
                button->setSpriteFrame("set_music_close.png");
                audio->stopBackgroundMusic();
                profile->setmusicOn(false);
            } else {
                button->setSpriteFrame("set_music.png");
                // The flag must be on before playMapMusic() below, which returns at once while the
                // profile says music is off.
                profile->setmusicOn(true);
                // A stopped track cannot be resumed: start the map's again.
                audio->resumeBackgroundMusic();
                if (!audio->isBackgroundMusicPlaying()) playMapMusic();
            }
            break;
        case kSoundTag:
            if (profile->getsoundOn()) {
                button->setSpriteFrame("set_voice_close.png");
                audio->stopAllEffects();
                profile->setsoundOn(false);
            } else {
                button->setSpriteFrame("set_voice.png");
                audio->resumeAllEffects();
                profile->setsoundOn(true);
            }
            break;
        case kAboutTag:
            // The new dialog becomes a sibling one step higher in both drawing order and tag. The
            // map's back key relies on the higher tag to find the topmost dialog, so it closes
            // this one before the settings. The about page and the exit prompt use the same slot.
            if (eng::Node* parent = getParent())
                screens::toggleDialog<AboutLayer>(parent, getLocalZOrder() + 1, getTag() + 1,
                                                  [] { return AboutLayer::createLayer(); });
            break;
        case kExitTag:
            if (eng::Node* parent = getParent())
                screens::toggleDialog<GameOutLayer>(parent, getLocalZOrder() + 1, getTag() + 1,
                                                    [] { return GameOutLayer::createLayer(); });
            break;
        default:
            break;
    }
}
