// The car file: the word "CCar" and the 225 cell values of one sprite, as
// text. Names are DOS names ("tarmaq\car00.car").
#pragma once
#include <string>

// Cells in a car file, row-major, top row first; -1 is an empty cell.
constexpr int CAR_CELLS = 225;

enum class CarResult { Ok, CantOpen, BadFormat, CantSave };

// Writes the cells under the name. The file it replaces stays whole until
// the new one is complete: a save that fails part way leaves it as it was
// (CantSave). Where a new file could not be the same file as the old one
// (the folder may not be written, the file has other names, or its owner
// or group cannot be kept), the old one is written where it is, and a
// failure part way is CantSave too. What a save killed half way left
// beside the file goes with the next save of the file. A name that cannot be created or
// opened for writing, or that stands for a folder, a device or a
// write-protected file (no write bit for anyone), is CantOpen.
CarResult writeCarFile(const char* aDosName, const int* aCells);

// Reads the cells of the named file. Anything but a regular file is
// CantOpen, at once. Cells that a short or broken file gives no number for
// are -1. On CantOpen or BadFormat the cells are left
// as they were.
CarResult readCarFile(const char* aDosName, int aCells[CAR_CELLS]);

// The same for a host path, taken as written: for tools that are handed
// host paths rather than DOS names.
CarResult writeCarPath(const std::string& aPath, const int* aCells);
CarResult readCarPath(const std::string& aPath, int aCells[CAR_CELLS]);
