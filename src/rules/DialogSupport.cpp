/*
 * Links a level and its dialog through the node tree: the parent in one direction, the dialog tag
 * in the other, with null when the cast or lookup fails. For moving on, it sets flags in the
 * shared profile and edits its XML in memory. For staying, it schedules the level's timers again.
 */
#include "rules/DialogSupport.h"

#include <cstdlib>

#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/ModalLayer.h"
#include "board/Tags.h"
#include "profile/OverallSituation.h"

namespace dialogs {

GameScene* levelOf(const eng::Node* dialog) {
    return dialog ? dynamic_cast<GameScene*>(dialog->getParent()) : nullptr;
}

ModalLayer* levelDialog(const GameScene* level) {
    return level ? dynamic_cast<ModalLayer*>(level->getChildByTag(tags::kDialog)) : nullptr;
}

std::string levelDialogName(const GameScene* level) {
    ModalLayer* d = levelDialog(level);
    return d ? d->dialogName() : "";
}

void prepareMoveOn(int level) {
    OverallSituation* p = OverallSituation::getInstance();
    TiXmlElement* root = p->getXML();
    TiXmlElement* page = root ? root->FirstChildElement("CURRENTFORPAGE") : nullptr;
    const char* text = page ? page->GetText() : nullptr;
    const int current = text ? std::atoi(text) : 0;
    // For level 12, a stored 11 or 12 sets BoardGo and a stored 13 clears it; missing or
    // non-numeric text counts as 0.
    if (current < level + 1) {
        p->setBoardGo(true);
        if (root && !page) {
            page = new TiXmlElement("CURRENTFORPAGE");
            root->LinkEndChild(page);
        }
        if (page) {
            // Clear() drops the old text node; without it the new number would be appended after
            // the old one.
            page->Clear();
            page->LinkEndChild(new TiXmlText(std::to_string(level).c_str()));
        }
    } else {
        p->setBoardGo(false);
    }
    p->setGoNext(true);
    p->setNextLevel(level + 1);
    p->setIsGoSef(true);
}

void restartLevelTimers(GameScene* level) {
    if (!level) return;
    if (!level->getStepOrTime() && level->getStepTime() > 0 && !level->resultShown)
        level->schedule(&GameScene::timeCutDown, 1.0f);
    level->schedule(&GameScene::openTip, 5.0f);
}

}  // namespace dialogs
