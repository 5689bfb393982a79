// Names as Windows takes them: UTF-16, made from the UTF-8 that the
// machine layer uses for host names everywhere.
#pragma once
#include <string>

namespace machine {

std::wstring wideName(const std::string& aUtf8);
std::string utf8Name(const std::wstring& aWide);

}  // namespace machine
