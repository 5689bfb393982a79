// What the editor's shots are held against: pictures compared area by area,
// and the message label as the toolkit draws it, drawn here on this
// process's headless screen.
#pragma once
#include <gtest/gtest.h>

#include "clabel.h"
#include "scenes/picture.h"
#include "kit/desk.h"
#include "kit/editorkit.h"
#include "kit/testkit.h"

namespace editor {

inline int colourAt(const scenes::Picture& aShot, Spot aSpot) {
    return aShot[aSpot.y * machine::screenWidth + aSpot.x];
}

// The first pixel of aArea in which the two pictures differ, if any.
inline ::testing::AssertionResult sameIn(const scenes::Picture& a, const scenes::Picture& b, Area aArea) {
    if (a.empty() || b.empty()) return ::testing::AssertionFailure() << "a picture is missing";
    for (int y = aArea.top; y <= aArea.bottom; ++y)
        for (int x = aArea.left; x <= aArea.right; ++x)
            if (colourAt(a, {x, y}) != colourAt(b, {x, y}))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y
                                                     << "): " << colourAt(a, {x, y}) << " against "
                                                     << colourAt(b, {x, y});
    return ::testing::AssertionSuccess();
}

// Whether the mask and its preview show aCells: a painted cell in its
// colour, an empty one light grey, and each painted cell's preview pixel
// in its colour. Empty cells off the preview's dark edges leave their pixel
// grey.
inline ::testing::AssertionResult showsDrawing(const scenes::Picture& aShot, const std::vector<int>& aCells) {
    if (aShot.empty()) return ::testing::AssertionFailure() << "no picture";
    for (int k = 0; k < cells; ++k) {
        const int i = k % columns, j = k / columns;
        const int value = aCells[k];
        const int face = colourAt(aShot, cell(i, j));
        const int preview = colourAt(aShot, previewPixel(i, j));
        const bool previewOk = value >= 0 ? preview == value : (i == 0 || j == 0 || preview == LightGrey);
        if (face != (value >= 0 ? value : LightGrey) || !previewOk)
            return ::testing::AssertionFailure()
                   << "cell (" << i << ", " << j << ") should hold " << value << ", shows " << face
                   << " with preview " << preview;
    }
    return ::testing::AssertionSuccess();
}

// Whether the palette's swatch of colour c is drawn pressed in, as the
// current colour's is: dark along its top-left edge, where a raised one is
// white.
inline bool swatchPressed(const scenes::Picture& aShot, int c) {
    const layout::Box palette = layout::palette.in(layout::editor);
    return colourAt(aShot, {palette.x + layout::swatchWidth * c + 1, palette.y + 1}) == Black;
}

// The message window's label showing aText.
inline scenes::Picture messageShowing(const char* aText) {
    DeskScreen d;
    const Area a = messageLabel;
    CLabel label(CRect<int>(a.left, a.top, a.right - a.left, a.bottom - a.top), aText, 7, 0, 0, 1, nullptr);
    d.connect(&label);
    label.draw();
    const std::uint8_t* pixels = machine::framebuffer();
    return scenes::Picture(pixels, pixels + machine::screenWidth * machine::screenHeight);
}

// Whether the shot in the file aShot shows aText on the message label.
inline ::testing::AssertionResult showsMessage(const std::string& aShot, const char* aText) {
    return sameIn(scenes::readPicture(aShot), messageShowing(aText), messageLabel);
}

}  // namespace editor
