// Where the launcher's menu has its controls on the 640 x 480 screen, from
// its layout. No test framework here: the headless and the window tests use
// it alike.
#pragma once
#include "hubdeck/layout.h"
#include "kit/spots.h"

namespace launcher {

constexpr layout::Box menu = layout::launcher::menu;
constexpr Spot tarmaqButton = centre(layout::launcher::tarmaqButton.in(menu)),
               pixworkButton = centre(layout::launcher::pixworkButton.in(menu)),
               exitButton = centre(layout::launcher::exitButton.in(menu));
// On the caption bar right of the caption, just left of the close box, and
// on the close box.
constexpr Spot menuBar{::closeBox(menu).x - 5, centre(captionBar(menu)).y};
constexpr Spot closeBox = centre(::closeBox(menu));

}  // namespace launcher
