// The launcher in a real window: it runs the programs it finds, a DOS game
// through the real DOSBox, steps aside while they run and comes back
// answering, and does nothing for a program that is not there or cannot be
// run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "colours.h"
#include "desktop.h"
#include "dosproc.h"
#include "kit/editorspots.h"
#include "kit/launcherspots.h"

namespace {

constexpr int waitMs = 5000;
using launcher::exitButton;
using launcher::menuBar;
using launcher::pixworkButton;
using launcher::tarmaqButton;
constexpr int barColour = 1;  // the focused window's caption

// Whether the left part of the "Exit" button, where the pointer never is in
// these tests, changed from one look to the other.
bool exitLooksPressed(const RgbImage& aBefore, const RgbImage& aNow) {
    if (aNow.width != aBefore.width || aNow.height != aBefore.height) return false;
    for (int y = (exitButton.y - 10) * pictureScale; y <= (exitButton.y + 10) * pictureScale; ++y)
        for (int x = (exitButton.x - 50) * pictureScale; x < (exitButton.x - 5) * pictureScale; ++x)
            if (aNow.at(x, y) != aBefore.at(x, y)) return true;
    return false;
}

int lines(const std::string& aText) { return int(std::count(aText.begin(), aText.end(), '\n')); }

class Launcher : public Desktop {
protected:
    void SetUp() override {
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
        myFolder = newFolder();
        myBin = newFolder();
        myHome = newFolder();
        ASSERT_FALSE(myFolder.empty() || myBin.empty() || myHome.empty());
        myRecord = myFolder + "/ran.txt";
        myRelease = myFolder + "/release";
    }

    // A game that notes that it ran, then keeps running until the test
    // lets it go (for five seconds at most).
    void installTarmaq() {
        const std::string stub = myBin + "/tarmaq";
        spit(stub, "#!/bin/sh\nPATH=/usr/bin:/bin\necho ran >> '" + myRecord + "'\n"
                   "for i in 1 2 3 4 5 6 7 8 9 10; do for j in 1 2 3 4 5 6 7 8 9 10; do\n"
                   "  [ -e '" + myRelease + "' ] && exit 0; sleep 0.05\ndone; done\n");
        chmod(stub.c_str(), 0755);
    }

    // A launcher in a folder of its own, without the editor beside it.
    void startLauncherAlone() {
        const std::string alone = myFolder + "/alone";
        std::filesystem::create_directory(alone);
        std::filesystem::copy_file(HUBDECK_PATH, alone + "/hubdeck");
        startLauncher(alone + "/hubdeck");
    }

    // The stand-in for the DOS game, as aName in the launcher's folder and
    // not executable, with the car it reads and DOSBox's settings of this
    // folder: no sound, so that it starts at once.
    void installDosTarmaq(const std::string& aName) {
        std::filesystem::copy_file(STANDIN_GAME, myFolder + "/" + aName);
        std::filesystem::create_directory(myFolder + "/tarmaq");
        spit(myFolder + "/tarmaq/car00.car", car);
        spit(myFolder + "/dosbox.conf", "[mixer]\nnosound=true\n[midi]\nmpu401=none\nmididevice=none\n");
    }

    // The editor beside the launcher, with the folder its cars go to.
    void installEditor() {
        std::filesystem::create_symlink(PIXWORK_PATH, myFolder + "/pixwork");
        std::filesystem::create_directory(myFolder + "/tarmaq");
    }

    // The real DOSBox, found on this PATH, on the launcher's.
    void installDosbox() {
        const char* dosbox = searchpath("dosbox");
        ASSERT_TRUE(dosbox) << "no dosbox installed (scripts/install-deps.sh installs it)";
        std::filesystem::create_symlink(dosbox, myBin + "/dosbox");
    }

    // aLauncher is the built one unless a test wants another copy of it.
    // DOSBox, when it runs, keeps the settings it makes in a home of the
    // test's own.
    void startLauncher(const std::string& aLauncher = HUBDECK_PATH) {
        myHubdeck = startOnDesktop(*mySession, {aLauncher}, myFolder, {"PATH=" + myBin, "HOME=" + myHome});
        ASSERT_FALSE(myHubdeck.window.empty()) << "hubdeck showed no window";
        ASSERT_TRUE(showsMenu()) << "no menu in the window";
    }

