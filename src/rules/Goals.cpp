// The level's goal, read from the goal element that "LEVEL1"'s attribute
// "totalContinal" names: slot counts, slot icons and the banner picture.
#include <cstdlib>
#include <cstring>

#include "board/GameScene.h"
#include "rules/GoalRow.h"

namespace {

// The kind is matched against the level's goal name; the icon goes to slot 0 and the banner to the
// start banner.
struct SingleGoal {
    const char* kind;
    const char* icon;
    const char* banner;
};

// Goals with one slot whose amount is the element's text.
const SingleGoal kSingleGoals[] = {
    {"targetScore", "Contion_score.png", "gamescene/GameStart_3.png"},
    {"CleanSprint", "Contion_spalish.png", "gamescene/GameStart_5.png"},
    {"CleanBlow", "Contion_blow.png", "gamescene/GameStart_6.png"},
    {"CleanUniversial", "Contion_universial.png", "gamescene/GameStart_3.png"},
    {"CleanBothSprintAndSprint", "Contion_spalishAndspalish.png", "gamescene/GameStart_7.png"},
    {"CleanBothBlowAndBlow", "Contion_blowAndblow.png", "gamescene/GameStart_7.png"},
    {"CleanBothUniversialAndUniversial", "Contion_universialAnduniversial.png", "gamescene/GameStart_7.png"},
    {"CleanBothSprintAndBlow", "Contion_spalishAndblow.png", "gamescene/GameStart_7.png"},
    {"CleanBothSprintAndUniversial", "Contion_spalishAnduniversial.png", "gamescene/GameStart_7.png"},
    {"CleanBothBlowAndUniversial", "Contion_blowAnduniversial.png", "gamescene/GameStart_7.png"},
};

// A missing attribute (null) and an empty one both count as absent, which also keeps null away
// from atoi.
bool present(const char* text) {
    return text && *text;
}

// An amount from the level file; a negative one would read as "slot not in
// use" or count below zero, so it is refused and the slot stays out of use.
int amount(GameScene* s, const char* text, const char* what) {
    // atoi reads leading digits only, so "12x" gives 12, and text without a number gives 0: a slot
    // in use with nothing left to collect.
    const int n = std::atoi(text);
    if (n < 0) {
        eng::log("level %d: goal %s has a negative amount (%s); slot not used", s->levelNumber, what, text);
        return kNoGoal;
    }
    return n;
}

}  // namespace

// Note the parameter order: thickness 2 comes first, while the slots below run the other way,
// thickness 1 in slot 0. Each path ends in addCotionTopNum, so a level without a usable goal still
// gets its row and score bar.
void GameScene::acrrodingLevelContional(int thickness2IceCount, int thickness1IceCount) {
    TiXmlElement* level = levelRoot ? levelRoot->FirstChildElement("LEVEL1") : nullptr;
    const char* kind = level ? level->Attribute("totalContinal") : nullptr;
    goalKind = kind ? kind : "";
    this->goal = goalKindNamed(goalKind);
    // From here the local goal hides the member of the same name, so the kind is read as
    // this->goal.
    TiXmlElement* goal = !level || goalKind.empty() ? nullptr : level->FirstChildElement(goalKind.c_str());
    if (!goal) {
        eng::log("level %d: no goal element \"%s\"; the level has no goals", levelNumber, goalKind.c_str());
        addCotionTopNum();
        return;
    }

    if (this->goal == GoalKind::JuiceBox) {
        const char* names[2] = {"JuiceBox1", "JuiceBox2"};
        // Either box may be left out of the level file. Slot k is the one contionFruit reaches
        // with its juice box code, 8 for slot 0 and 9 for slot 1.
        for (int k = 0; k < 2; ++k) {
            const char* v = goal->Attribute(names[k]);
            if (!present(v)) continue;
            goalCount[k] = amount(this, v, names[k]);
            // Only an accepted amount gets an icon; 0 is accepted, so its icon is shown too.
            if (goalCount[k] != kNoGoal) goalIcon[k] = k == 0 ? "Contion_jok1.png" : "Contion_jok2.png";
        }
        startBannerPicture = "gamescene/GameStart_4.png";
    } else if (this->goal == GoalKind::CleanIce) {
        const char* t = goal->GetText();
        if (t && std::strcmp(t, "true") == 0) {
            // The amounts come from the ice counts passed in, not from the level file. A thickness
            // with a count of 0 leaves its slot untouched, so contionFruit and the row do not wait
            // for ice that is not there.
            if (thickness1IceCount > 0) {
                goalCount[0] = thickness1IceCount;
                goalIcon[0] = "Contion_ice1.png";
            }
            if (thickness2IceCount > 0) {
                goalCount[1] = thickness2IceCount;
                goalIcon[1] = "Contion_ice2.png";
            }
            startBannerPicture = "gamescene/GameStart_2.png";
        } else {
            eng::log("level %d: \"CleanIce\" is not \"true\"; the level has no goals", levelNumber);
        }
    } else if (this->goal == GoalKind::CleanFruit) {
        const char* v[6];
        bool others = false;
        // All six attributes are read before a slot is filled, because the fate of "fruit1"
        // depends on the others. With fruit1="20" and fruit3="15" only slot 3 is set, to 15; with
        // fruit1="20" alone, slot 1 gets 20.
        for (int n = 0; n < 6; ++n) {
            const std::string name = "fruit" + std::to_string(n);
            v[n] = goal->Attribute(name.c_str());
            if (n != 1 && present(v[n])) others = true;
        }
        // "fruit1" counts only when it is the only fruit named.
        if (others) v[1] = nullptr;
        for (int n = 0; n < 6; ++n) {
            if (!present(v[n])) continue;
            const std::string name = "fruit" + std::to_string(n);
            // The slot number equals the colour's event code, which contionFruit uses directly as
            // its index.
            goalCount[n] = amount(this, v[n], name.c_str());
            if (goalCount[n] != kNoGoal) goalIcon[n] = "Contion_fruit" + std::to_string(n) + ".png";
        }
        startBannerPicture = "gamescene/GameStart_1.png";
    } else {
        const SingleGoal* single = nullptr;
        for (const SingleGoal& g : kSingleGoals) {
            if (goalKind == g.kind) single = &g;
        }
        if (!single) {
            eng::log("level %d: unknown goal \"%s\"; the level has no goals", levelNumber, goalKind.c_str());
        } else {
            // Without a number a target score of 0 would be met at once.
            const char* t = goal->GetText();
            if (present(t)) {
                goalCount[0] = amount(this, t, single->kind);
            } else {
                eng::log("level %d: goal \"%s\" has no amount; slot not used", levelNumber, single->kind);
            }
            // For a target score this icon name matters beyond the picture: layIconRow compares it
            // with kScoreIcon to draw the amount beside the icon in the larger digits.
            if (goalCount[0] != kNoGoal) goalIcon[0] = single->icon;
            startBannerPicture = single->banner;
        }
    }
    // This comes last because the row is laid from goalCount and goalIcon, and a row that already
    // exists is not laid again.
    addCotionTopNum();
}
