#include "ccmdline.h"

#include <cstdio>
#include <cstring>

namespace {

const char commonKeys[] =
    "\n"
    "Keys:\n"
    "  F9         ends the program\n"
    "  F10        moves to the next window\n"
    "The window's own keys (a browser page has them too):\n"
    "  F12        saves a screenshot, screenNNN.png, in the current folder\n"
    "  Alt+Enter  full screen and back\n"
    "\n"
    "Options:\n"
    "  --help     this text\n"
    "  --version  the version\n";

void help(std::FILE* aTo, const char* aUsage) {
    std::fputs(aUsage, aTo);
    std::fputs(commonKeys, aTo);
}

}  // namespace

int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage) {
    if (argc <= 1) return -1;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        help(stdout, aUsage);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", aName, PROGRAM_VERSION);
        return 0;
    }
    help(stderr, aUsage);
    return 2;
}
