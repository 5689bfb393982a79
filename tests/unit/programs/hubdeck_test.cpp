// The launcher run in-process through the headless host, starting small
// shell scripts in place of the game and the editor.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <cstdint>
#include <thread>

#include "graphics.h"
#include "mousedrv.h"
#include "pointer.h"
#include "kit/eventually.h"
#include "kit/launcherspots.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"
#include "kit/testkit.h"

int hubdeck_main(int argc, char* argv[]);

namespace {

using launcher::closeBox;
using launcher::exitButton;
using launcher::pixworkButton;
using launcher::tarmaqButton;

// Two pixels that only a repaint of the whole screen changes: one on the
// desktop, one on the menu's face beside the buttons.
constexpr Spot marks[] = {{5, 5}, {160, 300}};
constexpr int markColour = 4;

void putMarks() {
    setviewport(0, 0, machine::screenWidth - 1, machine::screenHeight - 1, 1);
    for (Spot m : marks) putpixel(m.x, m.y, markColour);
}

int marksLeft() {
    int n = 0;
    for (Spot m : marks) n += pixel(m.x, m.y) == markColour;
    return n;
}

// The launcher in a fresh folder, with PATH and the current folder restored
// after each test.
class LauncherTest : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        ASSERT_EQ(mkdir("bin", 0777), 0);
        setPath("@/bin");
        setenv("HUBDECK_MARK", "one $HOME `id`", 1);
    }
    void TearDown() override {
        unsetenv("HUBDECK_MARK");
        PathTest::TearDown();
    }

    // A shell script at aPath: notes in ran.txt, in the test's folder, the
    // folder it runs in and HUBDECK_MARK, then runs aRest.
    void stub(const std::string& aPath, const std::string& aRest = "", mode_t aMode = 0755) {
        spit(aPath, "#!/bin/sh\necho \"$(pwd -P)|$HUBDECK_MARK\" >> '" + root + "/ran.txt'\n" + aRest + "\n");
        ASSERT_EQ(chmod(aPath.c_str(), aMode), 0);
    }

    std::string ran() { return slurp(root + "/ran.txt"); }
    int starts() {
        std::string text = ran();
        return int(std::count(text.begin(), text.end(), '\n'));
    }
    std::string ranHere(int aTimes) {
        std::string text;
        for (int i = 0; i < aTimes; ++i) text += root + "|one $HOME `id`\n";
        return text;
    }

    static headless::Script& click(headless::Script& aScript, Spot aAt) { return aScript.click(aAt.x, aAt.y); }

    // Runs the launcher, clicking at aAt last, and expects it to end right
    // there: a step after that click is taken only by a loop still running.
    static int runEndingAt(headless::Script aScript, Spot aAt) {
        click(aScript, aAt).move(0, 0).then([] { ADD_FAILURE() << "the launcher went on"; });
        headless::play(std::move(aScript));
        return hubdeck_main(0, nullptr);
    }
    static int runEndingAtExit(headless::Script aScript) { return runEndingAt(std::move(aScript), exitButton); }
};

TEST_F(LauncherTest, EndsOnExitOnTheCloseBoxAndOnF9) {
    struct Case {
        const char* what;
        bool click;
        Spot at;
        int closingPresses;
    } cases[] = {
        {"Exit", true, exitButton, 0},
        {"close box", true, closeBox, 0},
        {"F9", false, {}, 1},
    };
    for (const Case& c : cases) {
        int result = 0;
        if (c.click) {
            result = runEndingAt(headless::Script(), c.at);
        } else {
            headless::play(headless::Script());
            result = hubdeck_main(0, nullptr);
        }
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(headless::closingPresses(), c.closingPresses) << c.what;
        EXPECT_EQ(headless::opens(), 1) << c.what;
        EXPECT_FALSE(headless::isOpen()) << c.what;
        EXPECT_EQ(headless::programRuns(), 0) << c.what;
    }
}

TEST_F(LauncherTest, TarmaqRunsOncePerClickInTheLaunchersFolderAndEnvironment) {
    stub("bin/tarmaq");
    ASSERT_EQ(mkdir("work", 0777), 0);
    ASSERT_EQ(chdir("work"), 0);
    const std::string work = root + "/work|one $HOME `id`\n";
    headless::Script s;
    s.then(putMarks);
    click(s, tarmaqButton).then([&] {
        EXPECT_EQ(ran(), work);
        EXPECT_EQ(headless::programRuns(), 1);
        EXPECT_EQ(marksLeft(), 0) << "the screen was not repainted";
        EXPECT_TRUE(machine::pointerView().visible);
        putMarks();
    });
    // Straight back at it: the menu answers the very next click.
    click(s, tarmaqButton).then([&] {
        EXPECT_EQ(ran(), work + work);
        EXPECT_EQ(headless::programRuns(), 2);
        EXPECT_EQ(marksLeft(), 0);
        EXPECT_TRUE(machine::pointerView().visible);
    });
    EXPECT_EQ(runEndingAtExit(std::move(s)), 0);
    EXPECT_EQ(headless::programRuns(), 2);
    EXPECT_TRUE(headless::notes().empty()) << "a note for a program that ran";
}

