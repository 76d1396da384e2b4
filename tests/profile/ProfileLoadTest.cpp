// Loading the profile: the first run, the counters' round trip, and what
// becomes of missing, corrupt and incomplete files.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <vector>

#include "ProfileFixture.h"

namespace {

using ProfileLoadTest = ProfileDirTest;
namespace ps = profile_storage;

TEST_F(ProfileLoadTest, PlainInstalledFileIsReadAndLeftScrambled) {
    write(installedBytes());
    OverallSituation* p = OverallSituation::getInstance();
    EXPECT_EQ(p->getcoin(), 100);
    EXPECT_EQ(p->getblood(), 5);
    EXPECT_EQ(p->getcurBlood(), 5);
    EXPECT_EQ(p->getmagic(), 2);
    EXPECT_EQ(p->getNextLevel(), 1);
    EXPECT_FALSE(p->getGoNext() || p->getBoardGo() || p->getIsGoSef() || p->getshadowNeddNewGift());

    // Scrambled in place: marker, then the very bytes that were installed and
    // their check.
    EXPECT_EQ(read(), saved(installedBytes()));
    EXPECT_EQ(temporaries(), 0);

    // A second load of the scrambled file changes nothing on disk.
    const std::string before = read();
    reload();
    EXPECT_EQ(read(), before);
    EXPECT_EQ(OverallSituation::getInstance()->getcoin(), 100);
}

TEST_F(ProfileLoadTest, MissingFileStartsFromTheInstalledProfile) {
    OverallSituation* p = OverallSituation::getInstance();
    EXPECT_EQ(p->getcoin(), 100);
    EXPECT_EQ(read(), saved(installedBytes()));
}

TEST_F(ProfileLoadTest, CountersWrittenBySavaDataReadBack) {
    struct Counter {
        const char* element;
        void (OverallSituation::*set)(int);
        int (OverallSituation::*get)() const;
        int value;
        const char* text;
    };
    const std::vector<Counter> counters = {
        {"ALLCOIN", &OverallSituation::setcoin, &OverallSituation::getcoin, -39, "-39"},
        {"ALLSPRINT", &OverallSituation::sethorVerProp, &OverallSituation::gethorVerProp, 11, "11"},
        {"ALLBOMB", &OverallSituation::setbombProp, &OverallSituation::getbombProp, 12, "12"},
        {"ALLUNIVERSIAL", &OverallSituation::setuniversialProp, &OverallSituation::getuniversialProp, 13,
         "13"},
        {"ALLhAMMER", &OverallSituation::sethammer, &OverallSituation::gethammer, 0, "0"},
        {"ALLBLOOM", &OverallSituation::sethorizontal, &OverallSituation::gethorizontal, 15, "15"},
        {"ALLTRASH", &OverallSituation::setvertical, &OverallSituation::getvertical, 16, "16"},
        {"ALLFIVE", &OverallSituation::setfive, &OverallSituation::getfive, INT_MAX, "2147483647"},
        {"ALLMAGIC", &OverallSituation::setmagic, &OverallSituation::getmagic, INT_MIN, "-2147483648"},
        {"ALLBLOOD", &OverallSituation::setblood, &OverallSituation::getblood, 8, "8"},
        {"CURRENTBLOOD", &OverallSituation::setcurBlood, &OverallSituation::getcurBlood, 9, "9"},
    };
    OverallSituation* p = OverallSituation::getInstance();
    for (const Counter& c : counters) (p->*c.set)(c.value);
    p->getXML()->FirstChildElement("LEAD3")->FirstChild()->SetValue("false");
    p->savaData();
    for (const Counter& c : counters) EXPECT_EQ(text(c.element), c.text) << c.element;

    // Written as given; a count below zero is repaired when it is read again.
    p = reload();
    for (const Counter& c : counters) EXPECT_EQ((p->*c.get)(), c.value < 0 ? 0 : c.value) << c.element;
    EXPECT_EQ(text("LEAD3"), "false") << "document changes go out with savaData";
}

TEST_F(ProfileLoadTest, DocumentChangesWithoutASaveAreLost) {
    OverallSituation::getInstance()->getXML()->FirstChildElement("LEAD1")->FirstChild()->SetValue("false");
    reload();
    EXPECT_EQ(text("LEAD1"), "true");
}

TEST_F(ProfileLoadTest, UnreadableProfileIsMovedAsideAndReplaced) {
    const std::string good = installedBytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"plain text", "not a profile"},
        {"truncated plain", good.substr(0, good.size() / 2)},
        {"truncated scrambled", scrambled(good).substr(0, good.size() / 3)},
        {"another key", ps::scramble(good, "zzz")},
        {"scrambled garbage", scrambled(std::string(300, '\x01'))},
        {"cut-off UTF-8", scrambled("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xF0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path("PermanentData.xml.bad"));
        write(c.bytes);
        OverallSituation* p = reload();
        ASSERT_NE(p->getXML(), nullptr);
        EXPECT_EQ(p->getcoin(), 100);
        EXPECT_EQ(read("PermanentData.xml.bad"), c.bytes) << "the unreadable file is kept as it was";
        EXPECT_EQ(read(), saved(good));
    }
}

// What stands at the profile's name need not be a plain file.
TEST_F(ProfileLoadTest, LinksDevicesAndFifosAtTheProfilePath) {
    // A link to a profile kept elsewhere stays a link, and its target is saved.
    const std::string elsewhere = path("kept/PermanentData.xml");
    std::filesystem::create_directories(path("kept"));
    ASSERT_TRUE(ps::replaceFile(elsewhere, elsewhere + ".w", scrambled(installedBytes())));
    std::filesystem::create_symlink(elsewhere, path());
    OverallSituation* p = reload();
    p->setcoin(4321);
    p->savaData();
    EXPECT_TRUE(std::filesystem::is_symlink(path())) << "the save replaced the link by a plain file";
    EXPECT_EQ(reload()->getcoin(), 4321);
    std::string target;
    ASSERT_TRUE(ps::readWholeFile(elsewhere, target));
    EXPECT_EQ(target, read());
    EXPECT_EQ(temporaries(), 0);
    std::filesystem::remove(path());

    // An endless device and a FIFO nobody writes: refused at once, moved
    // aside, and the installed profile takes their place.
    std::filesystem::create_symlink("/dev/zero", path());
    EXPECT_EQ(reload()->getcoin(), 100);
    EXPECT_TRUE(std::filesystem::is_symlink(path("PermanentData.xml.bad")));
    std::filesystem::remove(path());
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_EQ(reload()->getcoin(), 100);
    EXPECT_TRUE(std::filesystem::is_fifo(path("PermanentData.xml.bad1")));
    EXPECT_EQ(read(), saved(installedBytes()));
}

TEST_F(ProfileLoadTest, SecondUnreadableProfileDoesNotOverwriteTheFirst) {
    write("first broken");
    reload();
    write("second broken");
    reload();
    EXPECT_EQ(read("PermanentData.xml.bad"), "first broken");
    EXPECT_EQ(read("PermanentData.xml.bad1"), "second broken");
}

// Only the newest few stay: a folder full of old ones must not stop the
// next from being kept aside, and with it every save of the run.
TEST_F(ProfileLoadTest, OnlyTheNewestKeptAsideFilesStayAndSavesGoOn) {
    for (int i = 0; i < 100; ++i)
        std::ofstream(path("PermanentData.xml.bad" + (i ? std::to_string(i) : ""))) << "old " << i;
    write("broken");
    OverallSituation* p = reload();
    EXPECT_EQ(p->getcoin(), 100);
    EXPECT_EQ(read("PermanentData.xml.bad100"), "broken");
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        kept += e.path().filename().string().rfind("PermanentData.xml.bad", 0) == 0;
    EXPECT_EQ(kept, ps::kKeptAside);
    EXPECT_EQ(read("PermanentData.xml.bad96"), "old 96");
    p->setcoin(250);
    p->savaData();
    EXPECT_EQ(reload()->getcoin(), 250);
}

// The size is looked at before a byte is read.
TEST_F(ProfileLoadTest, OversizedProfileIsKeptAsideUnread) {
    TiXmlDocument doc;
    doc.Parse(installedBytes().c_str());
    doc.RootElement()->FirstChildElement("ALLCOIN")->FirstChild()->SetValue("777");
    const std::string padded =
        ps::printDocument(doc) + "<!--" + std::string(eng::FileUtils::kMaxDataFileBytes, ' ') + "-->\n";
    write(saved(padded));
    EXPECT_EQ(reload()->getcoin(), 100) << "a well-formed file past the bound is refused";
    EXPECT_EQ(std::filesystem::file_size(path("PermanentData.xml.bad")), saved(padded).size());
    EXPECT_EQ(read(), saved(installedBytes()));

    // Larger than memory, and sparse: no disk is taken.
    std::filesystem::resize_file(path(), std::uintmax_t(16) << 30);
    EXPECT_EQ(reload()->getcoin(), 100);
    EXPECT_EQ(std::filesystem::file_size(path("PermanentData.xml.bad1")), std::uintmax_t(16) << 30);
}

// Every saved profile ends with a CRC-32 of its text: a flipped bit is found
// and the file kept aside, never read as other values. A file saved before
// there was a check still loads, and gains one.
TEST_F(ProfileLoadTest, EverySingleBitFlipOfASavedProfileIsFoundOrHarmless) {
    // A real save, kept small: the counters, flags and the first ten levels.
    OverallSituation* p = OverallSituation::getInstance();
    for (int g = 2; g <= kGroupCount; ++g)
        p->getXML()->RemoveChild(p->getXML()->FirstChildElement(getBigLevelfromLevel(g)));
    p->setcoin(400);
    p->savaData();
    const std::string good = read();
    const auto rootText = [](const TiXmlDocument& d) {
        TiXmlPrinter printer;
        d.RootElement()->Accept(&printer);
        return std::string(printer.CStr());
    };
    TiXmlDocument original;
    bool wasPlain = true;
    ps::SealCheck check = ps::SealCheck::none;
    std::string why;
    ASSERT_TRUE(ps::decodeProfile(good, original, wasPlain, check, why)) << why;
    EXPECT_EQ(check, ps::SealCheck::good);
    const std::string want = rootText(original);

    int found = 0, harmless = 0;
    std::vector<std::size_t> silent;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bytes = good;
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << bit % 8));
        TiXmlDocument doc;
        if (!ps::decodeProfile(bytes, doc, wasPlain, check, why))
            ++found;
        else if (rootText(doc) == want)
            ++harmless;
        else
            silent.push_back(bit);
    }
    EXPECT_TRUE(silent.empty()) << silent.size() << " of " << good.size() * 8
                                << " flips changed the profile unseen, the first at bit " << silent[0];
    EXPECT_GT(found, 0);

    // Through the real load: the coins' digit flipped, 400 read as 500.
    std::string plain;
    ASSERT_TRUE(ps::unscramble(good, profileScrambleKey(), plain));
    std::string damaged = good;
    const std::size_t digit = 4 + plain.find("<ALLCOIN>400") + 9;
    damaged[digit] = static_cast<char>(damaged[digit] ^ 1);
    write(damaged);
    EXPECT_EQ(reload()->getcoin(), 100);
    EXPECT_EQ(read("PermanentData.xml.bad"), damaged);

    // Saved before saves were checked: loads, and is checked from now on.
    write(scrambled(plain.substr(0, plain.rfind("<!--crc32 "))));
    EXPECT_EQ(reload()->getcoin(), 400);
    EXPECT_FALSE(exists("PermanentData.xml.bad1"));
    TiXmlDocument again;
    ASSERT_TRUE(ps::decodeProfile(read(), again, wasPlain, check, why)) << why;
    EXPECT_EQ(check, ps::SealCheck::good);
}

