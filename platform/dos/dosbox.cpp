#include "dosbox.h"

#include <cctype>

#include "programfiles.h"

namespace programfiles {

namespace {

// DOSBox's MOUNT overflows a buffer of its own on a folder's name of about
// 240 bytes, less the names the program opens in it.
constexpr std::size_t longestFolder = 200;

// The folder's name as DOSBox reads it back between double quotes, or why
// it cannot be said: a batch line ends at a line break and drops other
// control characters, a double quote ends the name, and DOSBox for Windows
// reads a single quote as a double one. A percent sign stands for itself
// when doubled.
std::string quotedFolder(const std::string& aFolder, std::string& aWhy) {
    std::string quoted = "\"";
    for (const char c : aFolder) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            aWhy = "a line break or another control character";
            return "";
        }
        if (c == '"' || c == '\'') {
            aWhy = "a quote";
            return "";
        }
        quoted += c == '%' ? "%%" : std::string(1, c);
    }
    if (aFolder.size() > longestFolder) {
        aWhy = "more than " + std::to_string(longestFolder) + " bytes";
        return "";
    }
    return quoted + "\"";
}

// A program's own name goes to DOSBox unquoted, so it may hold only what
// a DOS name holds and no shell reads.
bool plainDosName(const std::string& aFile) {
    for (const char c : aFile)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return !aFile.empty();
}

}  // namespace

DosboxStart dosboxArguments(const std::string& aProgram, const std::string& aFolder) {
    // The folder with its last separator, so that the root stays one ("/");
    // aFolder may end in one or not.
    const size_t split = aProgram.find_last_of(folderMarks);
    const std::string programFolder = aProgram.substr(0, split + 1);
    const std::string file = aProgram.substr(split + 1);
    if (!plainDosName(file)) return {{}, "DOSBox cannot take its name"};
    // DOSBox's own settings, and those the game's folder has for it, never
    // the user's: what DOSBox would write at its first start is not made.
    // The user's own autoexec might mount C: elsewhere or start something;
    // what runs here is the game alone. DOSBox starts in our folder, so
    // "." is the current folder whatever its name.
    DosboxStart start{{"-conf", nullDevice, "-conf", "dosbox.conf", "-noautoexec", "-c", "mount c ."}, ""};
    std::string command = file;
    // A program from elsewhere (along PATH, beside the launcher) is run
    // from a drive of its own, so that its files stay where it finds them.
    if (split != std::string::npos && programFolder != aFolder && programFolder != aFolder + aProgram[split]) {
        std::string why;
        const std::string quoted = quotedFolder(programFolder, why);
        if (quoted.empty()) return {{}, "DOSBox cannot take the name of its folder, which holds " + why};
        start.arguments.insert(start.arguments.end(), {"-c", "mount d " + quoted});
        command = "d:\\" + file;
    }
    // DOSBox's -exit only acts on a program named as its first argument,
    // whose own folder it makes C:, so the last command ends it instead.
    // Secure mode refuses the game any mount of its own.
    start.arguments.insert(start.arguments.end(),
                           {"-c", "c:", "-c", "config -securemode", "-c", command, "-c", "exit"});
    return start;
}

bool dosboxRunsName(const std::string& aProgram) {
    const std::string file = aProgram.substr(aProgram.find_last_of(folderMarks) + 1);
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string extension = file.substr(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".exe" || extension == ".com";
}

}  // namespace programfiles