    void click(Spot aAt) { ASSERT_TRUE(perform(Gestures(myHubdeck.window).click(aAt))); }

    // The window is back and its picture shows the menu. The picture is
    // F12's, which also tells that the launcher takes input again: keys and
    // clicks that came while it stepped aside are dropped as it returns.
    bool showsMenu() {
        if (!eventually([&] { return mySession->isVisible(myHubdeck.window); })) return false;
        mySession->focus(myHubdeck.window);
        return comesTo(myHubdeck.window, myFolder,
                       [](const RgbImage& s) { return colourAt(s, menuBar) == barColour; });
    }

    bool hidden() {
        return eventually([&] { return !mySession->isVisible(myHubdeck.window); });
    }

    // A run of tarmaq that the test lets end at once: the game ran, and the
    // menu is back with no child left.
    void runTarmaq(int aTimes) {
        ASSERT_NO_FATAL_FAILURE(click(tarmaqButton));
        EXPECT_TRUE(eventually([&] { return lines(slurp(myRecord)) == aTimes; }))
            << "tarmaq did not run";
        spit(myRelease, "");
        EXPECT_TRUE(showsMenu()) << "the menu did not come back";
        EXPECT_FALSE(hasChild(myHubdeck.program->pid()));
    }

    void exitLauncher() {
        ASSERT_NO_FATAL_FAILURE(click(exitButton));
        ASSERT_TRUE(myHubdeck.program->waitExit(waitMs)) << "\"Exit\" did not end the launcher";
        EXPECT_EQ(myHubdeck.program->exitStatus(), 0);
    }

