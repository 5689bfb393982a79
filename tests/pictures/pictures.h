// The files in the source tree that the project's own programs make: the
// example cars in examples/cars/, drawn with the editor, and the README's
// pictures in docs/: the launcher, the editor with a drawing, and a sheet of
// the example cars. The make_pictures tool writes them into the tree; a test
// makes them afresh and compares. No test framework here.
#pragma once
#include <string>
#include <vector>

namespace pictures {

// The files made, as paths below the root: the cars first, then the pictures.
std::vector<std::string> files();

// Makes every file below aRoot, making folders as needed. Answers what went
// wrong, or an empty text when all was made.
std::string makeAll(const std::string& aRoot);

}  // namespace pictures
