// The screens end to end in the built game, offscreen: committed scripts
// (docs/screens.script and tests/app/scripts) tap through them as a player
// does; the program's last line names the screen it ended on, and the
// screenshots and the data directory show the rest.
#include <tinyxml.h>

#include "GameProcess.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

using namespace gametest;

namespace {

const std::string kSource = PT_SOURCE_DIR;
// Ends in an open "--script ", so a caller appends just the file name. "data" is a relative path,
// which the tests look for as dir/data after a run.
const std::string kArgs = "--offscreen --fixed-step --seed 1 --data-dir data --script ";

// Runs the game in dir on a copy of the script that is always named run.script. Overwriting lets
// one test play several scripts in the same directory, and whatever the earlier run left under
// data is there for the next start.
Result play(const std::filesystem::path& dir, const std::string& script) {
    std::filesystem::copy_file(script, dir / "run.script", std::filesystem::copy_options::overwrite_existing);
    return runGame(kArgs + "run.script", dir);
}

// Searches from the end, since a run prints a line for more than one screen. The 8 is the length
// of "screen: ", so "screen: level 1\n" gives "level 1". Without a closing newline the length is
// oversized and substr stops at the end of the output.
std::string lastScreen(const Result& r) {
    const std::size_t at = r.out.rfind("screen: ");
    if (at == std::string::npos) return "<none>";
    return r.out.substr(at + 8, r.out.find('\n', at) - at - 8);
}

// An open level's button is orange; a locked one grey.
::testing::AssertionResult orange(const std::array<double, 3>& c) {
    // Red must be strong and well ahead of blue: 230,140,40 passes, while a pale 210,200,190 fails
    // because 210 is not above 270.
    if (c[0] > 200 && c[0] > c[2] + 80) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << c[0] << "," << c[1] << "," << c[2];
}
::testing::AssertionResult grey(const std::array<double, 3>& c) {
    // Only the distance between neighbouring channels counts, not brightness: 120,115,95 passes
    // with gaps of 5 and 20.
    if (std::abs(c[0] - c[1]) < 20 && std::abs(c[1] - c[2]) < 25) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << c[0] << "," << c[1] << "," << c[2];
}
// Sums the channel gaps between two pictures at the same point. 200,100,50 against 170,120,40
// gives 30 + 20 + 10 = 60, which just misses the "over 60" that the tests ask for.
double difference(const Shot& a, const Shot& b, float x, float y) {
    const auto p = a.mean(x, y, 5), q = b.mean(x, y, 5);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

// The saved profile, unscrambled.
bool savedProfile(const std::filesystem::path& file, TiXmlDocument& doc) {
    // False when the file can't be read, can't be unscrambled or isn't well-formed XML, so a true
    // result vouches for all three steps. doc is filled only once the first two succeed.
    std::string bytes, plain;
    if (!profile_storage::readWholeFile(file.string(), bytes)) return false;
    if (!profile_storage::unscramble(bytes, profileScrambleKey(), plain)) return false;
    doc.Parse(plain.c_str());
    return !doc.Error();
}

std::string text(TiXmlDocument& doc, const char* element) {
    const TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement(element) : nullptr;
    return e && e->GetText() ? e->GetText() : "<none>";
}

}  // namespace

TEST(ScreensFlow, AFirstStartShowsEachScreenAndInstallsTheData) {
    TempDir dir("screens_docs");
    Result r = play(dir.path, kSource + "/docs/screens.script");
    // Has to come before the exit code check, so that a machine without offscreen drawing skips
    // the test and doesn't fail it.
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastScreen(r), "map");
    EXPECT_NE(r.out.find("missing pictures: 0\n"), std::string::npos) << r.out;
    TiXmlDocument profile;
    EXPECT_TRUE(savedProfile(dir.path / "data/PermanentData.xml", profile)) << "installed and scrambled";
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data/EraseGame10.xml"));

    const Shot loading = loadShot(dir.path / "look_loading.png"), home = loadShot(dir.path / "look_home.png"),
               map = loadShot(dir.path / "look_map.png"), entry = loadShot(dir.path / "look_entry.png"),
               settings = loadShot(dir.path / "look_settings.png"),
               scrolled = loadShot(dir.path / "look_map_scrolled.png");
    // Stops here if a picture is missing, before any pixel of it is read.
    for (const Shot* s : {&loading, &home, &map, &entry, &settings, &scrolled}) ASSERT_TRUE(s->ok());
    const auto purple = loading.mean(240, 100);
    EXPECT_GT(purple[2], purple[1] + 40) << "the loading picture";
    const auto start = home.mean(200, 108);
    EXPECT_GT(start[1], start[0] + 30) << "the green start button";
    EXPECT_TRUE(orange(map.mean(318, 413))) << "level 1 open";
    EXPECT_TRUE(grey(map.mean(218, 589, 2))) << "level 3 locked";
    const auto board = entry.mean(240, 440);
    EXPECT_GT(board[0], 230) << "the entry dialog's board";
    EXPECT_GT(difference(settings, map, 150, 318), 60) << "the settings panel";
    // The same point that was orange on the unscrolled map, so the pair of checks shows that the
    // map moved.
    EXPECT_FALSE(orange(scrolled.mean(318, 413))) << "scrolled away from level 1";
}

