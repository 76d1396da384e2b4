// Stand-ins for the level rules, so the board and the move loop run before the
// rules land. Each does the least the session needs and nothing the player
// would see; replace them one by one with the real rules.
//
// Index
//   - goals: addContion, acrrodingLevelContional
//   - start of play, tutorials, props: gotoStart, addLeadForSef_init,
//     delLeadForSef, addUiLayerBottom, updateDataForCoin_Sucess
#include <cstdlib>
#include <cstring>

#include "board/GameScene.h"

namespace {

TiXmlElement* levelElement(GameScene* s) {
    return s->levelRoot ? s->levelRoot->FirstChildElement("LEVEL1") : nullptr;
}

int textNumber(const TiXmlElement* e) {
    const char* t = e ? e->GetText() : nullptr;
    return t ? std::atoi(t) : 0;
}

}  // namespace

// The start banner must exist: the start tip slides the child -112 and its end
// starts play. An empty node stands in for the picture frame.
void GameScene::addContion() {
    eng::Node* banner = eng::Node::create();
    const eng::Size vs = eng::Director::getInstance()->getVisibleSize();
    banner->setContentSize(eng::Size(400, 200));
    banner->setPosition(vs.width * 0.5f, vs.height + 100);
    addChild(banner, 5, -112);
}

// Goal kind and the six slot counts, read as the rules will read them, so
// tools can show them; no HUD row is built.
void GameScene::acrrodingLevelContional(int thickness2IceCount, int thickness1IceCount) {
    TiXmlElement* level = levelElement(this);
    if (!level) return;
    const char* kind = level->Attribute("totalContinal");
    goalKind = kind ? kind : "";
    TiXmlElement* goal = goalKind.empty() ? nullptr : level->FirstChildElement(goalKind.c_str());
    if (!goal) return;
    auto attrCount = [&](const char* name) -> int {
        const char* v = goal->Attribute(name);
        return v && *v ? std::atoi(v) : -1;
    };
    if (goalKind == "JuiceBox") {
        goalCount[0] = attrCount("JuiceBox1");
        goalCount[1] = attrCount("JuiceBox2");
    } else if (goalKind == "CleanIce") {
        const char* t = goal->GetText();
        if (t && std::strcmp(t, "true") == 0) {
            if (thickness1IceCount) goalCount[0] = thickness1IceCount;
            if (thickness2IceCount) goalCount[1] = thickness2IceCount;
        }
    } else if (goalKind == "CleanFruit") {
        bool others = false;
        for (int n = 0; n < 6; ++n) {
            const std::string name = "fruit" + std::to_string(n);
            goalCount[n] = attrCount(name.c_str());
            if (n != 1 && goalCount[n] != -1) others = true;
        }
        if (others) goalCount[1] = -1;  // "fruit1" counts only when it stands alone
    } else {
        static const char* const kSingle[] = {
            "targetScore", "CleanSprint", "CleanBlow", "CleanUniversial",
            "CleanBothSprintAndSprint", "CleanBothBlowAndBlow", "CleanBothUniversialAndUniversial",
            "CleanBothSprintAndBlow", "CleanBothSprintAndUniversial", "CleanBothBlowAndUniversial"};
        for (const char* k : kSingle) {
            if (goalKind == k) goalCount[0] = textNumber(goal);
        }
    }
}

void GameScene::addUiLayerBottom() {}
void GameScene::addLeadForSef_init() {}
void GameScene::delLeadForSef() {}
void GameScene::updateDataForCoin_Sucess(eng::Ref*) {}

void GameScene::gotoStart(eng::Node* banner) {
    if (banner) banner->removeFromParent();
    gameStarted = true;
    boardBusy = false;
    touchLocked = false;
    if (!stepOrTime) schedule(&GameScene::timeCutDown, 1.0f);
    schedule(&GameScene::openTip, 5.0f);
}

