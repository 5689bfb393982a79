/*
 * Prints a last message, flushing it because abort() may not.
 */
#include "crect.h"

#include <cstdio>
#include <cstdlib>

void terminate(const char* msg) {
    std::fputs(msg, stderr);
    std::fflush(stderr);
    std::abort();
}
