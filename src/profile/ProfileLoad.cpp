// Loading the profile file at start-up, and what happens when it is missing,
// unreadable or incomplete. Player data is never dropped: a file that cannot
// be read is kept beside the new one.
//
// The file is unscrambled in memory, so it stays scrambled on disk while it
// is read; a plain file (the installed one on first run) is scrambled once
// loaded, which leaves the disk as Decrypt, load, Encrypt would, plus the
// integrity check that every saved profile ends with. A file without the
// check (the installed one, or one saved before it existed) still loads and
// gains it; a file whose check fails is kept aside like an unreadable one.
#include <tinyxml.h>

#include "platform/Log.h"
#include "platform/XmlText.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

namespace ps = profile_storage;

namespace {

// Reads the file at path into doc. false (with the reason) when it cannot be
// read, fails its check or does not parse. plain gets the text that was
// parsed; wasPlain tells whether it carried no marker, check whether it
// carried an integrity check.
bool readProfileFile(TiXmlDocument& doc, const std::string& path, std::string& plain, bool& wasPlain,
                     ps::SealCheck& check, std::string& why) {
    std::string data;
    const bool ok =
        ps::readWholeFile(path, data, &why) && ps::decodeProfile(data, doc, wasPlain, check, why, &plain);
    doc.SetValue(path.c_str());
    return ok;
}

}  // namespace

void OverallSituation::loadFromDisk(const std::string& path) {
    tempPath_ = getDir() + profileTempFileName();
    ps::removeStaleTemporaries(path, tempPath_);
    document = std::make_unique<TiXmlDocument>(path.c_str());

    TiXmlDocument installed;
    std::string installedRaw;
    const bool haveInstalled = ps::loadInstalledProfile(installed, installedRaw, path);
    if (!haveInstalled) ps::buildDefaultProfile(installed);

    bool wasPlain = false;
    ps::SealCheck check = ps::SealCheck::none;
    std::string plain;
    bool rewrite = false;  // the document differs from the file: save it whole
    std::string why;
    const bool existed = ps::fileExists(path);
    if (!existed || !readProfileFile(*document, path, plain, wasPlain, check, why)) {
        const std::string keptAs = existed ? ps::moveAside(path) : std::string();
        const bool pathFree = !existed || !keptAs.empty();
        if (!existed)
            eng::log("profile: no %s yet; starting from the installed profile", path.c_str());
        else if (pathFree)
            eng::log("profile: %s %s; kept it as %s and started from the installed profile", path.c_str(),
                     why.c_str(), keptAs.c_str());
        else
            eng::log(
                "profile: %s %s and cannot be moved aside; using the installed profile "
                "without saving",
                path.c_str(), why.c_str());

        if (pathFree && haveInstalled && ps::replaceFile(path, tempPath_, installedRaw) &&
            readProfileFile(*document, path, plain, wasPlain, check, why)) {
            // Read like any other file; scrambled below when shipped plain.
        } else {
            document->Clear();
            for (const TiXmlNode* n = installed.FirstChild(); n; n = n->NextSibling())
                document->InsertEndChild(*n);
            // An empty file name stops every save: writing over a file that
            // could not be moved aside would lose it.
            document->SetValue(pathFree ? path.c_str() : "");
            rewrite = true;
        }
    }
    root = document->RootElement();

    const int repairs = ps::restoreMissing(root, installed.RootElement());
    if (repairs > 0) {
        eng::log("profile: restored %d missing or unusable entries of %s from the installed profile", repairs,
                 path.c_str());
        rewrite = true;
    }

    if (rewrite)
        savefile();
    else if (wasPlain || check == ps::SealCheck::none)
        // Scrambled and checked from now on, its text byte for byte as it was.
        ps::replaceFile(path, tempPath_, ps::scramble(ps::seal(plain), profileScrambleKey()));
}
