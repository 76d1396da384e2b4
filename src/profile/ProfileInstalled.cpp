// The profile installed with the package, and bringing an older or damaged
// player profile up to it.
#include <sys/stat.h>
#include <tinyxml.h>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/XmlText.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

namespace profile_storage {

namespace {

constexpr char kInstalledName[] = "PermanentData.xml";

// Decimal digits with an optional "-". No range check: besides the int
// counters this covers 14-digit clock texts (ALLBLOODTIMERESUME).
bool isDecimal(const char* s) {
    if (!s) return false;
    if (*s == '-') ++s;
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

bool loadInstalledProfile(TiXmlDocument& doc, std::string& raw, const std::string& playerPath) {
    const auto* files = eng::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(kInstalledName);
    if (full.empty() || !files->isFileExist(full)) {
        eng::log("profile: the package holds no %s", kInstalledName);
        return false;
    }
    // A search path pointing at the data directory would find the player's
    // own file; it is no default for itself.
    if (!playerPath.empty() && sameFile(full, playerPath)) {
        eng::log("profile: %s resolves to the player's profile, not the package's", kInstalledName);
        return false;
    }
    std::string data = files->getStringFromFile(full);
    std::string plain;
    if (!unscramble(data, profileScrambleKey(), plain)) plain = data;
    std::string error;
    if (!eng::parseXml(doc, std::move(plain), error) || !doc.RootElement()) {
        eng::log("profile: the package's %s cannot be parsed (%s)", kInstalledName,
                 error.empty() ? "no root element" : error.c_str());
        doc.Clear();
        return false;
    }
    raw.swap(data);
    return true;
}

int restoreMissing(TiXmlElement* have, const TiXmlElement* defaults) {
    int repairs = 0;
    for (const TiXmlAttribute* a = defaults->FirstAttribute(); a; a = a->Next()) {
        const char* mine = have->Attribute(a->Name());
        if (!mine || (isDecimal(a->Value()) && !isDecimal(mine))) {
            have->SetAttribute(a->Name(), a->Value());
            ++repairs;
        }
    }

    // Writers replace a scalar by setting its first child's value, so a
    // scalar needs a text node first, holding a usable value.
    const TiXmlNode* defaultFirst = defaults->FirstChild();
    if (defaultFirst && defaultFirst->ToText()) {
        TiXmlNode* first = have->FirstChild();
        if (!first || !first->ToText()) {
            TiXmlText text(defaultFirst->Value());
            if (first)
                have->InsertBeforeChild(first, text);
            else
                have->InsertEndChild(text);
            ++repairs;
        } else if (isDecimal(defaultFirst->Value()) && !isDecimal(first->Value())) {
            first->SetValue(defaultFirst->Value());
            ++repairs;
        }
    }

    // Missing children go in at their default place: the map numbers level
    // records by their position in the group.
    TiXmlNode* previous = nullptr;
    for (const TiXmlElement* d = defaults->FirstChildElement(); d; d = d->NextSiblingElement()) {
        TiXmlElement* mine = have->FirstChildElement(d->Value());
        if (mine) {
            repairs += restoreMissing(mine, d);
            previous = mine;
            continue;
        }
        if (previous)
            previous = have->InsertAfterChild(previous, *d);
        else if (TiXmlElement* firstElement = have->FirstChildElement())
            previous = have->InsertBeforeChild(firstElement, *d);
        else
            previous = have->InsertEndChild(*d);
        ++repairs;
    }
    return repairs;
}

}  // namespace profile_storage
