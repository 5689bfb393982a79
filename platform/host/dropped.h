// Files the user dropped on the display, by host path, in the order they
// came, until the program takes them.
#pragma once
#include <string>

namespace machine {

void dropFile(const std::string& aPath);
// The oldest file not yet taken; false when there is none.
bool takeDroppedFile(std::string& aPath);

}  // namespace machine
