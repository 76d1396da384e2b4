#include "platform/ResidentMemory.h"

#include <unistd.h>

#include <cstdio>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#define PT_RESIDENT_MEMORY 1
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#endif

namespace eng {

namespace {

#ifdef PT_RESIDENT_MEMORY
// Drops the resident pages of the shader compiler's code: the executable,
// read-only segments of the loaded libLLVM. Those pages are never written,
// so dropping them loses nothing; a writable segment (relocated data) would.
int releaseCompilerSegments(dl_phdr_info* info, std::size_t, void*) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "/libLLVM")) return 0;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X) || (ph.p_flags & PF_W)) continue;
        // Whole pages inside the segment only: its first and last may be
        // shared with a neighbouring segment.
        const std::uintptr_t from = (info->dlpi_addr + ph.p_vaddr + page - 1) & ~(page - 1);
        const std::uintptr_t to = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz) & ~(page - 1);
        if (to <= from) continue;
        // The loader gives addresses as integers.
        void* at = reinterpret_cast<void*>(from);  // NOLINT(performance-no-int-to-ptr)
        madvise(at, to - from, MADV_DONTNEED);
    }
    return 0;
}
#endif

}  // namespace

void releaseCompilerCode() {
#ifdef PT_RESIDENT_MEMORY
    dl_iterate_phdr(releaseCompilerSegments, nullptr);
#endif
}

long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const bool ok = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
    std::fclose(f);
    return ok ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void trimHeap() {
#if defined(PT_RESIDENT_MEMORY) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
