// What the probe draws, known to the tests that look at its picture.
#pragma once
#include "bioskeys.h"

namespace probe {

// A filled rectangle, corners inclusive: x .. x + width, y .. y + height.
constexpr int markX = 400;
constexpr int markY = 40;
constexpr int markWidth = 99;
constexpr int markHeight = 59;
constexpr int markColour = 4;  // red

// F5 runs a program that sleeps for half a second, and the window steps aside.
constexpr int stepAsideKey = KeyF5;

}  // namespace probe
