#include "MemoryCheckpoint.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <utility>

// Nothing here may allocate or keep state in the memory it copies between
// take() and the end of restore(): the heap, the globals and the C library's
// own data are overwritten under it. All working state is in table_ and
// data_, which are mappings of their own, and in locals.

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCopyableBuild = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCopyableBuild = false;
#else
constexpr bool kCopyableBuild = true;
#endif
#else
constexpr bool kCopyableBuild = true;
#endif

using Range = MemoryCheckpoint::Range;

std::uintptr_t hexAt(const char*& p, const char* end) {
    std::uintptr_t v = 0;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + std::uintptr_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + std::uintptr_t(c - 'a' + 10);
        else
            break;
    }
    return v;
}

// Hands `piece` each part of `from` outside every range of `minus` (sorted
// by start, not overlapping). Stops and says false as soon as `piece` does.
template <typename Piece>
bool eachPieceOutside(const Range& from, const Range* minus, std::size_t count, Piece piece) {
    std::uintptr_t at = from.begin;
    for (std::size_t i = 0; i < count && at < from.end; ++i) {
        const Range& m = minus[i];
        if (m.end <= at || m.begin >= from.end) continue;
        if (m.begin > at && !piece(at, m.begin)) return false;
        at = m.end;
    }
    return at >= from.end || piece(at, from.end);
}

}  // namespace

MemoryCheckpoint::~MemoryCheckpoint() {
    if (table_) munmap(table_, sizeof(Table));
    if (data_) munmap(data_, dataCapacity_);
}

bool MemoryCheckpoint::available() {
    return kCopyableBuild;
}

// The private writable mappings in address order, without the stack and
// this checkpoint's own two mappings.
bool MemoryCheckpoint::readRanges(Range* out, std::size_t& count, std::string* why) {
    count = 0;
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = "cannot read /proc/self/maps";
        return false;
    }
    std::size_t used = 0;
    const std::size_t room = sizeof(table_->maps);
    for (ssize_t n = 1; n > 0 && used < room; used += n > 0 ? std::size_t(n) : 0)
        n = read(fd, table_->maps + used, room - used);
    close(fd);
    if (used == room) {
        if (why) *why = "the memory map is too long";
        return false;
    }
    Range own[2] = {{reinterpret_cast<std::uintptr_t>(table_),
                     reinterpret_cast<std::uintptr_t>(table_) + sizeof(Table), true},
                    {reinterpret_cast<std::uintptr_t>(data_),
                     reinterpret_cast<std::uintptr_t>(data_) + dataCapacity_, true}};
    if (own[1].begin < own[0].begin) std::swap(own[0], own[1]);
    const char* p = table_->maps;
    const char* const end = table_->maps + used;
    while (p < end) {
        const char* const eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* const lineEnd = eol ? eol : end;
        Range r;
        r.begin = hexAt(p, lineEnd);
        ++p;  // '-'
        r.end = hexAt(p, lineEnd);
        ++p;  // ' '
        const bool writable = lineEnd - p >= 4 && p[1] == 'w' && p[3] == 'p';
        // The path is the sixth field: none for an anonymous mapping, "[heap]" for the heap.
        const char* path = p;
        for (int field = 0; field < 4 && path < lineEnd; ++field) {
            while (path < lineEnd && *path != ' ') ++path;
            while (path < lineEnd && *path == ' ') ++path;
        }
        const std::size_t pathLen = std::size_t(lineEnd - path);
        // valgrind's preloaded helpers: its allocator is not in these ranges.
        if (pathLen >= 9 && memmem(path, pathLen, "vgpreload", 9)) {
            if (why) *why = "running under valgrind";
            return false;
        }
        const bool stack = pathLen >= 6 && std::memcmp(path, "[stack", 6) == 0;
        r.anonymous = pathLen == 0 || (pathLen == 6 && std::memcmp(path, "[heap]", 6) == 0);
        p = eol ? eol + 1 : end;
        if (!writable || stack || r.end <= r.begin) continue;
        // The store's mappings may have merged with a neighbour: cut them out.
        const bool room = eachPieceOutside(r, own, 2, [&](std::uintptr_t b, std::uintptr_t e) {
            if (count == kMaxRanges) return false;
            out[count++] = {b, e, r.anonymous};
            return true;
        });
        if (!room) {
            if (why) *why = "too many mappings";
            return false;
        }
    }
    return true;
}

