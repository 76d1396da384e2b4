// A copy of this process's private writable memory, put back on demand.
//
// The bot's look-ahead plays each candidate swap on the running session and
// then rolls the whole process back to the moment before it: the state a
// fork()ed child would have started from, for one memory copy instead of a
// process (its page tables, its copy-on-write faults, its exit and the
// wake-ups of waiting for it).
//
// What it covers: every private writable mapping but the stack -- the heap,
// anonymous mappings, the data of the program and of every library (the C
// library's allocator and stdio state included). Objects on the stack that
// the rolled-back work writes are added with keep(). Mappings made in
// between are removed and removed ones made again, the program break is put
// back, and descriptors opened in between are closed, as a child's exit
// would close them.
//
// Hazards: single-threaded processes only (another thread's memory would be
// rolled back under it). Files written in between stay written, as a
// child's do. A copied range made read-only in between is not noticed and
// faults when put back (the allocator never does that). Not with AddressSanitizer, ThreadSanitizer or
// valgrind, whose allocators and shadow memory live in mappings that cannot be copied: available() is false
// there (take() fails under valgrind) and callers fork instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MemoryCheckpoint {
public:
    MemoryCheckpoint() = default;
    MemoryCheckpoint(const MemoryCheckpoint&) = delete;
    MemoryCheckpoint& operator=(const MemoryCheckpoint&) = delete;
    ~MemoryCheckpoint();

    // False in builds whose memory cannot be copied (see above).
    static bool available();

    // A range outside the copied mappings (on the stack) to copy along with
    // them; at most kMaxKept, added before take().
    static constexpr std::size_t kMaxKept = 8;
    bool keep(const void* start, std::size_t bytes);
    void clearKept() { kept_ = 0; }

    // Copies the memory. False with `why` when it cannot (no /proc, another
    // thread, too many mappings or descriptors, no memory for the copy);
    // nothing that the caller sees has changed then.
    bool take(std::string& why);
    // Puts every copied byte back and the mappings and descriptors as they
    // were; may be called again for the same copy. False when that cannot be
    // done (failure() says why): the memory is then not the copy's and the
    // process must stop.
    bool restore();
    const char* failure() const { return failure_; }
    std::size_t bytes() const { return bytes_; }

    struct Range {
        std::uintptr_t begin = 0, end = 0;
        bool anonymous = false;
    };

private:
    static constexpr std::size_t kMaxRanges = 1024;
    static constexpr std::size_t kMaxFds = 256;
    // The working store, in a mapping of its own so that it is never rolled
    // back: the text of the memory map, the ranges, the open descriptors.
    struct Table {
        char text[256 * 1024];
        Range taken[kMaxRanges];
        Range now[kMaxRanges];
        unsigned char residency[64 * 1024];  // mincore()'s answer, a byte a page
        int fds[kMaxFds];
        int nowFds[kMaxFds];
    };

    bool readRanges(Range* out, std::size_t& count, std::string* why);
    bool readNumbers(int dirFd, int* out, std::size_t max, std::size_t& count);
    bool readFds(int* out, std::size_t& count);
    bool singleThreaded();
    bool addressSpacePages(std::size_t& pages);
    bool rangesStillMapped();
    bool remakeMappings();
    bool closeNewFds();
    bool ensureStore(std::size_t bytes, std::string& why);
    static std::size_t tableBytes();  // whole pages

    Range keptRanges_[kMaxKept];
    Table* table_ = nullptr;
    unsigned char* data_ = nullptr;
    std::size_t dataCapacity_ = 0;
    std::size_t ranges_ = 0, kept_ = 0, fds_ = 0, bytes_ = 0;
    std::size_t pages_ = 0;  // the address space's size at take()
    std::uintptr_t brk_ = 0;
    int statmFd_ = -1, fdDir_ = -1;  // kept open: read again at every restore
    bool taken_ = false;
    const char* failure_ = "";
};
