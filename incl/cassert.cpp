/*
 * Returns at once when the check holds; otherwise formats one message, cut to 255 characters, and
 * ends in terminate.
 */
#include "cassert.h"

#include <cstdio>

#include "crect.h"

void assertion(bool ok, const char* expr, const char* file, int line) {
    if (ok) return;
    char message[256];
    std::snprintf(message, sizeof message, "Assertion failed: %s, file %s, line %d\n", expr, file,
                  line);
    terminate(message);
}
