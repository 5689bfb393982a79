// Both programs end through "Exit", their close boxes and F9, also after
// every window was in use, with exit status 0 and not a word on standard
// error. In the sanitizer build LeakSanitizer checks at the end that every
// window and control was given back; the editor keeps its windows in
// globals, so globals do not count as holding memory there.
#include <sys/stat.h>

#include <fstream>

#include "bioskeys.h"
#include "colours.h"
#include "kit/editorkit.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"

namespace {

struct Ending {
    const char* name;
    std::string script;
};

// Opens the editor, draws, fails to save (there is no "tarmaq" folder) and
// fails to open, so that the editor, the open window and the message window
// stand open; the save window was open too.
const std::string everyWindow = [] {
    editor::Script s;
    s.press(editor::at::newCar);
    s.pick(Red);
    s.paint(0, 0);
    s.press(editor::at::saveAs);
    s.press(editor::at::saveOrOpen);
    s.press(editor::at::openFile);
    s.press(editor::at::saveOrOpen);
    return s.text();
}();

std::string click(Spot aSpot) { return programkit::ScriptText().click(aSpot.x, aSpot.y).text(); }
const std::string f9 = programkit::ScriptText().key(KeyF9).text();

// A last step that the host hands over in the same turn as the one that
// ends the program; if the program went on, the script would run out and
// the host would give up on it (exit status 3).
const std::string settle = "move 1 1\n";

const Ending pixworkEndings[] = {
    {"Exit", click(editor::at::exitButton)},
    {"NavigatorCloseBox", click(editor::at::navigatorBox)},
    {"F9", f9},
    {"EditorCloseBoxThenExit", everyWindow + click(editor::at::editorBox) + click(editor::at::exitButton)},
    {"EditorCloseThenNavigatorCloseBox",
     everyWindow + click(editor::at::closeButton) + click(editor::at::navigatorBox)},
    {"F9WithEveryWindowOpen", everyWindow + f9},
};

const Ending hubdeckEndings[] = {
    {"Exit", "click 250 310\n"},
    {"CloseBox", "click 359 160\n"},
    {"F9", f9},
    {"ExitAfterAStart", "click 250 210\nclick 250 310\n"},
    {"F9AfterAStart", "click 250 210\n" + f9},
};

class ShutdownTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The C++ library's own emergency pool is held by nothing but a
        // global of the library.
        std::ofstream("leaks.supp") << "leak:libstdc++.so\n";
        // A game that ends at once, for the launcher to start.
        ASSERT_EQ(mkdir("bin", 0777), 0);
        ASSERT_EQ(mkdir("tarmaq", 0777), 0);
        std::ofstream("bin/tarmaq") << "#!/bin/sh\nexit 0\n";
        ASSERT_EQ(chmod("bin/tarmaq", 0755), 0);
    }

    void expectCleanEnd(const char* aProgram, const Ending& aEnding) {
        const char* path = std::getenv("PATH");
        const std::string leaks = "use_globals=0:print_suppressions=0:suppressions=" + root + "/leaks.supp";
        const programkit::Ending run = programkit::runSelfEnding({aProgram}, root, aEnding.script + settle,
                                          {"ASAN_OPTIONS=detect_leaks=1", "LSAN_OPTIONS=" + leaks,
                                           "PATH=" + root + "/bin:" + (path ? path : "/usr/bin:/bin")});
        EXPECT_TRUE(run.exitedWith(0)) << aEnding.name << ": " << run.how() << "\n" << run.output();
        EXPECT_EQ(run.output(), "") << aEnding.name;
    }
};

TEST_F(ShutdownTest, PixworkEndsCleanlyEveryWay) {
    for (const Ending& ending : pixworkEndings) expectCleanEnd(PIXWORK_HEADLESS, ending);
}

TEST_F(ShutdownTest, HubdeckEndsCleanlyEveryWay) {
    for (const Ending& ending : hubdeckEndings) expectCleanEnd(HUBDECK_HEADLESS, ending);
}

}  // namespace
