// A data directory that someone else has had their hands on: a FIFO at a
// data file's name, a profile with a flipped bit or with counts below zero.
// The start never waits, nothing unusable is read as the player's, and a
// player who starts again finds what was saved.
#include <sys/stat.h>

#include "ScreensFixture.h"
#include "board/Language.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"
#include "screens/CenterGame.h"
#include "screens/ShopBloodLayer.h"
#include "support/FifoWatchdog.h"

using namespace screenstest;

namespace {

namespace ps = profile_storage;

std::string readBytes(const std::string& file) {
    std::string bytes;
    ps::readWholeFile(file, bytes);
    return bytes;
}

// The saved profile's text with its check removed.
std::string savedText(const std::string& file) {
    std::string plain;
    EXPECT_TRUE(ps::unscramble(readBytes(file), profileScrambleKey(), plain));
    EXPECT_EQ(ps::unseal(plain), ps::SealCheck::good);
    return plain;
}

void writeBytes(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(ps::replaceFile(file, file + ".w", bytes));
}

}  // namespace

TEST_F(ScreensTest, AFifoInTheDataDirectoryNeverHoldsTheStart) {
    for (const std::string name : {"PermanentData.xml", "EraseGame1.xml"}) {
        SCOPED_TRACE(name);
        stopGame();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_EQ(::mkfifo(path(name).c_str(), 0600), 0);
        {
            testsupport::FifoWatchdog watchdog({path(name)}, std::chrono::seconds(10));
            reachMap();
            EXPECT_FALSE(watchdog.fired()) << "the start waited on the FIFO";
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(path(name)));
        // The profile's stand-in is kept aside, a level file's only replaced.
        EXPECT_EQ(std::filesystem::is_fifo(path(name + ".bad")), name == "PermanentData.xml");
        EXPECT_EQ(OverallSituation::getInstance()->getcoin(), 100);
        ASSERT_NE(screen<HomeSelect>(), nullptr);
        EXPECT_TRUE(screen<HomeSelect>()->getLevelButton(1)->isEnabled());
    }
    stopGame();
}

// A flipped bit in the coins: refused, kept aside, and the installed profile
// plays on and saves as any other.
TEST_F(ScreensTest, ADamagedProfileGivesWayToTheInstalledOneWhichThenSavesAsUsual) {
    reachMap();
    OverallSituation::getInstance()->setcoin(400);
    OverallSituation::getInstance()->savaData();
    stopGame();

    std::string bytes = readBytes(path("PermanentData.xml"));
    const std::size_t digit = 4 + savedText(path("PermanentData.xml")).find("<ALLCOIN>400") + 9;
    bytes[digit] = static_cast<char>(bytes[digit] ^ 1);  // 400 would read as 500
    writeBytes(path("PermanentData.xml"), bytes);

    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCoinLabel()->getLastNum(), 100);
    EXPECT_EQ(map->getLivesLabel()->getLastNum(), 5);
    EXPECT_TRUE(map->getLevelButton(1)->isEnabled());
    EXPECT_FALSE(map->getLevelButton(2)->isEnabled());
    EXPECT_EQ(readBytes(path("PermanentData.xml.bad")), bytes);
    OverallSituation::getInstance()->setcoin(250);
    OverallSituation::getInstance()->savaData();
    stopGame();

    reachMap();
    EXPECT_EQ(screen<HomeSelect>()->getCoinLabel()->getLastNum(), 250);
    EXPECT_FALSE(std::filesystem::exists(path("PermanentData.xml.bad1")));
}

// With -3 lives the map opened a level: the count is repaired to none as the
// profile loads, so the map offers lives instead.
TEST_F(ScreensTest, NegativeCountsInTheProfileAreRepairedBeforeTheMapUsesThem) {
    reachMap();
    stopGame();
    std::string text = savedText(path("PermanentData.xml"));
    for (const auto& [element, value] :
         {std::pair<std::string, std::string>{"CURRENTBLOOD", "-3"}, {"ALLCOIN", "-50"}}) {
        const std::size_t at = text.find("<" + element + ">") + element.size() + 2;
        text.replace(at, text.find('<', at) - at, value);
    }
    writeBytes(path("PermanentData.xml"), ps::scramble(ps::seal(text), profileScrambleKey()));

    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCoinLabel()->getLastNum(), 0);
    EXPECT_EQ(map->getLivesLabel()->getLastNum(), 0);
    tapOn(map->getLevelButton(1));
    EXPECT_EQ(screens::dialogOn<CenterGame>(map), nullptr) << "a level opened without a life";
    EXPECT_NE(screens::dialogOn<ShopBloodLayer>(map), nullptr);
}
