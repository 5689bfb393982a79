// Where the sprite editor's controls lie on the screen, from its layout:
// points on them and areas of them. No test framework here: the editor's
// golden scene and the window tests use it too.
#pragma once
#include "kit/spots.h"
#include "layout.h"

namespace editor {

// The centre of each control, or of a window's close box.
namespace at {
constexpr Spot newCar = centre(layout::newCar.in(layout::navigator)),
               openCar = centre(layout::openCar.in(layout::navigator)),
               exitButton = centre(layout::exitButton.in(layout::navigator)),
               navigatorBox = centre(closeBox(layout::navigator));
constexpr Spot closeButton = centre(layout::closeButton.in(layout::editor)),
               openFile = centre(layout::openFile.in(layout::editor)),
               saveAs = centre(layout::saveAs.in(layout::editor)),
               clear = centre(layout::clear.in(layout::editor)),
               editorBox = centre(closeBox(layout::editor));
// The save and the open window lie one over the other.
constexpr Spot field = centre(layout::nameField.in(layout::saver)),
               saveOrOpen = centre(layout::confirm.in(layout::saver)),
               cancel = centre(layout::cancel.in(layout::saver));
constexpr Spot ok = centre(layout::ok.in(layout::message)), messageBox = centre(closeBox(layout::message));
}  // namespace at

// Where the window tests click two controls instead: the navigator's
// "New car" below its centre, and the name field of the save and the open
// window near its left end.
namespace offCentre {
constexpr Spot newCar{at::newCar.x, at::newCar.y + 5};
constexpr Spot nameField{layout::nameField.in(layout::saver).x + 20, at::field.y};
}  // namespace offCentre

// The window's title while the editor holds the drawing it started with.
constexpr char freshTitle[] = "pixwork - tarmaq\\car00.car";

constexpr Area sideWindow = area(layout::saver);  // where the save and the open window lie
// The same inside the frame and below the caption bar.
constexpr Area sideBelowBar{layout::saver.x + 1, layout::saver.y + 20, layout::saver.right() - 1,
                            layout::saver.bottom() - 1};
constexpr Area messageLabel = area(layout::messageLabel.in(layout::message));
constexpr Area navigator = area(layout::navigator);

// The centre of swatch c of the palette.
constexpr Spot swatch(int c) {
    const layout::Box palette = layout::palette.in(layout::editor);
    return {palette.x + layout::swatchWidth * c + layout::swatchWidth / 2, centre(palette).y};
}
// The centre of cell (i, j) of the mask.
constexpr Spot cell(int i, int j) {
    const layout::Box mask = layout::mask.in(layout::editor);
    return {mask.x + layout::cellWidth * i + layout::cellWidth / 2,
            mask.y + layout::cellHeight * j + layout::cellHeight / 2};
}
// The preview pixel of cell (i, j).
constexpr Spot previewPixel(int i, int j) {
    return {layout::editor.x + layout::previewX + i, layout::editor.y + layout::previewY + j};
}

}  // namespace editor
