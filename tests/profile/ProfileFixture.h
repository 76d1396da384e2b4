// A fresh data directory per test, the package at the real assets folder and
// no profile loaded yet.
#pragma once

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "platform/FileUtils.h"
#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

class ProfileDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pt_profile_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        XMLRources = dir_;
        eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
        eng::setLogQuiet(true);
        OverallSituation::destroyInstance();
    }

    void TearDown() override {
        OverallSituation::destroyInstance();
        eng::setLogQuiet(false);
        XMLRources.clear();
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& name = "PermanentData.xml") const { return dir_ + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // Temporary files of profile writes left in the data directory.
    int temporaries() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            n += e.path().filename().string().rfind(profileTempFileName(), 0) == 0;
        return n;
    }

    std::string read(const std::string& name = "PermanentData.xml") const {
        std::string out;
        profile_storage::readWholeFile(path(name), out);
        return out;
    }
    void write(const std::string& bytes, const std::string& name = "PermanentData.xml") const {
        ASSERT_TRUE(profile_storage::replaceFile(path(name), path(name + ".w"), bytes));
    }

    static std::string installedBytes() {
        std::string out;
        profile_storage::readWholeFile(std::string(PT_ASSETS_DIR) + "/PermanentData.xml", out);
        return out;
    }
    // A file as saved before saves carried an integrity check.
    static std::string scrambled(const std::string& plain) {
        return profile_storage::scramble(plain, profileScrambleKey());
    }
    // A file as the game saves it now.
    static std::string saved(const std::string& plain) { return scrambled(profile_storage::seal(plain)); }

    // The profile on disk, unscrambled and parsed; fails the test when it is
    // not a scrambled, well-formed document.
    void parseDisk(TiXmlDocument& doc) const {
        std::string plain;
        ASSERT_TRUE(profile_storage::unscramble(read(), profileScrambleKey(), plain))
            << "the profile on disk is not scrambled";
        doc.Parse(plain.c_str());
        ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    }

    static OverallSituation* reload() {
        OverallSituation::destroyInstance();
        return OverallSituation::getInstance();
    }

    static std::string text(const char* element) {
        const TiXmlElement* el = OverallSituation::getInstance()->getXML()->FirstChildElement(element);
        return el && el->GetText() ? el->GetText() : std::string("<none>");
    }

    std::string dir_;
};
