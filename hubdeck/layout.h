// Where the launcher's menu and its buttons lie on its 640 x 480 screen: the
// program builds its menu from these, and tests point at them (boxes as
// layoutbox.h tells). Apart from the editor's layout, which has an exit
// button of its own.
#pragma once
#include "layoutbox.h"

namespace layout::launcher {

constexpr Box menu{150, 150, 220, 220};
// One below the other in the menu.
constexpr Box tarmaqButton{50, 50, 100, 20};
constexpr Box pixworkButton{50, 100, 100, 20};
constexpr Box exitButton{50, 150, 100, 20};

}  // namespace layout::launcher
