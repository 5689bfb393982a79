// The sprite editor seen from outside: a script that drives its controls
// while keeping what the drawing should then be. No test framework here:
// the editor's golden scene uses it too.
#pragma once
#include <string>
#include <vector>

#include "bioskeys.h"
#include "colours.h"
#include "kit/editorspots.h"
#include "kit/programkit.h"
#include "layout.h"

namespace editor {

constexpr int columns = layout::columns;
constexpr int cells = layout::columns * layout::rows;

// A script for the editor that also keeps the drawing it makes.
class Script : public programkit::ScriptText {
public:
    Script() : drawing(cells, NoColour) {}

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
        drawing[j * columns + i] = NoColour;
    }
    void clearAll() {
        press(at::clear);
        drawing.assign(cells, NoColour);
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
            drawing[aCells[k].y * columns + aCells[k].x] = aButtons == 1 ? myColour : NoColour;
        }
        buttons(0);
    }
    // Clicks the file-name field of the open side window and types aName
    // over its text.
    void name(const std::string& aName) {
        press(at::field);
        key(KeyHome);
        keys(KeyDelete, 32);
        type(aName);
    }

    std::vector<int> drawing;  // the cells as the script leaves them

private:
    int myColour = Black;  // the mask's colour at start
};

// The car file of a drawing, as the editor writes it.
inline std::string carText(const std::vector<int>& aCells) {
    std::string text = "CCar ";
    for (int value : aCells) text += std::to_string(value) + " ";
    return text;
}

}  // namespace editor