TEST_F(LauncherTest, PixworkIsFoundInTheCurrentFolder) {
    stub("pixwork");
    stub("bin/tarmaq");
    headless::Script s;
    click(s, pixworkButton).then([&] {
        EXPECT_EQ(ran(), ranHere(1));
        EXPECT_EQ(headless::programRuns(), 1);
    });
    EXPECT_EQ(runEndingAtExit(std::move(s)), 0);
}

TEST_F(LauncherTest, AProgramNotFoundChangesNothingAndSaysSo) {
    struct Case {
        const char* what;
        Spot button;
        const char* note;
        const char* plain;   // a file there that is not executable
        const char* folder;  // a folder there of the program's name
        bool refused;        // a host that cannot start programs, with tarmaq there
    } cases[] = {
        // The program this system looks for, which is no ".exe" here.
        {"no tarmaq", tarmaqButton, "tarmaq not found", nullptr, nullptr, false},
        {"no pixwork", pixworkButton, "pixwork not found", nullptr, nullptr, false},
        {"tarmaq not executable", tarmaqButton, "tarmaq not found", "bin/tarmaq", nullptr, false},
        {"pixwork a folder", pixworkButton, "pixwork not found", nullptr, "pixwork", false},
        {"no program starts here", tarmaqButton, "tarmaq not found", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        if (c.plain) stub(c.plain, "", 0644);
        if (c.folder) {
            ASSERT_EQ(mkdir(c.folder, 0777), 0);
        }
        if (c.refused) stub("bin/tarmaq");
        headless::Script s;
        if (c.refused) s.then(headless::refusePrograms);
        s.then(putMarks);
        click(s, c.button).then([&] {
            EXPECT_EQ(marksLeft(), 2) << c.what << ": repainted";
            EXPECT_EQ(headless::programRuns(), 0) << c.what;
            EXPECT_TRUE(machine::pointerView().visible) << c.what;
            EXPECT_EQ(headless::notes(), std::vector<std::string>{c.note}) << c.what;
        });
        EXPECT_EQ(runEndingAtExit(std::move(s)), 0) << c.what;
        EXPECT_EQ(ran(), "") << c.what;
        std::filesystem::remove_all("bin/tarmaq");
        std::filesystem::remove_all("pixwork");
    }
}

// Started from the menu, with a tarmaq at home that is no folder, the
// launcher says so as its window opens: the editor's saves would fail there.
TEST_F(LauncherTest, HomeWithATarmaqThatIsNoFolderSaysSoAtTheStart) {
    // HOME as it was for the tests after this one, however this one ends.
    struct KeptHome {
        const char* was = std::getenv("HOME");
        const std::string value = was ? was : "";
        ~KeptHome() { was ? setenv("HOME", value.c_str(), 1) : unsetenv("HOME"); }
    } keptHome;
    const char* noFolder = "tarmaq in the home folder is not a folder";
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;  // tarmaq, at the path
        const char* note;                               // null: none
    } cases[] = {
        {"a folder", [](const std::string& aAt) { return mkdir(aAt.c_str(), 0777) == 0; }, nullptr},
        {"a file", [](const std::string& aAt) { spit(aAt, "milk\n"); return true; }, noFolder},
        {"a link to nothing", [](const std::string& aAt) { return symlink("nowhere", aAt.c_str()) == 0; }, noFolder},
    };
    for (const Case& c : cases) {
        const std::string at = root + "/" + c.what;
        ASSERT_EQ(mkdir(at.c_str(), 0777), 0);
        ASSERT_TRUE(c.make(at + "/tarmaq")) << c.what;
        setenv("HOME", at.c_str(), 1);
        headless::Script s;
        s.then([&] {
            EXPECT_TRUE(headless::isOpen()) << c.what;
            const std::vector<std::string> notes = c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
            EXPECT_EQ(headless::notes(), notes) << c.what;
        });
        headless::play(std::move(s));
        char name[] = "hubdeck", option[] = "--home";
        char* argv[] = {name, option, nullptr};
        EXPECT_EQ(hubdeck_main(2, argv), 0) << c.what;
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
}

TEST_F(LauncherTest, AProgramThatFailsBringsTheMenuBack) {
    struct Case {
        const char* what;
        const char* body;  // after the note in ran.txt
        int notes;
    } cases[] = {
        {"exits at once", "exit 7", 1},
        {"crashes", "ulimit -c 0\nkill -SEGV $$", 1},
        {"cannot be started", nullptr, 0},
    };
    for (const Case& c : cases) {
        if (c.body)
            stub("bin/tarmaq", c.body);
        else
            spit("bin/tarmaq", "#!/nosuch/interpreter\n");
        ASSERT_EQ(chmod("bin/tarmaq", 0755), 0);
        headless::Script s;
        s.then(putMarks);
        click(s, tarmaqButton).then([&] {
            EXPECT_EQ(headless::programRuns(), 1) << c.what;
            EXPECT_EQ(marksLeft(), 0) << c.what << ": not repainted";
            EXPECT_TRUE(machine::pointerView().visible) << c.what;
        });
        click(s, tarmaqButton).then([&] { EXPECT_EQ(headless::programRuns(), 2) << c.what; });
        EXPECT_EQ(runEndingAtExit(std::move(s)), 0) << c.what;
        EXPECT_EQ(starts(), 2 * c.notes) << c.what;
        std::filesystem::remove("ran.txt");
    }
}

TEST_F(LauncherTest, PathsOfEveryShape) {
    stub("bin/tarmaq");
    struct Case {
        const char* path;  // null: PATH unset
        bool found;
    } cases[] = {
        {"@/bin", true},
        {"", false},
        {nullptr, false},
        {":", false},  // empty entries are not the current folder once more
        {"::@/bin:", true},
        {"bin", true},  // relative to the current folder
        {"nosuch:bin/", true},
        {"@/nosuch:@/bin", true},
        {"@/nosuch", false},
        {"@/bin/tarmaq", false},  // the program itself is no folder
    };
    for (const Case& c : cases) {
        if (c.path)
            setPath(c.path);
        else
            unsetenv("PATH");
        const char* where = c.path ? c.path : "unset";
        headless::Script s;
        click(s, tarmaqButton);
        EXPECT_EQ(runEndingAtExit(std::move(s)), 0) << where;
        EXPECT_EQ(ran(), ranHere(c.found)) << where;
        EXPECT_EQ(headless::programRuns(), int(c.found)) << where;
        std::filesystem::remove("ran.txt");
    }
}

// With a loop nested per start, every start would push the place the
// script's checks run from further down the stack.
TEST_F(LauncherTest, AThousandStartsThenOneExit) {
    stub("bin/tarmaq");
    constexpr int times = 1000;
    std::vector<std::uintptr_t> depths;
    headless::Script s;
    for (int i = 0; i < times; ++i)
        click(s, tarmaqButton).then([&] { depths.push_back(std::uintptr_t(__builtin_frame_address(0))); });
    EXPECT_EQ(runEndingAtExit(std::move(s)), 0);
    EXPECT_EQ(headless::programRuns(), times);
    EXPECT_EQ(ran(), ranHere(times));
    ASSERT_EQ(depths.size(), size_t(times));
    EXPECT_EQ(depths.front(), depths.back());
    EXPECT_TRUE(machine::pointerView().visible);
}

// The started program cannot look at the launcher's pointer, and no check
// of the script runs during a start; a watcher does it while the program
// waits for it. The launcher only waits meanwhile: nothing else touches the
// mouse driver.
TEST_F(LauncherTest, ThePointerIsHiddenWhileTheProgramRuns) {
    stub("bin/tarmaq",
         ": > started\n"
         "i=0\n"
         "while [ ! -e seen ] && [ $i -lt 500 ]; do /bin/sleep 0.01; i=$((i + 1)); done");
    bool watched = false;
    bool visibleDuring = true;
    std::thread watcher;
    headless::Script s;
    s.then([&] {
        EXPECT_TRUE(machine::pointerView().visible);
        watcher = std::thread([&] {
            watched = eventually([&] { return std::filesystem::exists(root + "/started"); });
            visibleDuring = machine::pointerView().visible;
            spit(root + "/seen", "");
        });
    });
    click(s, tarmaqButton).then([&] {
        watcher.join();
        EXPECT_TRUE(watched) << "the program did not start";
        EXPECT_FALSE(visibleDuring);
        EXPECT_TRUE(machine::pointerView().visible);
    });
    EXPECT_EQ(runEndingAtExit(std::move(s)), 0);
    if (watcher.joinable()) watcher.join();
}

}  // namespace

namespace {

// Installed, the launcher lies in a folder of programs that need not be on
// PATH, and is started by its full name from anywhere.
TEST_F(LauncherTest, AnInstalledLauncherStartsTheEditorBesideIt) {
    ASSERT_EQ(mkdir("installed", 0777), 0);
    std::filesystem::copy_file(HUBDECK_HEADLESS, root + "/installed/hubdeck");
    stub("installed/pixwork");
    ASSERT_EQ(mkdir("work", 0777), 0);
    programkit::ScriptText script;
    // The last move is handed over in the turn that ends the launcher; were
    // it still running, the script would run out.
    script.click(pixworkButton.x, pixworkButton.y).click(exitButton.x, exitButton.y).move(1, 1);
    const programkit::Ending end =
        programkit::runSelfEnding({root + "/installed/hubdeck"}, root + "/work", script.text(), {"PATH=" + root + "/bin"});
    EXPECT_TRUE(end.exitedWith(0)) << end.how() << "\n" << end.output();
    EXPECT_EQ(ran(), root + "/work|one $HOME `id`\n");
}

}  // namespace
