// Prop tutorials (levels 10, 15, 20 and 25): the veil opens over the taught
// prop's button, the prop's picture shows off and two of the prop are given;
// the button's press opens the veil over the board; the prop's use ends the
// tutorial (delLeadForSef, after its move or at once for the wand).
//
// Until leadPropDone the bar ignores every press, so the gift is in the
// stock before the first press can open the shop.
#include "board/Button.h"
#include "board/GameScene.h"
#include "board/TutorialPlan.h"
#include "platform/Log.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"
#include "rules/RulesState.h"
#include "rules/TutorialVeil.h"

namespace {

constexpr int kShowOffTag = 3;  // the prop's picture on the tutorial layer
constexpr int kGift = 2;
constexpr float kBoxOverTheBar = 0.3f;

// How many of the taught prop this start of the lesson gives. The two of the
// gift come once per lesson, remembered in the profile element "LEADGIFT" +
// level ("true" once given; profiles from before it have none: not given).
// A lesson started again before it was followed gives nothing more, except
// one prop when the stock is empty: without it the taught press would open
// the shop and leave the lesson with no way on.
int lessonGift(int level, int prop) {
    TiXmlElement* root = OverallSituation::getInstance()->getXML();
    if (!root) return kGift;
    const std::string name = "LEADGIFT" + std::to_string(level);
    TiXmlElement* flag = root->FirstChildElement(name.c_str());
    const char* text = flag ? flag->GetText() : nullptr;
    if (text && std::string(text) == "true") return getNumFromPropType(prop) > 0 ? 0 : 1;
    if (!flag) flag = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(name.c_str())));
    flag->Clear();
    flag->LinkEndChild(new TiXmlText("true"));
    return kGift;
}

// The button's centre on the level layer; the screen's centre without a bar.
eng::Vec2 buttonCentre(GameScene* g, int tag) {
    Button* b = props::barButton(g, tag);
    if (!b) return eng::Vec2(VisibleRect::getVisibleRect().size.width * 0.5f, 60);
    const eng::Size s = b->getContentSize();
    return g->convertToNodeSpace(b->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f)));
}

// The hand taps at a point: its fingertip bobs down onto it and back.
void handAt(GameScene* g, eng::Vec2 at) {
    lead::showHand(g, at + eng::Vec2(0, 16), eng::Vec2(0, -16));
}

}  // namespace

void GameScene::addLead10152025() {
    const lead::PropLesson* lesson = lead::propLesson(levelNumber);
    if (!lesson) return;
    leadPropDone = false;
    rulesState().leadIntroShowing = true;
    const eng::Vec2 button = buttonCentre(this, lesson->button);
    // The box stands above the prop bar, whose button the player must see.
    eng::Node* layer = lead::showVeil(this, {button}, "LeadClip.png", lesson->text1, kBoxOverTheBar);
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(lesson->barPicture);
    if (!picture) {
        eng::log("tutorial: no \"%s\"; the prop is given at once", lesson->barPicture.c_str());
        leadfor10_2(nullptr);
        return;
    }
    const eng::Size vs = VisibleRect::getVisibleRect().size;
    picture->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    picture->setScale(0.1f);
    layer->addChild(picture, 3, kShowOffTag);
    picture->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                             eng::CallFuncN::create([this](eng::Node* n) { leadfor10(n); })));
}

// The prop's picture grows in the middle of the screen, then flies onto its button.
void GameScene::leadfor10(eng::Node* picture) {
    const lead::PropLesson* lesson = lead::propLesson(levelNumber);
    if (!picture || !lesson) return;
    const eng::Vec2 button = buttonCentre(this, lesson->button);
    picture->runAction(eng::Sequence::create(
        eng::EaseSineOut::create(eng::ScaleTo::create(0.4f, 1.6f)), eng::DelayTime::create(0.8f),
        eng::Spawn::create(eng::MoveTo::create(0.5f, button), eng::ScaleTo::create(0.5f, 1.0f)),
        eng::CallFuncN::create([this](eng::Node* n) { leadfor10_2(n); })));
}

void GameScene::leadfor10_2(eng::Node* picture) {
    if (picture) picture->removeFromParent();
    const lead::PropLesson* lesson = lead::propLesson(levelNumber);
    if (!lesson) return;
    lead::setText(this, lesson->text2);
    selectedPropTag = lesson->button;
    purPropFive = lesson->prop;
    for (int i = lessonGift(levelNumber, lesson->prop); i > 0; --i) updateTataClick(lesson->prop, true);
    handAt(this, buttonCentre(this, lesson->button));
    leadPropDone = true;
    rulesState().leadIntroShowing = false;
}

void GameScene::changeLead10152025() {
    const lead::PropLesson* lesson = lead::propLesson(levelNumber);
    if (!lesson) return;
    std::vector<eng::Vec2> cells;
    for (int r = 0; r < maxRow; ++r)
        for (int c = 0; c < maxCol; ++c)
            if (isPlayableCell(r, c)) cells.push_back(lead::cellCentre(this, {r, c}));
    lead::showVeil(this, cells, "Lattice.png", lesson->text3);
    handAt(this, lead::cellCentre(this, {maxRow / 2, maxCol / 2}));
    leadActive = false;
    leadStepActive = true;
}
