// Where the editor's windows and controls lie on its 640 x 480 screen: the
// program builds its windows from these, and tests point at them (boxes as
// layoutbox.h tells).
#pragma once
#include "layoutbox.h"

namespace layout {

// The navigator.
constexpr Box navigator{10, 10, 150, 300};
constexpr Box newCar{10, 40, 100, 20};
constexpr Box openCar{10, 70, 100, 20};
constexpr Box exitButton{10, 265, 100, 20};

// The editor, in the navigator's place.
constexpr Box editor{10, 10, 350, 390};
constexpr Box palette{10, 30, 288, 20};
constexpr int colours = 16;
constexpr int swatchWidth = palette.width / colours;
constexpr Box mask{10, 60, 255, 255};
constexpr int columns = 15, rows = 15;
constexpr int cellWidth = mask.width / columns, cellHeight = mask.height / rows;
// The preview's corner: one pixel a cell.
constexpr int previewX = 300, previewY = 60;
constexpr Box closeButton{120, 360, 100, 20};
constexpr Box openFile{10, 330, 100, 20};
constexpr Box saveAs{10, 360, 100, 20};
constexpr Box clear{230, 360, 100, 20};

// The save and the open window, in the same place, with the same controls.
constexpr Box saver{370, 10, 250, 200};
constexpr Box opener = saver;
constexpr Box nameField{10, 25, 200, 20};
constexpr Box confirm{10, 170, 100, 20};  // "Save", "Open"
constexpr Box cancel{120, 170, 100, 20};

// The message window.
constexpr Box message{370, 220, 250, 120};
constexpr Box messageLabel{10, 40, 220, 20};
constexpr Box ok{120, 80, 100, 20};

}  // namespace layout
