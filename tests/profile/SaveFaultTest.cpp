// Saves that fail: a write cut off part-way, a full disk, a read-only data
// directory, a rename refused. Each leaves the previous profile as it was and
// loadable, says so in one line, and the next save tries again.
#include <cerrno>

#include "ProfileFixture.h"

namespace {

namespace ps = profile_storage;

enum class Fault { PartWrite, DiskFull, ReadOnlyDir, RenameFails };

Fault g_fault;
bool g_armed = false;
long g_written = 0;

long faultyWrite(int fd, const void* data, unsigned long size) {
    if (g_armed && g_fault == Fault::PartWrite && g_written > 0) {
        errno = EIO;
        return -1;
    }
    if (g_armed && g_fault == Fault::DiskFull) {
        errno = ENOSPC;
        return -1;
    }
    // Cut off part-way: the first call writes only half of what it was given.
    const unsigned long n = g_armed && g_fault == Fault::PartWrite ? size / 2 : size;
    const long w = ps::realFileCalls().write(fd, data, n);
    if (w > 0) g_written += w;
    return w;
}
int faultyMkstemp(char* pattern) {
    if (g_armed && g_fault == Fault::ReadOnlyDir) {
        errno = EROFS;
        return -1;
    }
    return ps::realFileCalls().mkstemp(pattern);
}
int faultyRename(const char* from, const char* to) {
    if (g_armed && g_fault == Fault::RenameFails) {
        errno = EIO;
        return -1;
    }
    return ps::realFileCalls().rename(from, to);
}

class SaveFaultTest : public ProfileDirTest {
protected:
    void SetUp() override {
        ProfileDirTest::SetUp();
        ps::fileCalls() = ps::FileCalls{faultyWrite, ps::realFileCalls().fsync, faultyRename, faultyMkstemp};
        eng::setLogCapture(&lines);
    }
    void TearDown() override {
        g_armed = false;
        eng::setLogCapture(nullptr);
        ps::fileCalls() = ps::realFileCalls();
        ProfileDirTest::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(SaveFaultTest, FailedSaveKeepsTheProfileAndTheNextOneRetries) {
    const std::pair<Fault, const char*> faults[] = {
        {Fault::PartWrite, "Input/output error"},
        {Fault::DiskFull, "No space left on device"},
        {Fault::ReadOnlyDir, "Read-only file system"},
        {Fault::RenameFails, "Input/output error"},
    };
    int coins = 500;
    for (const auto& [fault, reason] : faults) {
        SCOPED_TRACE(reason);
        OverallSituation* p = OverallSituation::getInstance();
        p->setcoin(coins);
        p->savaData();
        const std::string before = read();

        g_fault = fault;
        g_armed = true;
        g_written = 0;
        lines.clear();
        p->setcoin(coins + 1);
        p->savaData();  // fails; the game goes on
        g_armed = false;

        EXPECT_EQ(read(), before) << "the failed save touched the profile";
        EXPECT_EQ(temporaries(), 0) << "the failed save left its temporary file";
        ASSERT_EQ(lines.size(), 1u) << "one line says what failed";
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
        EXPECT_EQ(p->getcoin(), coins + 1);  // the game's own state is kept

        // Loadable as it was, without being set aside.
        TiXmlDocument disk;
        ASSERT_NO_FATAL_FAILURE(parseDisk(disk));

        // The next save writes the state the failed one could not.
        p->savaData();
        EXPECT_EQ(reload()->getcoin(), coins + 1);
        EXPECT_FALSE(exists("PermanentData.xml.bad"));
        coins += 10;
    }
}

}  // namespace
