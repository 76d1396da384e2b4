#include "MemoryCheckpoint.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Addresses come from the kernel's memory map as numbers: the one place
// they become pointers again.
void* at(std::uintptr_t address) {
    return reinterpret_cast<void*>(address);  // NOLINT(performance-no-int-to-ptr)
}

std::size_t pageBytes() {
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t pagesFor(std::size_t bytes) {
    return (bytes + pageBytes() - 1) / pageBytes() * pageBytes();
}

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
    std::uintptr_t cursor = from.begin;
    for (std::size_t i = 0; i < count && cursor < from.end; ++i) {
        const Range& m = minus[i];
        if (m.end <= cursor || m.begin >= from.end) continue;
        if (m.begin > cursor && !piece(cursor, m.begin)) return false;
        cursor = m.end;
    }
    return cursor >= from.end || piece(cursor, from.end);
}

}  // namespace

MemoryCheckpoint::~MemoryCheckpoint() {
    if (table_) munmap(table_, tableBytes());
    if (data_) munmap(data_, dataCapacity_);
    if (statmFd_ >= 0) close(statmFd_);
    if (fdDir_ >= 0) close(fdDir_);
}

bool MemoryCheckpoint::available() {
    return kCopyableBuild;
}

bool MemoryCheckpoint::keep(const void* start, std::size_t bytes) {
    if (kept_ == kMaxKept) return false;
    const auto b = reinterpret_cast<std::uintptr_t>(start);
    keptRanges_[kept_++] = {b, b + bytes, false};
    return true;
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
    const std::size_t room = sizeof(table_->text);
    bool whole = false;
    while (used < room) {
        const ssize_t n = read(fd, table_->text + used, room - used);
        if (n < 0 && errno == EINTR) continue;
        whole = n == 0;
        if (n <= 0) break;
        used += std::size_t(n);
    }
    close(fd);
    if (!whole) {
        if (why) *why = used == room ? "the memory map is too long" : "cannot read /proc/self/maps";
        return false;
    }
    Range own[2] = {{reinterpret_cast<std::uintptr_t>(table_),
                     reinterpret_cast<std::uintptr_t>(table_) + tableBytes(), true},
                    {reinterpret_cast<std::uintptr_t>(data_),
                     reinterpret_cast<std::uintptr_t>(data_) + dataCapacity_, true}};
    if (own[1].begin < own[0].begin) std::swap(own[0], own[1]);
    const char* p = table_->text;
    const char* const end = table_->text + used;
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
        // Named anonymous mappings show as "[anon:name]".
        r.anonymous = pathLen == 0 || (pathLen == 6 && std::memcmp(path, "[heap]", 6) == 0) ||
                      (pathLen > 6 && std::memcmp(path, "[anon:", 6) == 0);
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

// The numbered entries of a /proc folder (descriptors, threads), ascending.
bool MemoryCheckpoint::readNumbers(int dirFd, int* out, std::size_t max, std::size_t& count) {
    count = 0;
    if (lseek(dirFd, 0, SEEK_SET) != 0) return false;
    for (;;) {
        const long n = syscall(SYS_getdents64, dirFd, table_->text, sizeof(table_->text));
        if (n < 0) return false;
        if (n == 0) break;
        for (long offset = 0; offset < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(table_->text + offset);
            offset += e->d_reclen;
            if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
            if (count == max) return false;
            int number = 0;
            for (const char* c = e->d_name; *c >= '0' && *c <= '9'; ++c) number = number * 10 + (*c - '0');
            std::size_t i = count++;
            for (; i > 0 && out[i - 1] > number; --i) out[i] = out[i - 1];
            out[i] = number;
        }
    }
    return true;
}

bool MemoryCheckpoint::readFds(int* out, std::size_t& count) {
    return readNumbers(fdDir_, out, kMaxFds, count);
}

bool MemoryCheckpoint::singleThreaded() {
    const int dir = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t threads = 0;
    const bool listed = dir >= 0 && readNumbers(dir, table_->nowFds, kMaxFds, threads);
    if (dir >= 0) close(dir);
    return listed && threads == 1;
}

bool MemoryCheckpoint::addressSpacePages(std::size_t& pages) {
    char buf[64];
    const ssize_t n = pread(statmFd_, buf, sizeof buf - 1, 0);
    if (n <= 0) return false;
    pages = 0;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i)
        pages = pages * 10 + std::size_t(buf[i] - '0');
    return true;
}

// Every copied range is still mapped (mincore() fails on a hole).
bool MemoryCheckpoint::rangesStillMapped() {
    const std::size_t chunk = sizeof(table_->residency) * pageBytes();
    for (std::size_t i = 0; i < ranges_; ++i) {
        for (std::uintptr_t from = table_->taken[i].begin; from < table_->taken[i].end; from += chunk) {
            const std::size_t len = std::min<std::size_t>(chunk, table_->taken[i].end - from);
            if (mincore(at(from), len, table_->residency) != 0) return false;
        }
    }
    return true;
}

