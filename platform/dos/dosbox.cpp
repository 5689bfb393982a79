#include "dosbox.h"

#include <cctype>

#include "programfiles.h"

namespace programfiles {

std::vector<std::string> dosboxArguments(const std::string& aProgram, const std::string& aFolder) {
    // The folder with its last separator, so that the root stays one ("/");
    // aFolder may end in one or not.
    const size_t split = aProgram.find_last_of(folderMarks);
    const std::string programFolder = aProgram.substr(0, split + 1);
    const std::string file = aProgram.substr(split + 1);
    if (aFolder.find('"') != std::string::npos || programFolder.find('"') != std::string::npos) return {};
    // The user's own autoexec might mount C: elsewhere or start something;
    // what runs here is the game alone. DOSBox's -exit only acts on a
    // program named as its first argument, whose own folder it makes C:,
    // so the last command ends it instead.
    std::vector<std::string> arguments{"-noautoexec", "-c", "mount c \"" + aFolder + "\""};
    std::string command = file;
    // A program from elsewhere (along PATH, beside the launcher) is run
    // from a drive of its own, so that its files stay where it finds them.
    if (split != std::string::npos && programFolder != aFolder && programFolder != aFolder + aProgram[split]) {
        arguments.insert(arguments.end(), {"-c", "mount d \"" + programFolder + "\""});
        command = "d:\\" + file;
    }
    arguments.insert(arguments.end(), {"-c", "c:", "-c", command, "-c", "exit"});
    return arguments;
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
