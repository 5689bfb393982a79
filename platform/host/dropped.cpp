/*
 * Paths queue first in, first out; takeDroppedFile leaves aPath untouched when it answers false.
 */
#include "dropped.h"

#include <deque>

namespace machine {

namespace {
std::deque<std::string> dropped;
}

void dropFile(const std::string& aPath) { dropped.push_back(aPath); }

bool takeDroppedFile(std::string& aPath) {
    if (dropped.empty()) return false;
    aPath = dropped.front();
    dropped.pop_front();
    return true;
}

}  // namespace machine
