#include "ccmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "dosfile.h"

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
    "  --home     works in the home folder, making its folder tarmaq if missing\n"
    "  --help     this text\n"
    "  --version  the version\n";

void help(std::FILE* aTo, const char* aUsage) {
    std::fputs(aUsage, aTo);
    std::fputs(commonKeys, aTo);
}

// The folder both programs keep their car files in, below the current one.
const char carFolder[] = "tarmaq";

bool goHome(const char* aName) {
    std::string error;
    if (!enterhome(error)) {
        std::fprintf(stderr, "%s: %s\n", aName, error.c_str());
        return false;
    }
    // A folder that cannot be made is told, and the program runs: its saves
    // say themselves that they cannot go there.
    if (dosmkdir(carFolder) != 0 && errno != EEXIST)
        std::fprintf(stderr, "%s: can't make the folder %s in the home folder: %s\n", aName, carFolder,
                     std::strerror(errno));
    return true;
}

}  // namespace

int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage, std::string* aFile) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        help(stdout, aUsage);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", aName, PROGRAM_VERSION);
        return 0;
    }
    bool home = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--home" && !home) {
            home = true;
        } else if (aFile && file.empty() && !argument.empty() && argument[0] != '-') {
            file = argument;
        } else {
            help(stderr, aUsage);
            return 2;
        }
    }
    if (home) {
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(file, error);
        if (!file.empty() && !error) file = whole.string();
        if (!goHome(aName)) return 1;
    }
    if (aFile) *aFile = file;
    return -1;
}
