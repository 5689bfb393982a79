// hubdeck.exe under Wine on the test's own X display, used as a person
// would: the menu shows, "Tarmaq" without the game says so in the title,
// and so does it with a DOS game and no DOSBox; "Pixwork" starts pixwork.exe
// beside it, a car drawn there, with a change undone and redone, the close
// button asking first and told no, and saved
// is the Linux build's file to the byte, the title naming it; F9 brings the
// menu back and "Exit" ends the launcher with status 0. One launcher for
// all, as the tests of one Wine prefix share its X display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "carfile.h"
#include "colours.h"
#include "x11/desktop.h"
#include "kit/editorspots.h"
#include "kit/files.h"
#include "kit/launcherspots.h"
#include "winekit.h"

namespace {

using editor::offCentre::nameField;
using launcher::exitButton;
using launcher::menuBar;
using launcher::pixworkButton;
const std::string defaultName = "tarmaq\\car00.car";
// Wine starts a program in a few seconds at most once its prefix is made.
constexpr int startMs = 30000;

class WineLauncher : public Desktop {
protected:
    void SetUp() override {
        if (!winekit::notBuilt().empty()) GTEST_SKIP() << winekit::notBuilt();
    }
};

TEST_F(WineLauncher, StartsTheEditorWhoseCarIsTheLinuxBuildsAndEndsWithStatusZero) {
    ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
    const std::string folder = newFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/tarmaq");
    auto program = std::make_unique<Program>(winekit::underWine("hubdeck.exe"),
                                             [&] {
                                                 std::vector<std::string> env = mySession->environment();
                                                 for (const std::string& v : winekit::environment("wine-desktop")) env.push_back(v);
                                                 return env;
                                             }(),
                                             folder);
    const std::string launcher = mySession->waitForWindow(program->pid(), startMs);
    ASSERT_FALSE(launcher.empty()) << "hubdeck.exe showed no window";
    mySession->focus(launcher);
    ASSERT_TRUE(comesTo(launcher, folder, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }))
        << "no menu in the launcher's window";

    // Windows' program is the ".exe", and so is the one the note names.
    ASSERT_TRUE(perform(Gestures(launcher).click(launcher::tarmaqButton)));
    EXPECT_TRUE(eventually([&] { return mySession->windowName(launcher) == "hubdeck - tarmaq.exe not found"; }))
        << mySession->windowName(launcher);

    // A DOS tarmaq.exe with no DOSBox anywhere: the title says what it
    // takes and where it comes from, and the launcher stays.
    std::filesystem::copy_file(STANDIN_GAME, folder + "/tarmaq.exe");
    ASSERT_TRUE(perform(Gestures(launcher).click(launcher::tarmaqButton)));
    EXPECT_TRUE(eventually([&] {
        return mySession->windowName(launcher) == "hubdeck - tarmaq.exe is a DOS program: install DOSBox, from https://www.dosbox.com to run it";
    })) << mySession->windowName(launcher);
    EXPECT_TRUE(mySession->isVisible(launcher));

    ASSERT_TRUE(perform(Gestures(launcher).click(pixworkButton)));
    const std::string editorWindow = shownWindowNamed(editor::freshTitle, startMs);
    ASSERT_FALSE(editorWindow.empty()) << "pixwork.exe showed no window";
    EXPECT_FALSE(mySession->isVisible(launcher)) << "the launcher stayed beside the editor";
    mySession->focus(editorWindow);
    ASSERT_TRUE(perform(Gestures(editorWindow).click(editor::offCentre::newCar)));
    ASSERT_TRUE(comesTo(editorWindow, folder, [](const RgbImage& s) { return colourAt(s, editor::swatch(Red)) == Red; }))
        << "the editor did not open";

    int cells[CAR_CELLS];
    std::fill(cells, cells + CAR_CELLS, -1);
    Gestures draw(editorWindow);
    draw.click(editor::swatch(Red)).click(editor::cell(2, 3)).click(editor::cell(12, 3));
    draw.click(editor::swatch(LightCyan)).click(editor::cell(7, 8));
    cells[3 * 15 + 2] = cells[3 * 15 + 12] = Red;
    cells[8 * 15 + 7] = LightCyan;
    ASSERT_TRUE(perform(draw));
    // Undo and redo take the last cell back and bring it again; the title
    // names the car and marks the drawing unsaved.
    const auto lastCell = [&](int aColour) {
        return comesTo(editorWindow, folder, [&](const RgbImage& s) { return colourAt(s, editor::cell(7, 8)) == aColour; });
    };
    const std::string unsaved = std::string(editor::freshTitle) + " *";
    EXPECT_TRUE(eventually([&] { return mySession->windowName(editorWindow) == unsaved; })) << "the title";
    ASSERT_TRUE(perform(Gestures(editorWindow).key("ctrl+z")));
    EXPECT_TRUE(lastCell(LightGrey)) << "Ctrl+Z did not take the cell back";
    ASSERT_TRUE(perform(Gestures(editorWindow).key("ctrl+y")));
    EXPECT_TRUE(lastCell(LightCyan)) << "Ctrl+Y did not bring the cell again";

    // The close button asks first while the drawing is unsaved, in Windows'
    // own box, the window's title its title; a no keeps the window and the
    // drawing.
    mySession->closeWindow(editorWindow);
    std::string box;
    EXPECT_TRUE(eventually([&] {
        for (const std::string& id : mySession->shownWindows())
            if (id != editorWindow && mySession->windowName(id) == unsaved) box = id;
        return !box.empty();
    })) << "no box came at the close button";
    if (!box.empty()) {
        mySession->focus(box);
        mySession->key({"Escape"});
        EXPECT_TRUE(eventually([&] { return !mySession->isVisible(box); })) << "the box stayed after Escape";
    }
    EXPECT_TRUE(mySession->isVisible(editorWindow)) << "the editor closed after a no";
    mySession->focus(editorWindow);
    EXPECT_TRUE(lastCell(LightCyan)) << "the drawing went after a no";

    draw = Gestures(editorWindow);
    draw.click(editor::at::saveAs).click(nameField).key("End");
    for (size_t k = 0; k < defaultName.size(); ++k) draw.key("BackSpace");
    draw.type("tarmaq\\drawn.car").click(editor::at::saveOrOpen);
    ASSERT_TRUE(perform(draw));
    const std::string saved = folder + "/tarmaq/drawn.car";
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(saved); })) << "nothing saved";

    const std::string expected = folder + "/linux.car";
    ASSERT_EQ(writeCarPath(expected, cells), CarResult::Ok);
    EXPECT_EQ(slurp(saved), slurp(expected));
    EXPECT_TRUE(eventually([&] { return mySession->windowName(editorWindow) == "pixwork - tarmaq\\drawn.car"; }))
        << "the title after the save: " << mySession->windowName(editorWindow);

    ASSERT_TRUE(perform(Gestures(editorWindow).key("F9")));
    ASSERT_TRUE(eventually([&] { return mySession->isVisible(launcher); }, startMs)) << "the menu did not come back";
    // Wine gives its window the keyboard when it is clicked, as a user
    // would click it; on its caption bar, which the menu keeps.
    mySession->focus(launcher);
    ASSERT_TRUE(perform(Gestures(launcher).click(menuBar)));
    ASSERT_TRUE(comesTo(launcher, folder, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }));
    ASSERT_TRUE(perform(Gestures(launcher).click(exitButton)));
    ASSERT_TRUE(program->waitExit(startMs)) << "\"Exit\" did not end the launcher";
    EXPECT_EQ(program->exitStatus(), 0);
}

}  // namespace
