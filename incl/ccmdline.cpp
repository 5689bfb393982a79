#include "ccmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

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

// Names what was not understood, then the help, on the standard error.
int refuse(const char* aName, const char* aUsage, const std::string& aWrong, bool aTakesFile) {
    if (aWrong.size() > 1 && aWrong[0] == '-')
        std::fprintf(stderr, "%s: unknown option '%s'.\n", aName, aWrong.c_str());
    else
        std::fprintf(stderr, "%s: unexpected argument '%s'; the program takes %s.\n", aName, aWrong.c_str(),
                     aTakesFile ? "one file" : "none");
    help(stderr, aUsage);
    return 2;
}

}  // namespace

int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage, std::string* aFile) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--help") {
        help(stdout, aUsage);
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::printf("%s %s\n", aName, PROGRAM_VERSION);
        return 0;
    }
    // After --help or --version, nothing is understood.
    if (first == "--help" || first == "--version") return refuse(aName, aUsage, argv[2], aFile != nullptr);
    bool home = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--home")
            home = true;
        else if (aFile && file.empty() && !argument.empty() && argument[0] != '-')
            file = argument;
        else
            return refuse(aName, aUsage, argument, aFile != nullptr);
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
