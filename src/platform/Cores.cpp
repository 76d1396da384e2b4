/*
 * Counts the cores open to this process, from its affinity mask on Linux, otherwise from the
 * standard library.
 */
#include "platform/Cores.h"

#include <sched.h>

#include <thread>

namespace eng {

std::size_t usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return std::size_t(CPU_COUNT(&set));
#endif
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown.
    return n > 0 ? n : 1;
}

}  // namespace eng
