// Launch installs the package's level files into the data directory on every
// start and the profile only when it is missing.
#include "GameProcess.h"

using namespace gametest;

TEST(Launch, ReinstallsLevelFilesAndAMissingProfile) {
    TempDir dir("launch");
    // The loading screen installs a second after launch.
    writeFile(dir.path / "s.txt", "wait 1.2\nquit\n");
    const std::string args = "--offscreen --fixed-step --seed 7 --data-dir data --script s.txt";
    Result first = runGame(args, dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(first);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto data = dir.path / "data";
    const std::string package = PT_ASSETS_DIR;
    ASSERT_TRUE(std::filesystem::exists(data / "PermanentData.xml"));
    for (int level : {1, 10}) {
        std::string name = "EraseGame" + std::to_string(level) + ".xml";
        EXPECT_EQ(readFile(data / name), readFile(package + "/xml/" + name)) << name;
    }

    // A damaged level file is written again; a removed profile comes back.
    writeFile(data / "EraseGame1.xml", "<broken");
    std::filesystem::remove(data / "PermanentData.xml");
    Result second = runGame(args, dir.path);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(data / "EraseGame1.xml"), readFile(package + "/xml/EraseGame1.xml"));
    EXPECT_TRUE(std::filesystem::exists(data / "PermanentData.xml"));
    EXPECT_FALSE(std::filesystem::exists(data / "EraseGame1.xml.part"));
}

// The package folder named relative to the working directory works as the
// absolute one does: every sheet and picture found, the profile installed.
TEST(Launch, RelativeAssetsFolderWorksAsTheAbsoluteOne) {
    TempDir dir("relative_assets");
    std::filesystem::path package = std::filesystem::path(PT_ASSETS_DIR).lexically_normal();
    if (package.filename().empty()) package = package.parent_path();
    const std::filesystem::path relative = std::filesystem::relative(package, dir.path);
    writeFile(dir.path / "s.txt", "wait 3\nquit\n");
    for (const std::string& assets : {package.string(), relative.string()}) {
        SCOPED_TRACE(assets);
        std::filesystem::remove_all(dir.path / "data");
        Result r =
            runGame("--offscreen --fixed-step --seed 7 --level 1 --data-dir data --script s.txt --assets '" +
                        assets + "'",
                    dir.path);
        PT_SKIP_WITHOUT_OFFSCREEN(r);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("missing assets: 0"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("missing pictures: 0"), std::string::npos) << r.out;
        EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "PermanentData.xml"));
    }
}

// Without a display SDL would fall back to its offscreen driver by itself;
// the game must not run where nobody sees it unless that was asked for.
TEST(Launch, WithoutADisplayOnlyAnOffscreenRunStarts) {
    TempDir dir("nodisplay");
    writeFile(dir.path / "s.txt", "quit\n");
    struct Unset {
        std::vector<std::pair<std::string, std::string>> saved;
        Unset() {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
                if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
                ::unsetenv(name);
            }
        }
        ~Unset() {
            for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
        }
    } noDisplay;
    Result seen = runGame("--fixed-step --data-dir data --script s.txt", dir.path);
    EXPECT_EQ(seen.exitCode, 3) << seen.err;
    EXPECT_NE(seen.err.find("[plumtwist] window: no display"), std::string::npos) << seen.err;
    EXPECT_TRUE(seen.out.empty()) << seen.out;

    Result offscreen = runGame("--offscreen --fixed-step --data-dir data --script s.txt", dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(offscreen);
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err;
}

// Under a file-size limit the saves fail and say so; the game is not killed
// (SIGXFSZ) and the profile it had stays as it was.
TEST(Launch, FileSizeLimitFailsTheSavesNotTheGame) {
    TempDir dir("fsize");
    writeFile(dir.path / "s.txt", "wait 1.5\nquit\n");
    const std::string args = "--offscreen --fixed-step --seed 7 --level 1 --data-dir data --script s.txt";
    Result first = runGame(args, dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(first);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string profile = readFile(dir.path / "data" / "PermanentData.xml");
    ASSERT_GT(profile.size(), 8000u);

    // 8 blocks of 512 bytes: room for the output, not for the profile.
    Result limited = runGame(args, dir.path, "", "ulimit -f 8");
    EXPECT_EQ(limited.exitCode, 0) << "killed by the limit? " << limited.err;
    EXPECT_EQ(readFile(dir.path / "data" / "PermanentData.xml"), profile);
    EXPECT_NE(limited.err.find("profile: cannot write"), std::string::npos) << limited.err;
}
