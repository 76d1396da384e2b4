// PT_ASSERT(cond, "what broke"): stops loudly where the code assumes
// something only a bug can break. Outside input (files, the host, touches)
// is never asserted: it is refused with a log line.
//
// On when PT_ASSERTS_ON is 1 (Debug and sanitizer builds, and so the tests
// run there); in Release the condition is not evaluated, so it must have no
// side effects.
#pragma once

namespace eng {

// Writes "assertion failed: what (file:line)" to stderr, even while the log
// is quiet, then aborts.
[[noreturn]] void assertFailed(const char* what, const char* file, int line);

}  // namespace eng

#if PT_ASSERTS_ON
#define PT_ASSERT(cond, what)                                         \
    do {                                                              \
        if (!(cond)) ::eng::assertFailed((what), __FILE__, __LINE__); \
    } while (0)
#else
#define PT_ASSERT(cond, what)  \
    do {                       \
        (void)sizeof(!(cond)); \
    } while (0)
#endif
