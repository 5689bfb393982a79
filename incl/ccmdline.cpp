#include "ccmdline.h"

#include <cstdio>
#include <string>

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
    const std::string first = argv[1];
    if (argc == 2 && first == "--help") {
        help(stdout, aUsage);
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::printf("%s %s\n", aName, PROGRAM_VERSION);
        return 0;
    }
    // The first argument not understood: after --help or --version, nothing is.
    const std::string wrong = first == "--help" || first == "--version" ? argv[2] : first;
    if (wrong.size() > 1 && wrong[0] == '-')
        std::fprintf(stderr, "%s: unknown option '%s'.\n", aName, wrong.c_str());
    else
        std::fprintf(stderr, "%s: unexpected argument '%s'; the program takes none.\n", aName, wrong.c_str());
    help(stderr, aUsage);
    return 2;
}
