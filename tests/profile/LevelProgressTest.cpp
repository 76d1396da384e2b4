// Level records: group names, recording wins and the 39-coin skip.
#include <vector>

#include "ProfileFixture.h"

namespace {

using LevelProgressTest = ProfileDirTest;

std::string unlockOf(const TiXmlElement* el) {
    const char* v = el ? el->Attribute("isUnlock") : nullptr;
    return v ? v : "<none>";
}

// Every record and group with isUnlock "true", as "BIGLEVEL1 level1 ...".
std::string unlocked(const OverallSituation* p) {
    // Groups come before levels and each name is followed by a space, so expected strings need the
    // trailing space too: a fresh profile gives "BIGLEVEL1 level1 ".
    std::string out;
    for (int g = 1; g <= kGroupCount; ++g)
        if (unlockOf(p->getGroupRecord(g)) == "true") out += getBigLevelfromLevel(g) + " ";
    for (int n = 1; n <= kLevelCount; ++n)
        if (unlockOf(p->getLevelRecord(n)) == "true") out += levelRecordName(n) + " ";
    return out;
}

TEST(LevelGroups, NamesAndGroupOfALevel) {
    const std::vector<std::pair<int, std::string>> names = {
        {-1, ""}, {0, ""}, {1, "BIGLEVEL1"}, {9, "BIGLEVEL9"}, {15, "BIGLEVEL15"}, {16, ""}};
    for (const auto& [g, name] : names) EXPECT_EQ(getBigLevelfromLevel(g), name) << g;
    EXPECT_EQ(OverallSituation::getBigLevelfromLevel(2), "BIGLEVEL2");

    // Ten levels to a group: 10 is the last of group 1 and 11 the first of group 2. Level 0
    // belongs to no group and gives 0.
    const std::vector<std::pair<int, int>> groups = {{1, 1},  {9, 1},    {10, 1},   {11, 2},
                                                     {20, 2}, {141, 15}, {150, 15}, {0, 0}};
    for (const auto& [level, g] : groups) EXPECT_EQ(levelGroupOf(level), g) << level;
}

TEST_F(LevelProgressTest, WinsThatBeatTheBestScore) {
    struct Case {
        int level, score, stars;
        const char* unlocked;
    };
    // A win opens the next level and that level's group, but not the level played: winning 10 adds
    // level11 and BIGLEVEL2, while level10 stays locked. After 150 there is nothing left to open.
    const std::vector<Case> cases = {
        {1, 1500, 2, "BIGLEVEL1 level1 level2 "},
        {10, 900, 1, "BIGLEVEL1 BIGLEVEL2 level1 level11 "},
        {55, 300, 3, "BIGLEVEL1 BIGLEVEL6 level1 level56 "},
        {150, 8000, 3, "BIGLEVEL1 level1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The wins are never saved here, so reloading discards the previous case's win and the
        // expected strings hold only the current one.
        OverallSituation* p = reload();
        EXPECT_TRUE(p->recordWin(c.level, c.score, c.stars, 0));
        const TiXmlElement* rec = p->getLevelRecord(c.level);
        EXPECT_EQ(std::string(rec->Attribute("bestscore")), itostring(c.score));
        EXPECT_EQ(std::string(rec->Attribute("star")), itostring(c.stars));
        EXPECT_EQ(unlocked(p), c.unlocked);
    }
}

TEST_F(LevelProgressTest, WinThatTiesOrLosesToTheBestChangesNothing) {
    OverallSituation* p = OverallSituation::getInstance();
    ASSERT_TRUE(p->recordWin(3, 2000, 2, 0));
    // Prints the whole document, so a stray change to any record would show, not just one to level
    // 3. The three stars offered below must not replace the two already stored when the score
    // fails to beat 2000.
    const std::string before = profile_storage::printDocument(*p->getXML()->GetDocument());
    EXPECT_FALSE(p->recordWin(3, 2000, 3, 2000));
    EXPECT_FALSE(p->recordWin(3, 1999, 3, 2000));
    EXPECT_EQ(profile_storage::printDocument(*p->getXML()->GetDocument()), before);
}

TEST_F(LevelProgressTest, WinIsKeptInMemoryUntilTheNextSave) {
    OverallSituation* p = OverallSituation::getInstance();
    const std::string disk = read();
    p->recordWin(1, 500, 1, 0);
    // The win must not have touched the file yet; savefile below is what writes it, and the reload
    // proves it arrived.
    EXPECT_EQ(read(), disk);
    p->savefile();
    p = reload();
    EXPECT_STREQ(p->getLevelRecord(1)->Attribute("bestscore"), "500");
    EXPECT_EQ(unlockOf(p->getLevelRecord(2)), "true");
}

TEST_F(LevelProgressTest, Deal39NextPaysUnlocksAndSaves) {
    struct Case {
        int level;
        const char* unlocked;
    };
    // Unlike a win, the skip also opens the level it is given, along with its group: 20 opens
    // level20 and BIGLEVEL2, then level21 and BIGLEVEL3. For 7 the group is already open, and 150
    // has no successor.
    const std::vector<Case> cases = {
        {20, "BIGLEVEL1 BIGLEVEL2 BIGLEVEL3 level1 level20 level21 "},
        {7, "BIGLEVEL1 level1 level7 level8 "},
        {150, "BIGLEVEL1 BIGLEVEL15 level1 level150 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // deal39Next saves, so the file has to be put back before each case; otherwise level20 and
        // level21 would still be open when 7 is tried.
        write(installedBytes());
        OverallSituation* p = reload();
        p->setcoin(40);
        EXPECT_TRUE(p->deal39Next(c.level));
        // 40 coins less the price of 39.
        EXPECT_EQ(p->getcoin(), 1);
        EXPECT_EQ(unlocked(p), c.unlocked);
        p = reload();  // saved: read back from disk
        EXPECT_EQ(p->getcoin(), 1);
        EXPECT_EQ(unlocked(p), c.unlocked);
    }
}

TEST_F(LevelProgressTest, Deal39NextRefusesWhatItCannotDo) {
    OverallSituation* p = OverallSituation::getInstance();
    const std::string before = unlocked(p);
    // One coin short of the price. The 100 set next rules money out, so the later refusals can
    // only come from the level number, just outside 1 to 150 on either side.
    p->setcoin(38);
    EXPECT_FALSE(p->deal39Next(5));
    p->setcoin(100);
    EXPECT_FALSE(p->deal39Next(0));
    EXPECT_FALSE(p->deal39Next(151));
    EXPECT_EQ(p->getcoin(), 100);
    EXPECT_EQ(unlocked(p), before);
    EXPECT_EQ(p->getLevelRecord(151), nullptr);
    EXPECT_FALSE(p->recordWin(151, 100, 1, 0));
}

}  // namespace
