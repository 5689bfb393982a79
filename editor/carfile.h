// The car file: the word "CCar" and the 225 cell values of one sprite, as
// text. Names are DOS names ("tarmaq\car00.car").
#pragma once
#include <string>

// Cells in a car file, row-major, top row first; -1 is an empty cell.
constexpr int CAR_CELLS = 225;

enum class CarResult { Ok, CantOpen, BadFormat, CantSave };

// The editor's own words for a result other than Ok, which the editor shows
// and carpng prints.
const char* carMessage(CarResult aResult);

// Writes the cells under the name, by the rules of replaceFile
// (safefile.h): the old file stays whole until the new one is complete
// (else CantSave), keeps its owner, mode and other names, and a name that
// cannot be written, a folder, a device, a write-protected file or a name
// with a control character in it is CantOpen.
CarResult writeCarFile(const char* aDosName, const int* aCells);

// Reads the cells of the named file. Anything but a regular file, and a
// name with a control character, is CantOpen, at once. Cells that a short or broken file gives no number for
// are -1. On CantOpen or BadFormat the cells are left
// as they were.
CarResult readCarFile(const char* aDosName, int aCells[CAR_CELLS]);

// The same for a host path, taken as written: for tools that are handed
// host paths rather than DOS names.
CarResult writeCarPath(const std::string& aPath, const int* aCells);
CarResult readCarPath(const std::string& aPath, int aCells[CAR_CELLS]);
