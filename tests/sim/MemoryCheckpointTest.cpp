// The look-ahead's memory copy (tools/sim/MemoryCheckpoint.h): whatever the
// work between take() and restore() did to the heap, the globals, a kept
// stack object, the mappings, the program break and the descriptors, the
// process afterwards is as it was at take() and goes on normally.
//
// Hazard: nothing may be asserted between take() and restore(): the test
// framework's own record of a failure would be rolled back with the rest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "MemoryCheckpoint.h"

namespace {

// In static storage, so rolled back with the rest; the test's own locals on
// the stack are not (that is what keep() is for).
int gMoves = 0;
char* gGiven = nullptr;
std::vector<char*> gLeft;

struct OnTheStack {
    int quiet = 0;
    char name[16] = "before";
};

bool mapped(const void* p) {
    unsigned char v = 0;
    const auto page = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(4095);
    return mincore(reinterpret_cast<void*>(page), 1, &v) == 0 || errno != ENOMEM;
}

int threads() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

// Far past glibc's threshold for a mapping of its own.
constexpr std::size_t kBig = std::size_t{4} << 20;

// What the rolled-back work does, each kind of change the session's play
// can make; `round` varies it so that a second restore of the same copy
// undoes different work.
struct Changes {
    void* madeBig = nullptr;
    int fd = -1;
};

Changes change(int round, std::map<int, std::string>& board, OnTheStack& stack) {
    Changes c;
    gMoves += 7 + round;
    for (int k = 0; k < 1000; k += 2) board.erase(k);
    for (int k = 1000; k < 3000; ++k) board[k] = "new piece " + std::to_string(k + round);
    std::free(gGiven);  // an allocator mapping given back
    gGiven = nullptr;
    c.madeBig = std::malloc(2 * kBig);  // a new one, kept, too big for the hole
    static_cast<char*>(c.madeBig)[0] = 1;
    for (int k = 0; k < 40000; ++k) gLeft.push_back(new char[200]);  // the break moves up
    stack.quiet = 180 + round;
    stack.name[0] = 'X';
    c.fd = open("/proc/self/stat", O_RDONLY);
    return c;
}

TEST(MemoryCheckpoint, PutsTheProcessBackAsItWasAndItGoesOn) {
    ASSERT_TRUE(MemoryCheckpoint::available());
    ASSERT_EQ(threads(), 1);
    auto* board = new std::map<int, std::string>;
    for (int k = 0; k < 1000; ++k) (*board)[k] = "piece " + std::to_string(k);
    gGiven = static_cast<char*>(std::malloc(kBig));
    for (std::size_t i = 0; i < kBig; i += 4096) gGiven[i] = char(i / 4096);
    char* const givenAt = gGiven;
    OnTheStack stack;
    gMoves = 3;
    const void* const breakAt = sbrk(0);

    MemoryCheckpoint cp;
    ASSERT_TRUE(cp.keep(&stack, sizeof stack));
    std::string why;
    ASSERT_TRUE(cp.take(why)) << why;
    for (int round = 0; round < 2; ++round) {
        const Changes c = change(round, *board, stack);
        const bool restored = cp.restore();
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(restored) << cp.failure();
        EXPECT_EQ(gMoves, 3);
        EXPECT_EQ(stack.quiet, 0);
        EXPECT_STREQ(stack.name, "before");
        EXPECT_EQ(sbrk(0), breakAt);
        EXPECT_FALSE(mapped(c.madeBig));
        EXPECT_EQ(fcntl(c.fd, F_GETFD), -1) << "a descriptor opened since stays open";
        ASSERT_EQ(gGiven, givenAt);
        EXPECT_TRUE(gLeft.empty());
        bool same = true;
        for (std::size_t i = 0; i < kBig; i += 4096) same = same && gGiven[i] == char(i / 4096);
        EXPECT_TRUE(same) << "the mapping given back is not there again with its bytes";
        ASSERT_EQ(board->size(), 1000u);
        EXPECT_EQ(board->at(0), "piece 0");
        EXPECT_EQ(board->at(999), "piece 999");
        EXPECT_EQ(board->count(1000), 0u);
    }
    // The allocator's state is whole: the same work again, then all freed.
    const Changes c = change(2, *board, stack);
    EXPECT_EQ(board->size(), 2500u);
    for (char* p : gLeft) delete[] p;
    gLeft.clear();
    std::free(c.madeBig);
    close(c.fd);
    delete board;
}

TEST(MemoryCheckpoint, RefusesToRestoreWhenADescriptorItHadWasClosed) {
    const int fd = open("/proc/self/stat", O_RDONLY);
    ASSERT_GE(fd, 0);
    MemoryCheckpoint cp;
    std::string why;
    ASSERT_TRUE(cp.take(why)) << why;
    close(fd);
    // The memory is left as the work left it, which stays whole.
    EXPECT_FALSE(cp.restore());
    EXPECT_NE(std::string(cp.failure()).find("descriptor"), std::string::npos) << cp.failure();
}

// Another thread's memory would be rolled back under it.
TEST(MemoryCheckpoint, IsNotTakenWithASecondThread) {
    std::atomic<bool> stop{false};
    std::thread other([&stop] {
        while (!stop) std::this_thread::yield();
    });
    MemoryCheckpoint cp;
    std::string why;
    EXPECT_FALSE(cp.take(why));
    EXPECT_EQ(why, "more than one thread");
    stop = true;
    other.join();
    EXPECT_TRUE(cp.take(why)) << why;
}

}  // namespace