// A count below zero (an edited or damaged file; with -3 lives the map
// opened a level) is repaired as it is read, with a line in the log.
TEST_F(ProfileLoadTest, CountersOutOfRangeAreRepairedOnLoad) {
    struct Case {
        const char* element;
        const char* text;
        int (OverallSituation::*get)() const;
        int want;
    };
    const Case cases[] = {
        {"ALLCOIN", "-50", &OverallSituation::getcoin, 0},
        {"CURRENTBLOOD", "-3", &OverallSituation::getcurBlood, 0},
        {"ALLMAGIC", "-2147483648", &OverallSituation::getmagic, 0},
        {"ALLBLOOD", "0", &OverallSituation::getblood, 5},  // no maximum: the installed one
        {"ALLBLOOD", "-7", &OverallSituation::getblood, 5},
        {"ALLCOIN", "2147483647", &OverallSituation::getcoin, INT_MAX},  // in range: kept
        {"CURRENTBLOOD", "0", &OverallSituation::getcurBlood, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.text);
        TiXmlDocument doc;
        doc.Parse(installedBytes().c_str());
        doc.RootElement()->FirstChildElement(c.element)->FirstChild()->SetValue(c.text);
        write(saved(ps::printDocument(doc)));
        std::vector<std::string> lines;
        eng::setLogCapture(&lines);
        OverallSituation* p = reload();
        eng::setLogCapture(nullptr);
        EXPECT_EQ((p->*c.get)(), c.want);
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(c.element) != std::string::npos && l.find("repaired") != std::string::npos;
        });
        EXPECT_EQ(logged, std::to_string(c.want) != c.text);
    }
}

