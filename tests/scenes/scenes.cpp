#include "scenes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bioskeys.h"
#include "cbgi.h"
#include "colours.h"
#include "cstatus.h"
#include "cstdolw.h"
#include "ctext.h"
#include "cwmm.h"
#include "framebuffer.h"
#include "headless.h"
#include "kit/editorkit.h"
#include "picture.h"

namespace scenes {

namespace {

Picture framebufferNow() {
    const std::uint8_t* pixels = machine::framebuffer();
    return Picture(pixels, pixels + machine::screenWidth * machine::screenHeight);
}

// Runs the manager's loop over aScript and answers the picture at its end.
Picture runAndShoot(CWMM* aManager, headless::Script aScript) {
    Picture picture;
    aScript.then([&] { picture = framebufferNow(); });
    headless::play(std::move(aScript));
    aManager->run();
    delete aManager;
    return picture;
}

// Two standard windows on the desktop. The editor window holds a label, a
// focused button, a pressed one and a text field with its cursor; clicks
// make it the active window. The second window stays inactive.
Picture desktop() {
    headless::play(headless::Script());
    CWMM* manager = new CWMM(new CBGIScreen(0, 0), new CMouse, nullptr);

    CSTDOLW* editor = new CSTDOLW(CRect<int>(30, 40, 300, 220), "Editor", nullptr, 1);
    editor->add(new CLabel(CRect<int>(10, 30, 220, 20), "Can't open this file.", LightGrey, Black, 0, 1, nullptr));
    editor->add(new CButton(CRect<int>(10, 70, 80, 20), "OK", nullptr, nullptr));
    CButton* cancel = static_cast<CButton*>(
        editor->add(new CButton(CRect<int>(110, 70, 80, 20), "Cancel", nullptr, nullptr)));
    editor->add(new CText(CRect<int>(10, 110, 200, 20), "tarmaq\\car00.car", 0, 1, nullptr));
    manager->add(editor);

    CSTDOLW* other = new CSTDOLW(CRect<int>(360, 120, 240, 160), "Messages", nullptr, 1);
    other->add(new CButton(CRect<int>(20, 40, 100, 20), "Close", nullptr, nullptr));
    manager->add(other);

    headless::Script script;
    script.click(60, 160);  // the text field draws its cursor, which stays when it loses the focus
    script.key(KeyEnd);
    script.click(70, 120);  // "OK": the button takes the focus
    // A press held elsewhere would move the focus, so "Cancel" is shown pressed directly.
    script.then([cancel] { cancel->status(StatusPressed); });
    return runAndShoot(manager, std::move(script));
}

// The sprite editor itself, run as a program in a folder of its own: a
// small car drawn in four colours, then light blue picked, which shows as
// the one swatch pressed in and the focus ring around the palette.
Picture editorScreen() {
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

const std::vector<Scene>& all() {
    static const std::vector<Scene> scenes = {
        {"desktop", desktop},
        {"editor", editorScreen},
    };
    return scenes;
}

}  // namespace scenes
