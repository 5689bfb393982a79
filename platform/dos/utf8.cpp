#include "utf8.h"

namespace machine {

namespace {

// A sequence of UTF-8 by its first byte: how many bytes follow, and the
// range the second of them lies in, which is what keeps out the overlong
// forms, the surrogates and what lies beyond U+10FFFF.
struct Lead {
    int following;
    unsigned char secondLow, secondHigh;
};

bool leadOf(unsigned char aByte, Lead& aLead) {
    if (aByte >= 0xC2 && aByte <= 0xDF) aLead = {1, 0x80, 0xBF};
    else if (aByte == 0xE0) aLead = {2, 0xA0, 0xBF};
    else if (aByte == 0xED) aLead = {2, 0x80, 0x9F};
    else if (aByte >= 0xE1 && aByte <= 0xEF) aLead = {2, 0x80, 0xBF};
    else if (aByte == 0xF0) aLead = {3, 0x90, 0xBF};
    else if (aByte >= 0xF1 && aByte <= 0xF3) aLead = {3, 0x80, 0xBF};
    else if (aByte == 0xF4) aLead = {3, 0x80, 0x8F};
    else return false;
    return true;
}

}  // namespace

char32_t firstUtf8(std::string_view aText, std::size_t& aLength) {
    aLength = aText.empty() ? 0 : 1;
    if (aText.empty()) return 0;
    const unsigned char first = static_cast<unsigned char>(aText[0]);
    if (first < 0x80) return first;
    Lead lead;
    if (!leadOf(first, lead) || aText.size() <= std::size_t(lead.following)) return notUtf8;
    char32_t c = first & (0x3F >> lead.following);
    for (int i = 1; i <= lead.following; ++i) {
        const unsigned char next = static_cast<unsigned char>(aText[i]);
        const unsigned char low = i == 1 ? lead.secondLow : 0x80, high = i == 1 ? lead.secondHigh : 0xBF;
        if (next < low || next > high) return notUtf8;
        c = c << 6 | (next & 0x3F);
    }
    aLength = std::size_t(lead.following) + 1;
    return c;
}

bool isControl(char32_t aChar) { return aChar < 0x20 || (aChar >= 0x7F && aChar <= 0x9F); }

}  // namespace machine
