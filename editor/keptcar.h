// Drawings the editor kept when the system ended it at once (a logout, a
// shutdown, a kill), in the user's own folder for them, never the folder
// being worked in: found there by the next start, opened as any car file.
#pragma once
#include <string>

// Writes the cells as a car file named after the file of the DOS name
// aName ("tarmaq\car00.car" gives car00.car, or car00-2.car where that is
// taken). Answers its host path, empty when it could not be written.
std::string keepCar(const std::string& aName, const int* aCells);

// What the start says of the cars kept so far, "" for none: where the one
// kept is, or where the several are.
std::string keptCarsNote();
