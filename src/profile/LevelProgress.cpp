// Level records: lookups, recording a win and the 39-coin skip.
#include "profile/LevelProgress.h"

#include "platform/Log.h"
#include "profile/CounterMath.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileHelpers.h"

std::string getBigLevelfromLevel(int g) {
    if (g < 1 || g > kGroupCount) return std::string();
    return "BIGLEVEL" + itostring(g);
}

int levelGroupOf(int level) {
    // Adding 9 before the division rounds up: level 10 gives 19 / 10 = 1, level 11 gives 20 / 10 =
    // 2.
    return level < 1 ? 0 : (level + kLevelsPerGroup - 1) / kLevelsPerGroup;
}

std::string levelRecordName(int level) {
    return "level" + itostring(level);
}

TiXmlElement* OverallSituation::getGroupRecord(int group) const {
    const std::string name = getBigLevelfromLevel(group);
    // A group out of range has an empty name, so group 0 from a level below 1 ends here as
    // nullptr, as does a profile without a root.
    return root && !name.empty() ? root->FirstChildElement(name) : nullptr;
}

TiXmlElement* OverallSituation::getLevelRecord(int level) const {
    if (level < 1 || level > kLevelCount) return nullptr;
    TiXmlElement* group = getGroupRecord(levelGroupOf(level));
    return group ? group->FirstChildElement(levelRecordName(level)) : nullptr;
}

void OverallSituation::unlockLevel(int level) {
    // Group and level carry separate flags, so unlocking level 11 opens group 2 with it. A record
    // that is not found is skipped silently.
    if (TiXmlElement* group = getGroupRecord(levelGroupOf(level))) group->SetAttribute("isUnlock", "true");
    if (TiXmlElement* record = getLevelRecord(level)) record->SetAttribute("isUnlock", "true");
}

bool OverallSituation::recordWin(int level, int score, int stars, int bestScoreAtStart) {
    // The comparison uses the caller's best score, not the record's. A tie returns here too,
    // leaving score, stars and the next level's lock as they were.
    if (bestScoreAtStart >= score) return false;
    TiXmlElement* record = getLevelRecord(level);
    if (!record) {
        eng::log("profile: no record for level %d; the win is not recorded", level);
        return false;
    }
    record->SetAttribute("bestscore", score);
    record->SetAttribute("star", stars);
    // Level 150 has no successor. Unlike deal39Next, this method does not call savaData itself.
    if (level < kLevelCount) unlockLevel(level + 1);
    return true;
}

bool OverallSituation::deal39Next(int level) {
    if (level < 1 || level > kLevelCount) {
        eng::log("profile: no level %d to unlock; no coins taken", level);
        return false;
    }
    // The failed dialog checks the coins first; refusing here keeps a stray
    // call from driving the coins negative.
    if (coin < kSkipLevelPrice) {
        eng::log("profile: %d coins cannot pay %d to unlock level %d", coin, kSkipLevelPrice, level);
        return false;
    }
    coin = counterPlus(coin, -kSkipLevelPrice);
    unlockLevel(level);
    if (level < kLevelCount) unlockLevel(level + 1);
    // Comes last, once the price is taken and both levels are unlocked.
    savaData();
    return true;
}
