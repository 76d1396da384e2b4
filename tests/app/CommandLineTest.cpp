// The game's command line and script files, through the built program:
// anything it cannot use ends the run at once with exit code 2 and one line.
#include <sys/stat.h>

#include "GameProcess.h"

using namespace gametest;

// Every case must end with exit code 2, even those with --offscreen. There is no skip for code 3
// here, so the refusal has to come before the game tries for an OpenGL context.
TEST(CommandLine, RefusesBadOptionsWithOneLine) {
    TempDir dir("cli");
    // A package that ships level 1 only, and a script that asks for level 2.
    std::filesystem::create_directories(dir.path / "pkg" / "xml");
    // An empty level is enough, as the package cases only turn on whether the file for level 2
    // exists.
    writeFile(dir.path / "pkg" / "xml" / "EraseGame1.xml", "<EraseGame/>");
    writeFile(dir.path / "level2.txt", "level 2\nquit\n");
    writeFile(dir.path / "quit.txt", "quit\n");
    // Nothing ever opens the other end of this FIFO, so a plain blocking open of it would hang the
    // run. An assertion, because the FIFO cases mean nothing without it.
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    // args is pasted into a shell command run inside dir, so relative names there mean the files
    // made above; says need only be part of the message.
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--bogus", "not expected: --bogus"},
        {"--level 0", "--level: \"0\" is not a whole number in 1..150"},
        {"--level 151", "--level: \"151\" is not a whole number in 1..150"},
        {"--level 3x", "--level: \"3x\" is not a whole number"},
        {"--level 0x3", "--level: \"0x3\" is not a whole number"},
        {"--level 2147483647", "--level: \"2147483647\" is not a whole number"},
        {"--level 4294967297", "--level: \"4294967297\" is not a whole number"},  // 1 once cut to an int
        {"--seed -4", "--seed: \"-4\" is not a whole number in 0..253402300799"},
        {"--store maybe", "--store: \"maybe\" is not ask, approve or decline"},
        {"--script", "--script: 1 required FILE missing"},
        {"--script s.txt --record s.txt", "would overwrite the script"},
        {"--stats", "--stats: 1 required FILE missing"},
        {"--script s.txt --stats s.txt", "--stats would overwrite the script"},
        {"--stats /nonexistent/pt/f.csv --offscreen",
         "cannot write the frame statistics to /nonexistent/pt/f.csv"},
        {"--record fifo --offscreen", "record: cannot write fifo: it is a FIFO that nobody reads"},
        {"--assets /nonexistent/pt --offscreen", "no package folder at /nonexistent/pt"},
        {"--script missing.txt --offscreen", "cannot read the script missing.txt"},
        {"--assets pkg --level 2 --script quit.txt --offscreen",
         "level 2 is not in the package (no xml/EraseGame2.xml in pkg)"},
        {"--assets pkg --script level2.txt --offscreen", "level 2 is not in the package"},
        {"--seed 9223372036854775807 --script quit.txt --offscreen",
         "--seed: \"9223372036854775807\" is not a whole number in 0..253402300799"},
        {"--script pkg --offscreen", "cannot read the script pkg: it is a folder"},
        // Neither blocks nor reads for ever.
        {"--script fifo --offscreen", "cannot read the script fifo: it is not a regular file"},
        {"--script /dev/zero --offscreen", "cannot read the script /dev/zero: it is not a regular file"},
        {"--script ./quit.txt --record quit.txt --offscreen", "--record would overwrite the script it plays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = runGame(c.args, dir.path);
        EXPECT_EQ(r.exitCode, 2);
        // One line, and nothing else.
        EXPECT_EQ(r.err.rfind("[plumtwist] ", 0), 0u) << r.err;
        // The first newline must also be the last character. Empty output would pass this line,
        // since npos equals 0 - 1 in size_t, but it fails the prefix check above.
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
        // Each case overwrites the same s.txt, so the expected message always starts with that
        // name.
        writeFile(dir.path / "s.txt", c.script);
        Result r = runGame("--offscreen --script s.txt --data-dir data", dir.path);
        EXPECT_EQ(r.exitCode, 2);
        // says begins with the line number, so this checks file, line and reason as one piece of
        // text.
        EXPECT_NE(r.err.find("script s.txt " + std::string(c.says)), std::string::npos) << r.err;
        // Refused before anything starts: no window, no data directory work.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "data" / "EraseGame1.xml"));
    }
}

// Help is a success, not a refusal: exit code 0, the text on standard output and nothing on
// standard error. The --store entry also pins its choices and its default, ask.
TEST(CommandLine, HelpDescribesEveryOption) {
    TempDir dir("help");
    for (const char* args : {"--help", "-h"}) {
        Result r = runGame(args, dir.path);
        EXPECT_EQ(r.exitCode, 0) << args;
        EXPECT_EQ(r.err, "") << args;
        for (const char* option : {"--offscreen", "--level", "--script", "--record", "--fixed-step", "--seed",
                                   "--data-dir", "--assets", "--store ask|approve|decline=ask", "--stats"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
}

// An output that cannot be written fails the run: a recording or statistics
// lost to a full disk, a shot onto a FIFO nobody reads (which must not block).
TEST(CommandLine, LostOutputIsAFailedRun) {
    TempDir dir("full");
    // The short wait lets some frames run, so there is something to record and measure before
    // quitting.
    writeFile(dir.path / "quit.txt", "wait 0.1\nquit\n");
    // The shot is taken in mid-run, so its FIFO is met only then, unlike a FIFO given to --record,
    // which is refused at the start with code 2.
    writeFile(dir.path / "shot.txt", "wait 0.1\nshot fifo\nquit\n");
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    // /dev/full is a Linux device that opens normally and fails each write as if the disk were
    // full, so these losses show only once data is written out.
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--record /dev/full --script quit.txt",
         "record: cannot write /dev/full: the recording is incomplete"},
        {"--stats /dev/full --script quit.txt",
         "cannot write the frame statistics to /dev/full: they are incomplete"},
        {"--script shot.txt", "screenshot: cannot write fifo: it is a FIFO that nobody reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = runGame(std::string(c.args) + " --offscreen --data-dir data", dir.path);
        // Has to come before the exit code check, or a machine without an offscreen context would
        // fail instead of skipping.
        PT_SKIP_WITHOUT_OFFSCREEN(r);
        // Code 1, not 2: the command line was usable and the run began, but its output was lost.
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The same runs onto ordinary files succeed.
    Result ok =
        runGame("--record rec.txt --stats stats.csv --script quit.txt --offscreen --data-dir data", dir.path);
    // This run is the control: with the same script and writable files the exit code is 0, so the
    // failures above come from the outputs alone.
    PT_SKIP_WITHOUT_OFFSCREEN(ok);
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
}