bool MemoryCheckpoint::ensureStore(std::size_t bytes, std::string& why) {
    const auto mapped = [](std::size_t n) -> void* {
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    };
    if (!table_) table_ = static_cast<Table*>(mapped(sizeof(Table)));
    if (!table_) {
        why = "no memory for the memory map";
        return false;
    }
    if (bytes <= dataCapacity_) return true;
    if (data_) munmap(data_, dataCapacity_);
    // Room to grow, so that a session a little larger does not map anew.
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t want = (bytes + bytes / 4 + page - 1) / page * page;
    data_ = static_cast<unsigned char*>(mapped(want));
    dataCapacity_ = data_ ? want : 0;
    if (!data_) why = "no memory for a copy of " + std::to_string(bytes) + " bytes";
    return data_ != nullptr;
}

bool MemoryCheckpoint::keep(const void* at, std::size_t bytes) {
    if (kept_ == kMaxKept) return false;
    const auto b = reinterpret_cast<std::uintptr_t>(at);
    keptRanges_[kept_++] = {b, b + bytes, false};
    return true;
}

bool MemoryCheckpoint::take(std::string& why) {
    taken_ = false;
    if (!available()) {
        why = "this build's memory cannot be copied";
        return false;
    }
    std::size_t count = 0;
    if (!ensureStore(0, why) || !readRanges(table_->taken, count, &why)) return false;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) bytes += table_->taken[i].end - table_->taken[i].begin;
    for (std::size_t i = 0; i < kept_; ++i) bytes += keptRanges_[i].end - keptRanges_[i].begin;
    // A new store is a new mapping, never inside the ranges just read.
    if (!ensureStore(bytes, why)) return false;
    // Every member is final before the copy: restore() puts back the copied
    // bytes, this object's own among them when it lives in static storage.
    ranges_ = count;
    bytes_ = bytes;
    brk_ = reinterpret_cast<std::uintptr_t>(sbrk(0));
    taken_ = true;
    unsigned char* to = data_;
    for (std::size_t i = 0; i < count; ++i) {
        const Range& r = table_->taken[i];
        std::memcpy(to, reinterpret_cast<const void*>(r.begin), r.end - r.begin);
        to += r.end - r.begin;
    }
    for (std::size_t i = 0; i < kept_; ++i) {
        const Range& r = keptRanges_[i];
        std::memcpy(to, reinterpret_cast<const void*>(r.begin), r.end - r.begin);
        to += r.end - r.begin;
    }
    return true;
}

bool MemoryCheckpoint::restore() {
    if (!taken_) return false;
    // The break first: the heap's mapping is then the size it was.
    if (reinterpret_cast<std::uintptr_t>(sbrk(0)) != brk_ && brk(reinterpret_cast<void*>(brk_)) != 0)
        return false;
    std::size_t count = 0;
    if (!readRanges(table_->now, count, nullptr)) return false;
    const Range* const taken = table_->taken;
    // Anonymous mappings made since: nothing in the restored memory knows them.
    for (std::size_t i = 0; i < count; ++i) {
        if (!table_->now[i].anonymous) continue;
        eachPieceOutside(table_->now[i], taken, ranges_, [](std::uintptr_t b, std::uintptr_t e) {
            munmap(reinterpret_cast<void*>(b), e - b);
            return true;
        });
    }
    // Mappings removed since (memory the allocator gave back): made again.
    for (std::size_t i = 0; i < ranges_; ++i) {
        const bool made = eachPieceOutside(taken[i], table_->now, count, [](std::uintptr_t b, std::uintptr_t e) {
            void* const at = reinterpret_cast<void*>(b);
            return mmap(at, e - b, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
                        -1, 0) == at;
        });
        if (!made) return false;
    }
    const unsigned char* from = data_;
    for (std::size_t i = 0; i < ranges_; ++i) {
        std::memcpy(reinterpret_cast<void*>(taken[i].begin), from, taken[i].end - taken[i].begin);
        from += taken[i].end - taken[i].begin;
    }
    for (std::size_t i = 0; i < kept_; ++i) {
        const Range& r = keptRanges_[i];
        std::memcpy(reinterpret_cast<void*>(r.begin), from, r.end - r.begin);
        from += r.end - r.begin;
    }
    return true;
}
