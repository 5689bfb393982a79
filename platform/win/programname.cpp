#include "programname.h"

#include <windows.h>

#include <string>

#include "widename.h"

namespace {

std::string shortName() {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &self[0], DWORD(self.size()));
    std::string name = machine::utf8Name(self.substr(0, length < self.size() ? length : 0));
    name.erase(0, name.find_last_of("\\/") + 1);
    if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

const std::string name = shortName();

}  // namespace

const char* program_invocation_short_name = name.c_str();
