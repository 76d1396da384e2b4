// The failure end of PT_ASSERT.
#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void assertFailed(const char* what, const char* file, int line) {
    // Straight to stderr: a quiet or captured log must not hide why we abort.
    std::fprintf(stderr, "[plumtwist] assertion failed: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
