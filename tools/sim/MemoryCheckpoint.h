// A copy of this process's private writable memory, put back on demand.
//
// The bot's look-ahead plays each candidate swap on the running session and
// then rolls the whole process back to the moment before it: the state a
// fork()ed copy would have started from, at the cost of one memory copy
// instead of a process (its page tables, its copy-on-write faults, its exit
// and the wake-ups of waiting for it).
//
// What it covers: every private writable mapping but the stack -- the heap,
// anonymous mappings, the data of the program and of every library (the C
// library's allocator and stdio state included). Objects on the stack that
// the rolled-back work writes are added with keep(). Mappings made in
// between are removed, removed ones made again, and the program break is put
// back.
//
// Hazards: single-threaded processes only (another thread's memory would be
// rolled back under it). Nothing outside memory is undone (files written,
// descriptors left open), just as a child's files outlive it. Not with
// AddressSanitizer, ThreadSanitizer or valgrind, whose allocators and shadow
// memory live in mappings that cannot be copied: available() is false there
// and callers fork instead.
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

    // Ranges outside the copied mappings (on the stack) copied along with
    // them; at most kMaxKept, set before take().
    static constexpr std::size_t kMaxKept = 8;
    bool keep(const void* at, std::size_t bytes);
    void clearKept() { kept_ = 0; }

    // Copies the memory. False with `why` when it cannot (no /proc, too many
    // mappings, no memory for the copy); nothing has changed then.
    bool take(std::string& why);
    // Puts every copied byte back and the mappings as they were. False when
    // the mappings could not be made as they were: the process's memory is
    // then not the checkpoint's and it must stop.
    bool restore();
    bool taken() const { return taken_; }
    std::size_t bytes() const { return bytes_; }

    struct Range {
        std::uintptr_t begin = 0, end = 0;
        bool anonymous = false;
    };

private:
    static constexpr std::size_t kMaxRanges = 1024;
    // The working store: the text of the memory map and the parsed ranges,
    // in a mapping of its own so that neither is rolled back.
    struct Table {
        char maps[256 * 1024];
        Range taken[kMaxRanges];
        Range now[kMaxRanges];
    };

    bool readRanges(Range* out, std::size_t& count, std::string* why);
    bool ensureStore(std::size_t bytes, std::string& why);

    Range keptRanges_[kMaxKept];
    Table* table_ = nullptr;
    unsigned char* data_ = nullptr;
    std::size_t dataCapacity_ = 0;
    std::size_t ranges_ = 0, kept_ = 0, bytes_ = 0;
    std::uintptr_t brk_ = 0;
    bool taken_ = false;
};
