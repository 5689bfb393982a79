// What the probe draws, known to the tests that look at its picture.
#pragma once

namespace probe {

// A filled rectangle, corners inclusive: x .. x + width, y .. y + height.
constexpr int markX = 400;
constexpr int markY = 40;
constexpr int markWidth = 99;
constexpr int markHeight = 59;
constexpr int markColour = 4;  // red

// F5 hides the window for a while, as starting another program does.
constexpr int stepAsideKey = 0x3F00;
constexpr int asideMs = 500;

}  // namespace probe