    std::string myFolder, myBin, myHome, myRecord, myRelease;
    Started myHubdeck;
    static constexpr const char* car = "CCar\nthe stand-in reads this\n";
};

TEST_F(Launcher, RunsTarmaqAsideAndComesBackAnsweringClicks) {
    installTarmaq();
    ASSERT_NO_FATAL_FAILURE(startLauncher());
    ASSERT_NO_FATAL_FAILURE(click(tarmaqButton));
    ASSERT_TRUE(eventually([&] { return lines(slurp(myRecord)) == 1; })) << "tarmaq did not run";
    EXPECT_TRUE(hidden()) << "the launcher stayed on the screen while tarmaq ran";
    EXPECT_TRUE(hasChild(myHubdeck.program->pid()));
    spit(myRelease, "");
    EXPECT_TRUE(showsMenu()) << "the menu did not come back";
    // The same menu starts it again.
    ASSERT_NO_FATAL_FAILURE(click(tarmaqButton));
    EXPECT_TRUE(eventually([&] { return lines(slurp(myRecord)) == 2; })) << "no second run";
    EXPECT_TRUE(showsMenu());
    exitLauncher();
}

TEST_F(Launcher, RunsTheEditorInItsOwnWindowAndF9ThereBringsTheMenuBack) {
    installTarmaq();
    spit(myRelease, "");
    installEditor();
    ASSERT_NO_FATAL_FAILURE(startLauncher());
    ASSERT_NO_FATAL_FAILURE(click(pixworkButton));
    const std::string editor = shownWindowNamed(editor::freshTitle);
    ASSERT_FALSE(editor.empty()) << "the editor showed no window";
    EXPECT_TRUE(hidden()) << "the launcher stayed on the screen beside the editor";
    // The editor's navigator, in the editor's window.
    mySession->focus(editor);
    EXPECT_TRUE(comesTo(editor, myFolder, [](const RgbImage& s) { return colourAt(s, {140, 20}) == Blue; }))
        << "no navigator in the editor's window";
    // The editor holds the keyboard, as its window was given it.
    ASSERT_TRUE(perform(Gestures(editor).key("F9")));
    EXPECT_TRUE(eventually([&] { return !hasChild(myHubdeck.program->pid()); }))
        << "F9 left the editor running";
    EXPECT_TRUE(showsMenu()) << "the menu did not come back";
    runTarmaq(1);
    exitLauncher();
}

// A key held to end the editor repeats on after the menu is back: the
// repeats are the editor's, and the menu takes its next press.
TEST_F(Launcher, AnF9HeldToEndTheEditorLeavesTheMenuOpen) {
    installEditor();
    ASSERT_NO_FATAL_FAILURE(startLauncher());
    for (const int heldMs : {1500, 300}) {
        SCOPED_TRACE(heldMs);
        ASSERT_NO_FATAL_FAILURE(click(pixworkButton));
        const std::string editor = shownWindowNamed(editor::freshTitle);
        ASSERT_FALSE(editor.empty()) << "the editor showed no window";
        mySession->focus(editor);
        ASSERT_TRUE(comesTo(editor, myFolder, [](const RgbImage& s) { return colourAt(s, {140, 20}) == Blue; }));
        mySession->keyDown("F9");
        EXPECT_TRUE(eventually([&] { return !hasChild(myHubdeck.program->pid()); })) << "F9 left the editor running";
        usleep(useconds_t(heldMs) * 1000);
        mySession->keyUp("F9");
        EXPECT_TRUE(showsMenu()) << "the menu did not come back";
        EXPECT_FALSE(myHubdeck.program->waitExit(300)) << "the held F9 ended the launcher";
    }
    ASSERT_TRUE(perform(Gestures(myHubdeck.window).key("F9")));
    EXPECT_TRUE(myHubdeck.program->waitExit(waitMs)) << "a fresh F9 did not end the launcher";
}

// What DOSBox makes of the name: the file DOS programs create is upper case.
TEST_F(Launcher, RunsADosTarmaqThroughDosboxWithItsFolderAsDriveCAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(installDosbox());
    for (const char* name : {"tarmaq.exe", "TARMAQ.EXE"}) {
        SCOPED_TRACE(name);
        installDosTarmaq(name);
        ASSERT_NO_FATAL_FAILURE(startLauncher());
        ASSERT_NO_FATAL_FAILURE(click(tarmaqButton));
        const std::string result = myFolder + "/tarmaq/READ.TXT";
        EXPECT_TRUE(eventually([&] { return slurp(result) == car; }, 15000)) << "the game read nothing through DOSBox";
        EXPECT_TRUE(showsMenu()) << "the menu did not come back";
        EXPECT_TRUE(eventually([&] { return !hasChild(myHubdeck.program->pid()); })) << "DOSBox did not end";
        exitLauncher();
        std::filesystem::remove(result);
        std::filesystem::remove(myFolder + "/" + name);
    }
}

TEST_F(Launcher, ADosTarmaqWithoutDosboxIsNamedInTheTitleAndNothingStarts) {
    installDosTarmaq("tarmaq.exe");
    ASSERT_NO_FATAL_FAILURE(startLauncherAlone());
    ASSERT_NO_FATAL_FAILURE(click(tarmaqButton));
    EXPECT_TRUE(eventually([&] {
        return mySession->windowName(myHubdeck.window) == "hubdeck - tarmaq.exe is a DOS program: install dosbox to run it";
    })) << mySession->windowName(myHubdeck.window);
    EXPECT_TRUE(mySession->isVisible(myHubdeck.window));
    EXPECT_FALSE(hasChild(myHubdeck.program->pid()));
    // The note stays until the user has had time to read it and does
    // something else.
    usleep(5500 * 1000);
    EXPECT_EQ(mySession->windowName(myHubdeck.window), "hubdeck - tarmaq.exe is a DOS program: install dosbox to run it");
    ASSERT_NO_FATAL_FAILURE(click({600, 400}));
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myHubdeck.window) == "hubdeck"; }))
        << mySession->windowName(myHubdeck.window);
    exitLauncher();
}

// A window manager that starts while the editor runs takes the hidden
// launcher over as it comes back; X's complaints on the way end nothing.
class LauncherWhenAWindowManagerComesLate : public Launcher {
protected:
    // Each case on a display of its own, with no window manager at first.
    void freshDisplay() {
        delete mySession;
        mySession = new XSession;
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
    }
};

