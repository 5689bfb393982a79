// An installed copy used as a new user uses it: the menu entries' own
// commands started in a fresh home folder, from a folder that is not it,
// as the desktop's menu would. The entries are read from the folder named
// by INSTALLED_ENTRIES (/usr/share/applications of an installed package);
// the package's test runs these tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "colours.h"
#include "desktop.h"
#include "kit/editorkit.h"
#include "kit/launcherspots.h"

namespace {

using editor::carText;
using editor::cell;
using editor::cells;
using editor::columns;
using editor::swatch;
namespace at = editor::at;

using launcher::exitButton;
using launcher::menuBar;
using launcher::pixworkButton;

// The Exec line of a desktop entry as words, the file code %f given aFile
// (or left out with it); none of ours quotes.
std::vector<std::string> command(const std::string& aEntry, const std::string& aFile = "") {
    std::istringstream lines(slurp(aEntry));
    std::vector<std::string> words;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Exec=", 0) != 0) continue;
        std::istringstream parts(line.substr(5));
        for (std::string word; parts >> word;) {
            if (word == "%f") {
                if (!aFile.empty()) words.push_back(aFile);
            } else {
                words.push_back(word);
            }
        }
    }
    return words;
}

std::string entries() {
    const char* folder = std::getenv("INSTALLED_ENTRIES");
    return folder ? folder : "";
}

bool isFolder(const std::string& aPath) {
    struct stat st;
    return stat(aPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Installed : public Desktop {
protected:
    void SetUp() override {
        ASSERT_FALSE(entries().empty()) << "INSTALLED_ENTRIES names no folder of desktop entries";
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
        myHome = newFolder();
        myElsewhere = newFolder();
        ASSERT_FALSE(myHome.empty() || myElsewhere.empty());
    }

    // Starts the entry's command from elsewhere, with the test's home.
    Started start(const std::vector<std::string>& aCommand) {
        return startOnDesktop(*mySession, aCommand, myElsewhere, {"HOME=" + myHome});
    }
    // Screenshots land in the program's folder: the home, if it went there.
    bool comesTo(const std::string& aWindow, const std::function<bool(const RgbImage&)>& aHolds) {
        return Desktop::comesTo(aWindow, myHome, aHolds);
    }

    std::string myHome, myElsewhere;
};

TEST_F(Installed, TheLauncherFromTheMenuSavesTheEditorsCarIntoTarmaqAtHome) {
    const std::vector<std::string> argv = command(entries() + "/org.example.hubdeck.desktop");
    ASSERT_FALSE(argv.empty()) << "no Exec line";
    Started hubdeck = start(argv);
    ASSERT_FALSE(hubdeck.window.empty()) << "the launcher showed no window";
    EXPECT_TRUE(isFolder(myHome + "/tarmaq")) << "no tarmaq made at home";
    ASSERT_TRUE(comesTo(hubdeck.window, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }))
        << "no menu, or not working at home";

    // The launcher finds the installed editor beside itself.
    ASSERT_TRUE(perform(Gestures(hubdeck.window).click(pixworkButton)));
    const std::string editor = shownWindowNamed(editor::freshTitle);
    ASSERT_FALSE(editor.empty()) << "the editor showed no window";
    mySession->focus(editor);
    // A click that comes the moment the window is mapped may never reach
    // it: the navigator shows first.
    ASSERT_TRUE(comesTo(editor, [](const RgbImage& s) { return colourAt(s, {140, 20}) == Blue; }))
        << "no navigator in the editor's window";
    ASSERT_TRUE(perform(Gestures(editor).click(at::newCar)));
    ASSERT_TRUE(comesTo(editor, [](const RgbImage& s) { return colourAt(s, swatch(Red)) == Red; }))
        << "the editor did not open";
    // The default name, as it stands.
    ASSERT_TRUE(perform(Gestures(editor).click(swatch(Red)).click(cell(7, 7)).click(at::saveAs).click(at::saveOrOpen)));
    const std::string saved = myHome + "/tarmaq/car00.car";
    std::vector<int> drawn(cells, NoColour);
    drawn[7 * columns + 7] = Red;
    const std::string expected = carText(drawn);
    EXPECT_TRUE(eventually([&] { return slurp(saved) == expected; }))
        << "~/tarmaq/car00.car holds: " << slurp(saved);

    ASSERT_TRUE(perform(Gestures(editor).key("F9")));
    EXPECT_TRUE(eventually([&] { return mySession->isVisible(hubdeck.window); })) << "the menu did not come back";
    mySession->focus(hubdeck.window);
    ASSERT_TRUE(comesTo(hubdeck.window, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }));
    ASSERT_TRUE(perform(Gestures(hubdeck.window).click(exitButton)));
    ASSERT_TRUE(hubdeck.program->waitExit(5000)) << "\"Exit\" did not end the launcher";
    EXPECT_EQ(hubdeck.program->exitStatus(), 0);
}

// As a file manager opens a car: the editor's entry with the file's full path.
TEST_F(Installed, TheEditorsEntryOpensTheCarItIsGiven) {
    std::vector<int> car(cells, NoColour);
    std::fill_n(car.begin() + 3 * columns, columns, Yellow);
    ASSERT_EQ(mkdir((myHome + "/cars").c_str(), 0755), 0);
    spit(myHome + "/cars/yellow.car", carText(car));
    const std::vector<std::string> argv =
        command(entries() + "/org.example.pixwork.desktop", myHome + "/cars/yellow.car");
    ASSERT_EQ(argv.size(), 3u) << "not the command with its file";
    Started pixwork = start(argv);
    ASSERT_FALSE(pixwork.window.empty()) << "the editor showed no window";
    EXPECT_TRUE(comesTo(pixwork.window, [](const RgbImage& s) {
        for (int i = 0; i < columns; ++i)
            if (colourAt(s, cell(i, 3)) != Yellow || colourAt(s, cell(i, 4)) != LightGrey) return false;
        return true;
    })) << "the car is not shown";
    ASSERT_TRUE(perform(Gestures(pixwork.window).key("F9")));
    ASSERT_TRUE(pixwork.program->waitExit(5000));
    EXPECT_EQ(pixwork.program->exitStatus(), 0);
}

}  // namespace
