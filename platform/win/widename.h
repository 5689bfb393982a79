// Names as Windows takes them: UTF-16, made from the UTF-8 that the
// machine layer uses for host names everywhere.
#pragma once
#include <string>

namespace machine {

// The UTF-16 of a UTF-8 name; empty, which names no file, when the name
// is not UTF-8.
std::wstring wideName(const std::string& aUtf8);
std::string utf8Name(const std::wstring& aWide);

}  // namespace machine
