/*
 * Gives bad command lines one message form and exit status 2.
 */
#include "RunOptions.h"

#include <cstdio>

int usageError(const std::string& why) {
    std::fprintf(stderr, "plumtwist-sim: %s\n", why.c_str());
    return 2;
}
