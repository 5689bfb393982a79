// The sprite editor seen from outside: where its controls lie on the screen,
// and a script that drives them while keeping what the drawing should then
// be. No test framework here: the editor's golden scene uses it too.
#pragma once
#include <string>
#include <vector>

#include "kit/programkit.h"

namespace editor {

constexpr int cells = 225;
constexpr int columns = 15;
constexpr std::uint16_t keyHome = 0x4700, keyDel = 0x5300;

struct Spot {
    int x, y;
};

// Screen points on the controls: the window's corner plus the control's
// place in it, a few pixels inside.
namespace at {
// The navigator at (10, 10).
constexpr Spot newCar{70, 60}, openCar{70, 90}, exitButton{70, 285}, navigatorBox{149, 20};
// The editor at (10, 10).
constexpr Spot closeButton{180, 380}, openFile{70, 350}, saveAs{70, 380}, clear{290, 380},
    editorBox{349, 20};
// The save and the open window, one over the other at (370, 10).
constexpr Spot field{480, 45}, saveOrOpen{430, 190}, cancel{540, 190};
// The message window at (370, 220).
constexpr Spot ok{540, 310}, messageBox{609, 230};
}  // namespace at

// Screen rectangles, inclusive corners.
struct Area {
    int left, top, right, bottom;
};
constexpr Area sideWindow{370, 10, 620, 210};   // where the save and the open window lie
constexpr Area sideBelowBar{371, 30, 619, 209};  // the same without caption bar and frame
constexpr Area messageLabel{380, 260, 600, 280};
constexpr Area navigator{10, 10, 160, 310};

// Swatch c of the palette at (20, 40), 18 pixels apart.
inline Spot swatch(int c) { return {20 + 18 * c + 9, 50}; }
// The centre of cell (i, j) of the mask at (20, 70), 17 pixels a cell.
inline Spot cell(int i, int j) { return {20 + 17 * i + 8, 70 + 17 * j + 8}; }
// The preview pixel of cell (i, j), the preview at (310, 70).
inline Spot previewPixel(int i, int j) { return {310 + i, 70 + j}; }

// A script for the editor that also keeps the drawing it makes.
class Script : public programkit::ScriptText {
public:
    Script() : drawing(cells, -1) {}

    void press(Spot aSpot, int aButtons = 1) { click(aSpot.x, aSpot.y, aButtons); }
    void pick(int aColour) {
        press(swatch(aColour));
        myColour = aColour;
    }
    void paint(int i, int j) {
        press(cell(i, j));
        drawing[j * columns + i] = myColour;
    }
    void erase(int i, int j) {
        press(cell(i, j), 2);
        drawing[j * columns + i] = -1;
    }
    void clearAll() {
        press(at::clear);
        drawing.assign(cells, -1);
    }
    // Holds aButtons down on the first cell and moves over the others: every
    // cell but the first changes, the first only if the pointer comes back.
    void drag(int aButtons, const std::vector<Spot>& aCells) {
        const Spot first = cell(aCells[0].x, aCells[0].y);
        move(first.x, first.y);
        buttons(aButtons);
        for (size_t k = 1; k < aCells.size(); ++k) {
            const Spot c = cell(aCells[k].x, aCells[k].y);
            move(c.x, c.y);
            drawing[aCells[k].y * columns + aCells[k].x] = aButtons == 1 ? myColour : -1;
        }
        buttons(0);
    }
    // Clicks the file-name field of the open side window and types aName
    // over its text.
    void name(const std::string& aName) {
        press(at::field);
        key(keyHome);
        keys(keyDel, 32);
        type(aName);
    }

    std::vector<int> drawing;  // the cells as the script leaves them

private:
    int myColour = 0;  // the mask's colour at start
};

// The car file of a drawing, as the editor writes it.
inline std::string carText(const std::vector<int>& aCells) {
    std::string text = "CCar ";
    for (int value : aCells) text += std::to_string(value) + " ";
    return text;
}

}  // namespace editor
