// Where the launcher's menu has its controls on the 640 x 480 screen. No
// test framework here: the headless and the window tests use it alike.
#pragma once
#include "kit/spots.h"

namespace launcher {

// The menu is a standard window of its own, its buttons one below the other.
constexpr layout::Box menu{150, 150, 220, 220};
constexpr Spot tarmaqButton{250, 210}, pixworkButton{250, 260}, exitButton{250, 310};
// On the caption bar right of the caption, and on the close box.
constexpr Spot menuBar{350, centre(captionBar(menu)).y};
constexpr Spot closeBox = centre(::closeBox(menu));

}  // namespace launcher
