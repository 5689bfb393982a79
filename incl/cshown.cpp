/*
 * Finds characters that cannot go into a message as they are and writes them as escapes.
 * textTrouble() and shown() walk the text by the byte length troubleAt() reports, so that length
 * must never be 0 or the walk would not end.
 */
#include "cshown.h"

#include <cstdio>
#include <string_view>

#include "utf8.h"

namespace {

// What the character at aAt is, and how many bytes it takes.
TextTrouble troubleAt(const std::string& aText, std::size_t aAt, std::size_t& aLength) {
    const char32_t c = machine::firstUtf8(std::string_view(aText).substr(aAt), aLength);
    if (c == machine::notUtf8) return TextTrouble::NotUtf8;
    return machine::isControl(c) ? TextTrouble::ControlCharacter : TextTrouble::None;
}

std::string escaped(const std::string& aBytes) {
    std::string text;
    for (const unsigned char byte : aBytes) {
        // Room for the backslash, the x, two digits and the terminator; the unsigned byte keeps
        // 0x9B from widening past two digits.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        text += escape;
    }
    return text;
}

}  // namespace

TextTrouble textTrouble(const std::string& aText) {
    for (std::size_t at = 0, length = 0; at < aText.size(); at += length) {
        const TextTrouble trouble = troubleAt(aText, at, length);
        if (trouble != TextTrouble::None) return trouble;
    }
    return TextTrouble::None;
}

std::string shown(const std::string& aText, const char* aQuote) {
    if (textTrouble(aText) == TextTrouble::None) return aQuote + aText + aQuote;
    std::string text = "\"";
    for (std::size_t at = 0, length = 0; at < aText.size(); at += length) {
        const bool plain = troubleAt(aText, at, length) == TextTrouble::None;
        const std::string bytes = aText.substr(at, length);
        if (!plain) {
            text += escaped(bytes);
            continue;
        }
        // Escaping the backslash too keeps a typed \x1B distinct from an escaped ESC byte.
        if (bytes == "\"" || bytes == "\\") text += '\\';
        text += bytes;
    }
    return text + "\"";
}
