// The game's command line and script files, through the built program:
// anything it cannot use ends the run at once with exit code 2 and one line.
#include "GameProcess.h"

using namespace gametest;

TEST(CommandLine, RefusesBadOptionsWithOneLine) {
    TempDir dir("cli");
    // A package that ships level 1 only, and a script that asks for level 2.
    std::filesystem::create_directories(dir.path / "pkg" / "xml");
    writeFile(dir.path / "pkg" / "xml" / "EraseGame1.xml", "<EraseGame/>");
    writeFile(dir.path / "level2.txt", "level 2\nquit\n");
    writeFile(dir.path / "quit.txt", "quit\n");
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--level 0", "--level wants a level from 1 to 150"},
        {"--level 151", "--level wants a level from 1 to 150"},
        {"--level 3x", "--level wants a level from 1 to 150"},
        {"--level 2147483647", "--level wants a level from 1 to 150"},
        {"--level 4294967297", "--level wants a level from 1 to 150"},  // 1 once cut to an int
        {"--seed -4", "--seed wants a whole number"},
        {"--script", "--script needs a value"},
        {"--script s.txt --record s.txt", "would overwrite the script"},
        {"--stats", "--stats needs a value"},
        {"--script s.txt --stats s.txt", "--stats would overwrite the script"},
        {"--stats /nonexistent/pt/f.csv --offscreen",
         "cannot write the frame statistics to /nonexistent/pt/f.csv"},
        {"--assets /nonexistent/pt --offscreen", "no package folder at /nonexistent/pt"},
        {"--script missing.txt --offscreen", "cannot read the script missing.txt"},
        {"--assets pkg --level 2 --script quit.txt --offscreen",
         "level 2 is not in the package (no xml/EraseGame2.xml in pkg)"},
        {"--assets pkg --script level2.txt --offscreen", "level 2 is not in the package"},
        {"--seed 9223372036854775807 --script quit.txt --offscreen",
         "--seed wants a whole number of seconds from 0 to 253402300799"},
        {"--script pkg --offscreen", "the script pkg is a folder"},
        {"--script ./quit.txt --record quit.txt --offscreen", "--record would overwrite the script it plays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = runGame(c.args, dir.path);
        EXPECT_EQ(r.exitCode, 2);
        // One line, and nothing else.
        EXPECT_EQ(r.err.rfind("[plumtwist] ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(CommandLine, BadScriptLineIsReportedWithItsNumber) {
    TempDir dir("script");
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait 1\n\ntap 10\n", "line 3: tap takes 2 arguments"},
        {"# comment\nwait -1\n", "line 2: \"-1\" is not a time in seconds"},
        {"wait 1  # a comment after a command\nwait -1 # too\n", "line 2: \"-1\" is not a time in seconds"},
        {"jump 1 2\n", "line 1: unknown command \"jump\""},
        {"tap 1 2\nseed 5\n", "line 2: seed must come before every other command"},
        {"drag 1 2 3 4 nan\n", "line 1: \"nan\" is not a time in seconds"},
        {"touch pressed 0 1 2\n", "line 1: touch phase \"pressed\""},
        {"key menu\n", "line 1: only \"key back\""},
        {"level 200\n", "line 1: \"200\" is not a level from 1 to 150"},
        {"tapcell 1\n", "line 1: tapcell takes 2 arguments"},
        {"clock 1e300\n", "line 1: \"1e300\" is not a clock start in seconds from 0 to 253402300799"},
        {"seed 9223372036854775807\n",
         "line 1: \"9223372036854775807\" is not a seed from 0 to 253402300799"},
        {"dragcell 0 0 0 10\n", "line 1: \"10\" is not a board row or column (0..9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        writeFile(dir.path / "s.txt", c.script);
        Result r = runGame("--offscreen --script s.txt --data-dir data", dir.path);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("script s.txt " + std::string(c.says)), std::string::npos) << r.err;
        // Refused before anything starts: no window, no data directory work.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "data" / "EraseGame1.xml"));
    }
}
