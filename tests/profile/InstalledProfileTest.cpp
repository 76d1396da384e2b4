// The profile shipped in the package: complete, writable, and the same as the
// built-in copy that stands in for it.
#include <string>
#include <vector>

#include "ProfileFixture.h"

namespace {

// Parses the shipped file straight from the assets directory, without going through
// OverallSituation, so the tests see exactly what is installed. A fatal failure in SetUp keeps the
// test body from running, which is why the tests use root without checking it.
class InstalledProfile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string bytes;
        ASSERT_TRUE(profile_storage::readWholeFile(std::string(PT_ASSETS_DIR) + "/PermanentData.xml", bytes));
        std::string ignored;
        ASSERT_FALSE(profile_storage::unscramble(bytes, profileScrambleKey(), ignored))
            << "the installed profile is shipped plain";
        doc.Parse(bytes.c_str());
        ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
        root = doc.RootElement();
        ASSERT_NE(root, nullptr);
    }
    TiXmlDocument doc;
    // Points into doc, which owns the element; parsing or clearing doc again would leave it
    // dangling.
    const TiXmlElement* root = nullptr;
};

TEST_F(InstalledProfile, EveryScalarHasATextChild) {
    const std::vector<std::string> scalars = profile_storage::profileScalarNames();
    // Pins the list's length, so a name that drops out of it fails here instead of merely going
    // unchecked.
    ASSERT_EQ(scalars.size(), 27u);
    for (const std::string& name : scalars) {
        const TiXmlElement* el = root->FirstChildElement(name.c_str());
        ASSERT_NE(el, nullptr) << name;
        ASSERT_NE(el->FirstChild(), nullptr) << name << " cannot be written without a text child";
        EXPECT_NE(el->FirstChild()->ToText(), nullptr) << name;
    }
    EXPECT_STREQ(root->FirstChildElement("ALLBLOODTIMERESUME")->GetText(), "0");
    EXPECT_STRNE(root->FirstChildElement("LEAD1")->GetText(), "false");
}

TEST_F(InstalledProfile, FifteenGroupsOfTenRecordsInLevelOrder) {
    int level = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        // Takes a group number, not a level: 2 gives "BIGLEVEL2".
        const TiXmlElement* group = root->FirstChildElement(getBigLevelfromLevel(g));
        ASSERT_NE(group, nullptr) << g;
        EXPECT_STREQ(group->Attribute("isUnlock"), g == 1 ? "true" : "false");
        int inGroup = 0;
        for (const TiXmlElement* r = group->FirstChildElement(); r; r = r->NextSiblingElement()) {
            // Runs on across groups, so the first record of group 2 must carry the name for level
            // 11.
            ++level;
            ++inGroup;
            EXPECT_EQ(r->ValueStr(), levelRecordName(level));
            EXPECT_STREQ(r->Attribute("bestscore"), "0") << "a first win must beat it";
            EXPECT_STREQ(r->Attribute("star"), "0");
            EXPECT_STREQ(r->Attribute("isUnlock"), level == 1 ? "true" : "false");
        }
        // If level 11 were moved to the end of group 1, the names would still run in order and the
        // total would still be 150; only this count would notice.
        EXPECT_EQ(inGroup, kLevelsPerGroup) << g;
    }
    EXPECT_EQ(level, kLevelCount);
}

TEST_F(InstalledProfile, MatchesTheBuiltInCopy) {
    TiXmlDocument builtIn;
    profile_storage::buildDefaultProfile(builtIn);
    // Both trees go through the same printer, so parsed content is compared rather than raw bytes.
    // A change to either profile has to be made in the other too.
    EXPECT_EQ(profile_storage::printDocument(doc), profile_storage::printDocument(builtIn));
}

}  // namespace
