// Writes where the programs' windows and controls lie, from their layouts
// (editor/layout.h, hubdeck/layout.h), as JSON into the file its argument
// names, for the browser tests to point at (tests/web/spots.js). Each window
// comes with the caption bar and the close box that the toolkit gives it
// (kit/spots.h); a control's box is in its window, as in the layout.
#include <cstdio>
#include <initializer_list>

#include "hubdeck/layout.h"
#include "kit/spots.h"
#include "layout.h"

namespace {

// A JSON object being written, one entry a line; objects nest.
class Json {
public:
    explicit Json(std::FILE* aOut) : myOut(aOut) { std::fputs("{", myOut); }
    ~Json() { std::fputs("\n}\n", myOut); }

    void open(const char* aName) {
        key(aName);
        std::fputs("{", myOut);
        ++myDepth;
        myFirst = true;
    }
    void close() {
        --myDepth;
        newLine();
        std::fputs("}", myOut);
        myFirst = false;
    }
    void number(const char* aName, int aValue) {
        key(aName);
        std::fprintf(myOut, "%d", aValue);
    }
    void box(const char* aName, layout::Box aBox) {
        key(aName);
        std::fprintf(myOut, "{\"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d}", aBox.x, aBox.y, aBox.width,
                     aBox.height);
    }
    void window(const char* aName, layout::Box aBox) {
        open(aName);
        box("box", aBox);
        box("captionBar", captionBar(aBox));
        box("closeBox", closeBox(aBox));
        close();
    }

private:
    void key(const char* aName) {
        if (!myFirst) std::fputs(",", myOut);
        myFirst = false;
        newLine();
        std::fprintf(myOut, "\"%s\": ", aName);
    }
    void newLine() { std::fprintf(myOut, "\n%*s", 2 * myDepth, ""); }

    std::FILE* myOut;
    int myDepth = 1;
    bool myFirst = true;
};

// A box by the name the tests know it by.
struct Named {
    const char* name;
    layout::Box box;
};

void windows(Json& aJson, std::initializer_list<Named> aWindows) {
    aJson.open("windows");
    for (const Named& each : aWindows) aJson.window(each.name, each.box);
    aJson.close();
}

void controls(Json& aJson, std::initializer_list<Named> aControls) {
    aJson.open("controls");
    for (const Named& each : aControls) aJson.box(each.name, each.box);
    aJson.close();
}

void editor(Json& aJson) {
    windows(aJson, {{"navigator", layout::navigator}, {"editor", layout::editor}, {"saver", layout::saver},
                    {"opener", layout::opener}, {"message", layout::message}});
    controls(aJson, {{"newCar", layout::newCar}, {"openCar", layout::openCar}, {"exitButton", layout::exitButton},
                     {"palette", layout::palette}, {"mask", layout::mask}, {"closeButton", layout::closeButton},
                     {"openFile", layout::openFile}, {"saveAs", layout::saveAs}, {"clear", layout::clear},
                     {"nameField", layout::nameField}, {"confirm", layout::confirm}, {"cancel", layout::cancel},
                     {"messageLabel", layout::messageLabel}, {"ok", layout::ok}});
    aJson.number("colours", layout::colours);
    aJson.number("swatchWidth", layout::swatchWidth);
    aJson.number("columns", layout::columns);
    aJson.number("rows", layout::rows);
    aJson.number("cellWidth", layout::cellWidth);
    aJson.number("cellHeight", layout::cellHeight);
    aJson.number("previewX", layout::previewX);
    aJson.number("previewY", layout::previewY);
}

void launcher(Json& aJson) {
    windows(aJson, {{"menu", layout::launcher::menu}});
    controls(aJson, {{"tarmaqButton", layout::launcher::tarmaqButton},
                     {"pixworkButton", layout::launcher::pixworkButton},
                     {"exitButton", layout::launcher::exitButton}});
}

}  // namespace

int main(int argc, char* argv[]) {
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (!out) {
        std::fprintf(stderr, "usage: layoutjson FILE, a file it can write\n");
        return 2;
    }
    {
        Json json(out);
        json.open("editor");
        editor(json);
        json.close();
        json.open("launcher");
        launcher(json);
        json.close();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
