// The Windows build's programs run under Wine, in a Wine prefix of the
// Windows build's own folder (scripts/test.sh makes them before the tests).
#pragma once
#include <unistd.h>

#include <string>
#include <vector>

namespace winekit {

// A program of the Windows build, by its file name ("carpng/carpng.exe").
inline std::string program(const std::string& aName) { return std::string(WINDOWS_BUILD) + "/" + aName; }

// Why the tests cannot run, when the Windows build is not made: empty once
// it is. This build does not make it; scripts/windows.sh does.
inline std::string notBuilt() {
    if (access(program("pixwork.exe").c_str(), F_OK) == 0) return "";
    return "no Windows build in " WINDOWS_BUILD "; bash scripts/windows.sh makes it";
}

// The command line that runs it under Wine.
inline std::vector<std::string> underWine(const std::string& aName, std::vector<std::string> aArgs = {}) {
    aArgs.insert(aArgs.begin(), {"wine", program(aName)});
    return aArgs;
}

// What Wine needs to run quietly: its prefix, no prompts to download the
// parts of Windows that these programs never use, and no debugging output.
// The programs of one prefix share one Wine server, which keeps the X
// display it first met: each test on a display of its own has a prefix of
// its own ("wine-desktop", "wine-dosbox"), and those without one share
// "wine".
inline std::vector<std::string> environment(const std::string& aPrefix = "wine") {
    return {std::string("WINEPREFIX=") + WINDOWS_BUILD + "/" + aPrefix, "WINEDLLOVERRIDES=mscoree,mshtml=",
            "WINEDEBUG=-all"};
}

}  // namespace winekit
