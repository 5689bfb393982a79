/*
 * Asks Windows for the running program's full path and cuts it down, while static data is set up,
 * to the short name used in messages.
 */
#include "programname.h"

#include <windows.h>

#include "widename.h"

std::string ownProgramFile() {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &self[0], DWORD(self.size()));
    return length > 0 && length < self.size() ? machine::utf8Name(self.substr(0, length)) : "";
}

bool endsWithExe(const std::string& aName) {
    return aName.size() > 4 && _stricmp(aName.c_str() + aName.size() - 4, ".exe") == 0;
}

namespace {

std::string shortName() {
    std::string name = ownProgramFile();
    name.erase(0, name.find_last_of("\\/") + 1);
    if (endsWithExe(name)) name.resize(name.size() - 4);
    return name;
}

const std::string name = shortName();

}  // namespace

// Has to stay below name: initialisers run from top to bottom, and this takes its pointer.
const char* program_invocation_short_name = name.c_str();