TEST_F(ProfileLoadTest, MissingAndUnusableEntriesAreRestoredWithTheirDefaults) {
    TiXmlDocument doc;
    doc.Parse(installedBytes().c_str());
    TiXmlElement* root = doc.RootElement();
    root->FirstChildElement("ALLCOIN")->FirstChild()->SetValue("777");
    root->RemoveChild(root->FirstChildElement("ALLMAGIC"));
    root->RemoveChild(root->FirstChildElement("LEAD3"));
    root->FirstChildElement("ALLhAMMER")->Clear();                        // no text child left
    root->FirstChildElement("ALLBLOOM")->FirstChild()->SetValue("lots");  // not a number
    root->FirstChildElement("ALLTRASH")->FirstChild()->SetValue("99999999999");
    root->FirstChildElement("ALLBLOODTIMERESUME")->FirstChild()->SetValue("20261230035959");
    TiXmlElement* group4 = root->FirstChildElement("BIGLEVEL4");
    group4->RemoveChild(group4->FirstChildElement("level37"));
    group4->FirstChildElement("level35")->SetAttribute("bestscore", "4200");
    group4->FirstChildElement("level35")->RemoveAttribute("star");
    root->RemoveChild(root->FirstChildElement("BIGLEVEL15"));
    write(scrambled(ps::printDocument(doc)));

    OverallSituation* p = reload();
    EXPECT_FALSE(exists("PermanentData.xml.bad"));
    EXPECT_EQ(p->getcoin(), 777) << "the player's own values stay";
    EXPECT_EQ(p->getmagic(), 2);
    EXPECT_EQ(p->gethammer(), 2);
    EXPECT_EQ(p->gethorizontal(), 2);
    EXPECT_EQ(text("LEAD3"), "true");
    EXPECT_EQ(p->getvertical(), 0) << "beyond int: refused";
    EXPECT_EQ(text("ALLBLOODTIMERESUME"), "20261230035959") << "a clock text is a good value";

    // Restored on disk too, level records in level order.
    TiXmlDocument disk;
    parseDisk(disk);
    const TiXmlElement* g4 = disk.RootElement()->FirstChildElement("BIGLEVEL4");
    ASSERT_NE(g4, nullptr);
    int n = 31;
    for (const TiXmlElement* e = g4->FirstChildElement(); e; e = e->NextSiblingElement(), ++n)
        EXPECT_EQ(e->ValueStr(), levelRecordName(n));
    EXPECT_EQ(n, 41);
    EXPECT_STREQ(g4->FirstChildElement("level35")->Attribute("bestscore"), "4200");
    EXPECT_STREQ(g4->FirstChildElement("level35")->Attribute("star"), "0");
    EXPECT_NE(disk.RootElement()->FirstChildElement("BIGLEVEL15"), nullptr);
    EXPECT_NE(p->getLevelRecord(150), nullptr);
}

