/*
 * Decides from the arguments whether the program runs, and prints the answer when it does not.
 * Help and version are dealt with first, each only as the sole argument; the rest is read in one
 * loop that refuses the first thing it does not know. Only when all arguments are accepted does
 * "--home" change the current folder, so a refused command line leaves no trace. The file's path
 * is handed over last, just before the answer -1.
 */
#include "ccmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cshown.h"
#include "dosfile.h"
#include "dosnote.h"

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

// The stream is the caller's choice: help that was asked for goes to the standard output, help
// after a mistake to the standard error.
void help(std::FILE* aTo, const char* aUsage) {
    std::fputs(aUsage, aTo);
    std::fputs(commonKeys, aTo);
}

// The folder both programs keep their car files in, below the current one.
const char carFolder[] = "tarmaq";

// What keeps the car files from their folder at home is told at once: on
// the terminal, and in the window's title as it opens. The program runs,
// and its saves say themselves that they cannot go there.
void tellHomeTrouble(const char* aName, const std::string& aNote, const std::string& aDetail) {
    std::fprintf(stderr, "%s: %s%s\n", aName, aNote.c_str(), aDetail.c_str());
    dosnote(aNote.c_str());
}

// False only when the home folder can't be entered. Trouble with the car folder is told but still
// answers true, so the program runs. The order matters: carFolder is a relative name and is made
// in whatever folder is current.
bool goHome(const char* aName) {
    std::string folder, reason;
    if (!enterhome(folder, reason)) {
        // An empty folder means there is no path to name, so the reason stands alone.
        if (folder.empty())
            std::fprintf(stderr, "%s: %s\n", aName, reason.c_str());
        else
            std::fprintf(stderr, "%s: can't enter the home folder %s: %s\n", aName, shown(folder).c_str(),
                         reason.c_str());
        return false;
    }
    if (dosmkdir(carFolder) == 0) return true;
    // Kept at once, since later library calls may overwrite errno.
    const int error = errno;
    std::error_code unused;
    // EEXIST is the usual case from the second start on, and is trouble only if the thing of that
    // name is no folder. The error_code form of is_directory answers false instead of throwing.
    if (error != EEXIST)
        tellHomeTrouble(aName, "can't make the folder tarmaq in the home folder",
                        std::string(": ") + std::strerror(error));
    else if (!std::filesystem::is_directory(hostpath(carFolder), unused))
        tellHomeTrouble(aName, "tarmaq in the home folder is not a folder",
                        " (a file, or a link that leads nowhere); the car files can't go there.");
    return true;
}

// Names what was not understood, then the help, on the standard error.
int refuse(const char* aName, const char* aUsage, const std::string& aWrong, bool aTakesFile) {
    const std::string wrong = shown(aWrong, "'");
    // A lone "-" is too short to be an option and is reported as an unexpected argument.
    if (aWrong.size() > 1 && aWrong[0] == '-')
        std::fprintf(stderr, "%s: unknown option %s.\n", aName, wrong.c_str());
    else
        std::fprintf(stderr, "%s: unexpected argument %s; the program takes %s.\n", aName, wrong.c_str(),
                     aTakesFile ? "one file" : "none");
    help(stderr, aUsage);
    return 2;
}

}  // namespace

int answerCommandLine(int argc, char* argv[], const char* aName, const char* aUsage, std::string* aFile) {
    const std::string first = argc > 1 ? argv[1] : "";
    // Only a lone "--help" is answered here. With anything after it, argc is at least 3, which is
    // what lets the refusal below read argv[2].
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
    // "--home" may stand before or after the file, and may be repeated. Refused are an empty
    // argument, anything else starting with "-", a second file, and any file at all when aFile is
    // null. "--home a b" takes a as the file and names b as unexpected.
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
        // Has to happen before goHome, which changes the folder a relative path counts from. If it
        // fails, the path stays as typed.
        const std::filesystem::path whole = std::filesystem::absolute(file, error);
        if (!file.empty() && !error) file = whole.string();
        if (!goHome(aName)) return 1;
    }
    // Reached only when the program is to run; on each other way out the caller's string is
    // unchanged.
    if (aFile) *aFile = file;
    return -1;
}
