// The built-in copy of the installed profile (assets/PermanentData.xml).
// A test keeps the two equal; change them together.
#include <tinyxml.h>

#include "profile/LevelProgress.h"
#include "profile/ProfileHelpers.h"
#include "profile/ProfileStorage.h"

namespace profile_storage {

namespace {

// Both fields are text because they go into the XML unchanged as element name and content.
struct Scalar {
    const char* name;
    const char* value;
};

// Starting counters and flags. Tutorial flags hold "false" once shown; gift
// flags "true" once offered.
constexpr Scalar kScalars[] = {
    {"ALLCOIN", "100"},      {"ALLSPRINT", "1"},     {"ALLBOMB", "1"},
    {"ALLUNIVERSIAL", "1"},  {"ALLhAMMER", "2"},     {"ALLBLOOM", "2"},
    {"ALLTRASH", "2"},       {"ALLFIVE", "1"},       {"ALLMAGIC", "2"},
    {"ALLBLOOD", "5"},       {"CURRENTBLOOD", "5"},  {"ALLBLOODTIMERESUME", "0"},
    {"CURRENTFORPAGE", "1"}, {"CURRENTPT", "0"},     {"LEAD1", "true"},
    {"LEAD2", "true"},       {"LEAD3", "true"},      {"LEAD4", "true"},
    {"LEAD5", "true"},       {"LEAD10", "true"},     {"LEAD15", "true"},
    {"LEAD20", "true"},      {"LEAD25", "true"},     {"NEWGIFTPALYER", "false"},
    {"HAVEOUT", "false"},    {"SMALLGIFT", "false"}, {"NEWGIFTPALYERNEEDSHADOW", "false"},
};

}  // namespace

std::vector<std::string> profileScalarNames() {
    std::vector<std::string> names;
    for (const Scalar& s : kScalars) names.push_back(s.name);
    return names;
}

// An unknown name gives an empty string, which getDataFromXML's strtol reads as 0.
std::string defaultScalar(const std::string& name) {
    for (const Scalar& s : kScalars)
        if (name == s.name) return s.value;
    return std::string();
}

// Builds the whole tree in memory and writes no file. LinkEndChild hands each new node to its
// parent, so the document frees them all.
void buildDefaultProfile(TiXmlDocument& doc) {
    // Without this, a document that already held a profile would end up with a second root
    // element.
    doc.Clear();
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("PermanentData");
    doc.LinkEndChild(root);
    for (const Scalar& s : kScalars) {
        auto* el = new TiXmlElement(s.name);
        el->LinkEndChild(new TiXmlText(s.value));
        root->LinkEndChild(el);
    }
    // Groups follow the scalars as children of the same root, each holding its own level records.
    for (int g = 1; g <= kGroupCount; ++g) {
        auto* group = new TiXmlElement(getBigLevelfromLevel(g));
        group->SetAttribute("isUnlock", g == 1 ? "true" : "false");
        // Level numbers run on across groups: with ten levels to a group, group 2 holds 11 to 20.
        for (int n = (g - 1) * kLevelsPerGroup + 1; n <= g * kLevelsPerGroup; ++n) {
            auto* level = new TiXmlElement(levelRecordName(n));
            level->SetAttribute("bestscore", "0");
            level->SetAttribute("star", "0");
            // Only level 1 in group 1 starts open. The group and the level carry separate isUnlock
            // flags, so opening the first level of a later group means setting both.
            level->SetAttribute("isUnlock", n == 1 ? "true" : "false");
            group->LinkEndChild(level);
        }
        root->LinkEndChild(group);
    }
}

}  // namespace profile_storage
