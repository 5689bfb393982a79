#include "scenes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "colours.h"
#include "kit/editorkit.h"
#include "picture.h"

namespace scenes {

namespace {

// The sprite editor itself, run as a program in a folder of its own: a
// small car drawn in four colours, then light blue picked, which shows as
// the one swatch pressed in and the focus ring around the palette.
editor::Script editorSteps() {
    editor::Script s;
    s.press(editor::at::newCar);
    // Cells aFrom to aTo of a row in one drag, which starts a cell to the
    // left since the cell of the press is not painted.
    auto stroke = [&s](int aRow, int aFrom, int aTo) {
        std::vector<Spot> cells;
        for (int i = aFrom - 1; i <= aTo; ++i) cells.push_back({i, aRow});
        s.drag(1, cells);
    };
    s.pick(Red);
    stroke(5, 4, 10);
    stroke(6, 4, 10);
    stroke(7, 1, 13);
    stroke(8, 1, 13);
    s.pick(LightCyan);
    for (int i : {5, 6, 8, 9}) s.paint(i, 6);
    s.pick(Black);
    for (int i : {3, 4, 10, 11}) s.paint(i, 9);
    s.pick(Yellow);
    s.paint(13, 7);
    s.pick(LightBlue);
    s.shot("editor.png");
    return s;
}

Picture editorScreen() {
    const editor::Script s = editorSteps();
    char name[] = "/tmp/pixwork-sceneXXXXXX";
    if (!mkdtemp(name)) return {};
    const programkit::Ending ending = programkit::runProgram(PIXWORK_HEADLESS, name, s);
    Picture picture = readPicture(std::string(name) + "/editor.png");
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    const bool good = ending.exited && ending.code == 0 && !picture.empty();
    if (!good)
        std::fprintf(stderr, "editor scene: %s shot no picture: %s\n", PIXWORK_HEADLESS,
                     ending.err.c_str());
    return good ? picture : Picture();
}

}  // namespace

std::string editorScript() { return editorSteps().text(); }

const std::vector<Scene>& all() {
    static const std::vector<Scene> scenes = {
        {"desktop", desktopScene},
        {"editor", editorScreen},
    };
    return scenes;
}

}  // namespace scenes