// The mappings as they were: anonymous ones made since are removed (nothing
// in the restored memory knows them), removed ones (memory the allocator
// gave back) are made again for the copy to fill.
bool MemoryCheckpoint::remakeMappings() {
    std::size_t count = 0;
    if (!readRanges(table_->now, count, nullptr)) {
        failure_ = "cannot read the memory map";
        return false;
    }
    const Range* const taken = table_->taken;
    for (std::size_t i = 0; i < count; ++i) {
        if (!table_->now[i].anonymous) continue;
        eachPieceOutside(table_->now[i], taken, ranges_, [](std::uintptr_t b, std::uintptr_t e) {
            munmap(at(b), e - b);
            return true;
        });
    }
    for (std::size_t i = 0; i < ranges_; ++i) {
        const bool made =
            eachPieceOutside(taken[i], table_->now, count, [](std::uintptr_t b, std::uintptr_t e) {
                void* const start = at(b);
                return mmap(start, e - b, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0) == start;
            });
        if (!made) {
            failure_ = "a mapping given back cannot be made again";
            return false;
        }
    }
    return true;
}

// Descriptors opened since are closed; one closed since cannot be opened
// again, and whatever holds its number in the restored memory would use
// another file: that fails.
bool MemoryCheckpoint::closeNewFds() {
    std::size_t count = 0;
    if (!readFds(table_->nowFds, count)) {
        failure_ = "cannot list the open descriptors";
        return false;
    }
    // Both lists ascend: walk them side by side.
    std::size_t t = 0;
    for (std::size_t i = 0; i < count && (t == fds_ || table_->fds[t] >= table_->nowFds[i]); ++i) {
        if (t < fds_ && table_->fds[t] == table_->nowFds[i])
            ++t;
        else
            close(table_->nowFds[i]);
    }
    if (t < fds_) {
        failure_ = "a descriptor open at the checkpoint was closed since";
        return false;
    }
    return true;
}

bool MemoryCheckpoint::ensureStore(std::size_t bytes, std::string& why) {
    const auto mapped = [](std::size_t n) -> void* {
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    };
    if (!table_) table_ = static_cast<Table*>(mapped(tableBytes()));
    if (!table_) {
        why = "no memory for the memory map";
        return false;
    }
    if (bytes <= dataCapacity_) return true;
    if (data_) munmap(data_, dataCapacity_);
    // Room to grow, so that a session a little larger does not map anew.
    const std::size_t want = pagesFor(bytes + bytes / 4);
    data_ = static_cast<unsigned char*>(mapped(want));
    dataCapacity_ = data_ ? want : 0;
    if (!data_) why = "no memory for a copy of " + std::to_string(bytes) + " bytes";
    return data_ != nullptr;
}

bool MemoryCheckpoint::take(std::string& why) {
    taken_ = false;
    if (!available()) {
        why = "this build's memory cannot be copied";
        return false;
    }
    if (statmFd_ < 0) statmFd_ = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fdDir_ < 0) fdDir_ = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (statmFd_ < 0 || fdDir_ < 0) {
        why = "cannot read /proc/self";
        return false;
    }
    std::size_t count = 0;
    if (!ensureStore(0, why)) return false;
    if (!singleThreaded()) {
        why = "more than one thread";
        return false;
    }
    if (!readRanges(table_->taken, count, &why)) return false;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) bytes += table_->taken[i].end - table_->taken[i].begin;
    for (std::size_t i = 0; i < kept_; ++i) bytes += keptRanges_[i].end - keptRanges_[i].begin;
    // A new store is a new mapping, never inside the ranges just read.
    if (!ensureStore(bytes, why)) return false;
    std::size_t fds = 0, pages = 0;
    if (!readFds(table_->fds, fds) || !addressSpacePages(pages)) {
        why = "cannot list the open descriptors";
        return false;
    }
    // Every member is final before the copy: restore() puts back the copied
    // bytes, this object's own among them when it lives in static storage.
    ranges_ = count;
    fds_ = fds;
    pages_ = pages;
    bytes_ = bytes;
    brk_ = reinterpret_cast<std::uintptr_t>(sbrk(0));
    failure_ = "";
    taken_ = true;
    unsigned char* to = data_;
    for (std::size_t i = 0; i < count; ++i) {
        const Range& r = table_->taken[i];
        std::memcpy(to, at(r.begin), r.end - r.begin);
        to += r.end - r.begin;
    }
    for (std::size_t i = 0; i < kept_; ++i) {
        const Range& r = keptRanges_[i];
        std::memcpy(to, at(r.begin), r.end - r.begin);
        to += r.end - r.begin;
    }
    return true;
}

bool MemoryCheckpoint::restore() {
    if (!taken_) {
        failure_ = "nothing was taken";
        return false;
    }
    // The break first: the heap's mapping is then the size it was.
    if (reinterpret_cast<std::uintptr_t>(sbrk(0)) != brk_ && brk(at(brk_)) != 0) {
        failure_ = "the program break cannot be put back";
        return false;
    }
    // Usually nothing was mapped or given back: the address space is the
    // size it was and every copied range is there. Else the memory map says
    // what changed.
    std::size_t pages = 0;
    if (!(addressSpacePages(pages) && pages == pages_ && rangesStillMapped()) && !remakeMappings())
        return false;
    if (!closeNewFds()) return false;
    const unsigned char* from = data_;
    for (std::size_t i = 0; i < ranges_; ++i) {
        const Range& r = table_->taken[i];
        std::memcpy(at(r.begin), from, r.end - r.begin);
        from += r.end - r.begin;
    }
    for (std::size_t i = 0; i < kept_; ++i) {
        const Range& r = keptRanges_[i];
        std::memcpy(at(r.begin), from, r.end - r.begin);
        from += r.end - r.begin;
    }
    return true;
}

std::size_t MemoryCheckpoint::tableBytes() {
    return pagesFor(sizeof(Table));
}
