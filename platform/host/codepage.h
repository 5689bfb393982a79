// Code page 437, the character set of the DOS programs, against the
// Unicode of the host: typed characters come in as Unicode, file names go
// out as UTF-8.
#pragma once
#include <string>

namespace machine {

// The code page 437 byte of a Unicode character; 0 when the code page has
// no such character (or for 0 itself). Below 0x80 the two agree.
unsigned char cp437FromUnicode(char32_t aChar);

// The Unicode character of a code page 437 byte.
char32_t unicodeFromCp437(unsigned char aByte);

// A text of code page 437 bytes as UTF-8.
std::string utf8FromCp437(const std::string& aText);

// UTF-8 text (a host's file name) in code page 437, for showing it: each
// character the code page has becomes its byte; any other, a control
// character and a byte that is not UTF-8 (utf8.h) become '?'.
std::string cp437FromUtf8(const std::string& aText);
// The same for a name, which must come back as it went: empty when any
// character is one the code page lacks or a control character.
std::string cp437NameFromUtf8(const std::string& aText);

}  // namespace machine
