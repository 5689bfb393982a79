// UTF-8, in which the host names its files and hands over typed text, read
// strictly, as the Unicode standard reads it: a text means one thing or it
// is refused. A lenient reader would let an overlong "/" (C0 AF) split a
// file name where no separator was written.
#pragma once
#include <cstddef>
#include <string_view>

namespace machine {

// What firstUtf8 answers for a byte that begins no character: beyond the
// last character of Unicode, so that no text holds it.
constexpr char32_t notUtf8 = 0x110000;

// The first character of UTF-8 text and its length in bytes (0 and 0 for
// empty text). Only the shortest form of a character is that character;
// a surrogate (U+D800 to U+DFFF), anything above U+10FFFF, a sequence cut
// short and a byte that begins none (80 to C1, F5 to FF) are not: the
// first byte is then notUtf8 on its own, 1 byte long.
char32_t firstUtf8(std::string_view aText, std::size_t& aLength);

// Whether the character works a terminal rather than showing: C0 (below
// U+0020), DEL and C1 (U+0080 to U+009F).
bool isControl(char32_t aChar);

}  // namespace machine