TEST_F(ProfileLoadTest, WithoutADataDirectoryNothingIsWritten) {
    XMLRources.clear();
    OverallSituation* p = OverallSituation::getInstance();
    ASSERT_NE(p->getXML(), nullptr);
    EXPECT_EQ(p->getcoin(), 100);
    p->setcoin(5);
    p->savaData();
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_FALSE(std::filesystem::exists("/PermanentData.xml"));
}

TEST_F(ProfileLoadTest, PackageWithoutAProfileFallsBackToTheBuiltInOne) {
    eng::FileUtils::getInstance()->setPackageRoot(dir_ + "/no-package");
    OverallSituation* p = OverallSituation::getInstance();
    EXPECT_EQ(p->getcoin(), 100);
    EXPECT_NE(p->getLevelRecord(1), nullptr);
    TiXmlDocument disk;
    parseDisk(disk);
}

TEST(ProfileHelpers, TextAndPaths) {
    EXPECT_EQ(itostring(0), "0");
    EXPECT_EQ(itostring(42), "42");
    EXPECT_EQ(itostring(-7), "-7");
    EXPECT_EQ(itostring(INT_MIN), "-2147483648");
    const std::string saved = XMLRources;
    XMLRources = "/data/x";
    EXPECT_EQ(getPerXMLfilePath("EraseGame1.xml"), "/data/x/EraseGame1.xml");
    EXPECT_EQ(getDir(), "/data/x/");
    XMLRources = saved;
}

}  // namespace
