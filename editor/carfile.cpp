#include "carfile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "dosfile.h"
#include "safefile.h"

namespace {

// Puts the cells into the file; false if any write failed.
bool writeCells(std::FILE* aFile, const int* aCells) {
    bool good = std::fputs("CCar ", aFile) >= 0;
    for (int k = 0; good && k < CAR_CELLS; ++k) good = std::fprintf(aFile, "%d ", aCells[k]) > 0;
    return good;
}

// Skips white space as scanf does, and answers the character after it.
int skipSpace(std::FILE* aFile) {
    int c;
    do c = std::getc(aFile);
    while (c != EOF && std::isspace(c));
    return c;
}

// Whether the first word is exactly "CCar". Only as much of it is read as
// it takes to tell.
bool readHeader(std::FILE* aFile) {
    int c = skipSpace(aFile);
    for (const char* letter = "CCar"; *letter; ++letter, c = std::getc(aFile))
        if (c != *letter) return false;
    return c == EOF || std::isspace(c);
}

// Reads a number as "%d" did, one digit at a time, so that however many
// digits there are they take no memory. Its value is also the one "%d"
// gave: strtol's, which stops at the range of a long, cut down to an int.
// False where "%d" failed: at the end, or at anything but a number.
bool readNumber(std::FILE* aFile, int& aValue) {
    int c = skipSpace(aFile);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::getc(aFile);
    if (c < '0' || c > '9') return false;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    unsigned long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(aFile)) {
        const unsigned long digit = c - '0';
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    std::ungetc(c, aFile);  // it may begin the next number, as in "5-3"
    aValue = static_cast<int>(static_cast<long>(negative ? 0UL - magnitude : magnitude));
    return true;
}

}  // namespace

const char* carMessage(CarResult aResult) {
    switch (aResult) {
    case CarResult::BadFormat: return "Bad file format.";
    case CarResult::CantSave: return "Can't save this file.";
    default: return "Can't open this file.";
    }
}

// A file-name field types a control character for a key held with Ctrl
// (Ctrl+Z, Ctrl+[), which no file's name should carry: unseen in a
// listing, it would make a file nobody can tell from its neighbour.
static bool holdsControl(const char* aDosName) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(aDosName); *c; ++c)
        if (*c < 0x20 || *c == 0x7f) return true;
    return false;
}

CarResult writeCarFile(const char* aDosName, const int* aCells) {
    if (holdsControl(aDosName)) return CarResult::CantOpen;
    return writeCarPath(hostpath(aDosName), aCells);
}

CarResult readCarFile(const char* aDosName, int aCells[CAR_CELLS]) {
    if (holdsControl(aDosName)) return CarResult::CantOpen;
    return readCarPath(hostpath(aDosName), aCells);
}

CarResult writeCarPath(const std::string& aPath, const int* aCells) {
    switch (replaceFile(aPath, [aCells](std::FILE* aFile) { return writeCells(aFile, aCells); })) {
    case ReplaceResult::Ok: return CarResult::Ok;
    case ReplaceResult::CantSave: return CarResult::CantSave;
    default: return CarResult::CantOpen;
    }
}

CarResult readCarPath(const std::string& aPath, int aCells[CAR_CELLS]) {
    std::FILE* file = openRegularFile(aPath);
    if (!file) return CarResult::CantOpen;
    if (!readHeader(file)) {
        std::fclose(file);
        return CarResult::BadFormat;
    }
    int cells[CAR_CELLS];
    int k = 0;
    while (k < CAR_CELLS && readNumber(file, cells[k])) ++k;
    std::fill(cells + k, cells + CAR_CELLS, -1);
    std::fclose(file);
    std::copy(cells, cells + CAR_CELLS, aCells);
    return CarResult::Ok;
}