TEST_F(LauncherWhenAWindowManagerComesLate, ComesBackHoweverTheEditorIsClosed) {
    installEditor();
    for (const bool byCloseBox : {true, false, true}) {
        SCOPED_TRACE(byCloseBox ? "the window manager's close" : "F9");
        ASSERT_NO_FATAL_FAILURE(freshDisplay());
        ASSERT_NO_FATAL_FAILURE(startLauncher());
        ASSERT_NO_FATAL_FAILURE(click(pixworkButton));
        const std::string editor = shownWindowNamed(editor::freshTitle);
        ASSERT_FALSE(editor.empty()) << "the editor showed no window";
        ASSERT_TRUE(hidden());
        ASSERT_TRUE(mySession->startWindowManager()) << "the window manager (evilwm) did not start";
        if (byCloseBox) {
            mySession->closeWindow(editor);
        } else {
            mySession->focus(editor);
            ASSERT_TRUE(perform(Gestures(editor).key("F9")));
        }
        EXPECT_TRUE(showsMenu()) << "the menu did not come back";
        exitLauncher();
    }
}

// The title tells why nothing happened, for a while, as it does for a
// screenshot; the picture is the same with the note and without it.
// Each note replaces the one before; the last stays until it has been
// there a while and the user clicks.
TEST_F(Launcher, AProgramThatIsNotThereIsNamedInTheTitleUntilTheUserGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startLauncherAlone());
    const struct { Spot button; const char* title; } cases[] = {
        {tarmaqButton, "hubdeck - tarmaq not found"}, {pixworkButton, "hubdeck - pixwork not found"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(perform(Gestures(myHubdeck.window).click(c.button)));
        EXPECT_TRUE(eventually([&] { return mySession->windowName(myHubdeck.window) == c.title; })) << c.title;
    }
    const RgbImage noted = mySession->grab(myHubdeck.window);
    usleep(5300 * 1000);
    EXPECT_EQ(mySession->windowName(myHubdeck.window), "hubdeck - pixwork not found");
    // A key that types nothing, so that the picture stays as it was.
    ASSERT_TRUE(perform(Gestures(myHubdeck.window).key("shift")));
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myHubdeck.window) == "hubdeck"; }));
    EXPECT_EQ(mySession->grab(myHubdeck.window).pixels, noted.pixels);
    exitLauncher();
}

// Started from the menu with a tarmaq at home that is no folder, the
// launcher says so in the title as its window opens.
TEST_F(Launcher, ATarmaqAtHomeThatIsNoFolderIsToldInTheTitle) {
    spit(myFolder + "/tarmaq", "milk\n");
    myHubdeck = startOnDesktop(*mySession, {HUBDECK_PATH, "--home"}, myFolder, {"PATH=" + myBin, "HOME=" + myFolder});
    ASSERT_FALSE(myHubdeck.window.empty()) << "hubdeck showed no window";
    EXPECT_TRUE(eventually([&] {
        return mySession->windowName(myHubdeck.window) == "hubdeck - tarmaq in the home folder is not a folder";
    })) << mySession->windowName(myHubdeck.window);
    ASSERT_TRUE(showsMenu());
    exitLauncher();
}

TEST_F(Launcher, AProgramThatIsNotThereChangesNothing) {
    // A launcher finds the editor beside itself; this one has it nowhere.
    ASSERT_NO_FATAL_FAILURE(startLauncherAlone());
    const RgbImage before = mySession->grab(myHubdeck.window);
    // "Exit" pressed after the clicks on the missing programs shows once they
    // were handled: had either started anything, the window would have gone
    // meanwhile.
    ASSERT_TRUE(perform(Gestures(myHubdeck.window).click(tarmaqButton).click(pixworkButton)
                            .click(tarmaqButton).move(exitButton).press(1)));
    bool stayed = true, childless = true;
    EXPECT_TRUE(eventually([&] {
        stayed = stayed && mySession->isVisible(myHubdeck.window);
        childless = childless && !hasChild(myHubdeck.program->pid());
        return exitLooksPressed(before, mySession->grab(myHubdeck.window));
    })) << "the press on \"Exit\" did not show";
    EXPECT_TRUE(stayed) << "the window went away";
    EXPECT_TRUE(childless) << "something was started";
    ASSERT_TRUE(perform(Gestures(myHubdeck.window).release(1)));
    ASSERT_TRUE(myHubdeck.program->waitExit(waitMs)) << "\"Exit\" did not end the launcher";
    EXPECT_EQ(myHubdeck.program->exitStatus(), 0);
}

}  // namespace