TEST(ScreensFlow, PlayingLevelOneKeepsTheProfileForTheNextStartAndARemovedOneComesBack) {
    TempDir dir("screens_profile");
    Result r = play(dir.path, kSource + "/tests/app/scripts/play_level_1.script");
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastScreen(r), "level 1");
    TiXmlDocument profile;
    ASSERT_TRUE(savedProfile(dir.path / "data/PermanentData.xml", profile));
    EXPECT_EQ(text(profile, "CURRENTPT"), "1");

    // The next start opens the map at the level last opened.
    r = play(dir.path, kSource + "/tests/app/scripts/open_map.script");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastScreen(r), "map");
    // The level 1 button is looked for at y 175 here, not at 413 where a new player's map has it.
    EXPECT_TRUE(orange(loadShot(dir.path / "map.png").mean(318, 175))) << "level 1, scrolled into the middle";

    // Only the profile goes; the rest of the data directory stays. The button back at y 413 then
    // shows that the remembered level was dropped with it.
    std::filesystem::remove(dir.path / "data/PermanentData.xml");
    r = play(dir.path, kSource + "/tests/app/scripts/open_map.script");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(orange(loadShot(dir.path / "map.png").mean(318, 413))) << "a new player's map again";
}

TEST(ScreensFlow, LevelFivesPropsAreLockedAndLevelSixTakesItsBombFromTheStock) {
    TempDir dir("screens_props");
    // SaveFile doesn't create directories, and the game hasn't run yet to make this one.
    std::filesystem::create_directories(dir.path / "data");
    TiXmlDocument installed((std::string(PT_ASSETS_DIR) + "/PermanentData.xml").c_str());
    ASSERT_TRUE(installed.LoadFile());
    TiXmlElement* root = installed.RootElement();
    for (int level = 1; level <= 6; ++level)
        root->FirstChildElement("BIGLEVEL1")
            ->FirstChildElement(("level" + std::to_string(level)).c_str())
            ->SetAttribute("isUnlock", "true");
    // FirstChild is the text node inside the element, so SetValue replaces the number; on the
    // element itself it would change the tag name.
    root->FirstChildElement("CURRENTPT")->FirstChild()->SetValue("5");
    // A stock of exactly one makes the use visible: the saved count must be 0 after the run.
    root->FirstChildElement("ALLBOMB")->FirstChild()->SetValue("1");
    ASSERT_TRUE(installed.SaveFile((dir.path / "data/PermanentData.xml").string().c_str()));

    Result r = play(dir.path, kSource + "/tests/app/scripts/props_5_and_6.script");
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastScreen(r), "level 6");
    TiXmlDocument profile;
    ASSERT_TRUE(savedProfile(dir.path / "data/PermanentData.xml", profile));
    EXPECT_EQ(text(profile, "ALLBOMB"), "0");
    EXPECT_EQ(text(profile, "CURRENTPT"), "6");
    // Level 5's bomb under its lock, level 6's bright with its check mark.
    const Shot five = loadShot(dir.path / "entry5.png"), six = loadShot(dir.path / "entry6.png");
    ASSERT_TRUE(five.ok() && six.ok());
    // Both dialogs are compared at the same point, on the bomb's picture.
    EXPECT_GT(difference(five, six, 131, 245), 60);
}

TEST(ScreensFlow, TheExitPromptSettingsAndAboutOpenAndCloseByTheirButtonsAndTheBackKey) {
    TempDir dir("screens_dialogs");
    Result r = play(dir.path, kSource + "/tests/app/scripts/dialogs.script");
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Shot exit = loadShot(dir.path / "exit.png"), map = loadShot(dir.path / "map.png"),
               about = loadShot(dir.path / "about.png"), settings = loadShot(dir.path / "settings.png");
    ASSERT_TRUE(exit.ok() && map.ok() && about.ok() && settings.ok());
    // One comparison covers both steps: if the prompt had never opened, or had stayed open, the
    // two pictures would match here.
    EXPECT_GT(difference(exit, map, 240, 360), 60) << "the back key opened the prompt, and closed it again";
    EXPECT_GT(difference(about, settings, 380, 500), 60)
        << "the about page over the settings, closed by its button";
    EXPECT_GT(difference(settings, map, 150, 318), 60) << "the settings panel stays under the about page";
    // Quit ended the game: the script's last picture was never taken.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "after_quit.png"));
}
