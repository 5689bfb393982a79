/*
 * Drives the window manager through scripted input on a headless machine and judges it by what it
 * leaves behind. Most tests add recorders to the manager, let run play a script through the loop,
 * then compare the journal's notices, single pixels or the manager's own fields. journalOf cuts
 * away the first focus and the closing F9, so tests that want those call run and read the journal
 * themselves. When a script does not end the loop, the headless machine presses F9 for it and
 * counts that in closingPresses.
 */
#include "cwmm.h"

#include "bioskeys.h"
#include "colours.h"
#include "cstatus.h"
#include "kit/child.h"
#include "kit/testkeys.h"
#include "mousedrv.h"
#include "pointer.h"
#include "windowkit.h"

using headless::Script;

// Building and ending ---------------------------------------------------------

TEST(ManagerBuild, MissingSurfaceOrMouseEndsTheProgramWithItsMessage) {
    // Runs in a child process, as the constructor aborts and would take the test program with it.
    programkit::Ending end = programkit::runChild([] { CWMM manager(nullptr, new CMouse, nullptr); });
    EXPECT_EQ(end.out, "There is no Video system\n");
    EXPECT_TRUE(end.aborted());
    // With both missing, the surface's message alone comes out, so the surface is checked before
    // the mouse.
    end = programkit::runChild([] { CWMM manager(nullptr, nullptr, nullptr); });
    EXPECT_EQ(end.out, "There is no Video system\n");
    end = programkit::runChild([] {
        headless::play(Script());
        CWMM manager(new CBGIScreen(0, 0), nullptr, nullptr);
    });
    EXPECT_EQ(end.out, "There is no Mouse system\n");
    EXPECT_TRUE(end.aborted());
}

// The loop has not run here: SetUp just builds the manager, so the pointer is already shown by the
// constructor. It stands at half of 640 by 480, which is 320, 240.
TEST_F(ManagerTest, ResetsTheDriverAndShowsThePointer) {
    const machine::PointerView pointer = machine::pointerView();
    EXPECT_TRUE(pointer.visible);
    EXPECT_EQ(pointer.x, 320);
    EXPECT_EQ(pointer.y, 240);
}

namespace {

// A surface that says when it goes.
class WatchedScreen : public CBGIScreen {
public:
    // The journal is held by reference and written to in the destructor, so it must outlive the
    // surface.
    explicit WatchedScreen(Journal& aJournal) : CBGIScreen(0, 0), myJournal(aJournal) {}
    ~WatchedScreen() override { myJournal.write("screen.deleted"); }
    Journal& myJournal;
};

}  // namespace

TEST(ManagerDelete, DeletesTheSurfaceBeforeTheWindows) {
    headless::play(Script());
    Journal journal;
    // The manager owns the surface and the added windows, so the test deletes neither itself. The
    // journal is declared earlier and is still alive when both write their last line.
    CWMM* manager = new CWMM(new WatchedScreen(journal), new CMouse, nullptr);
    Recorder* a = new Recorder("A", CRect<int>(), journal);
    // Off by default, so a recorder's end shows up in the journal just where a test asks for it.
    a->myLogDeath = true;
    manager->add(a);
    delete manager;
    EXPECT_EQ(journal.take(), "screen.deleted A.deleted");
    EXPECT_FALSE(headless::isOpen());
}

TEST_F(ManagerTest, F9EndsTheLoopWithoutWindows) {
    run(Script().key(KeyF9));
    // Zero closing presses mean that the script's own F9 ended the loop.
    EXPECT_EQ(headless::closingPresses(), 0);
    EXPECT_EQ(manager->onCommand(0), 0);
}

TEST_F(ManagerTest, F9StillReachesTheFocusedWindow) {
    manager->add(recorder("A", CRect<int>(10, 10, 20, 20)));
    run(Script().key(KeyF9));
    EXPECT_EQ(headless::closingPresses(), 0);
    // Codes are in hexadecimal as the BIOS gives them, so 4300 is F9. A.get is the first focus,
    // given when the loop starts.
    EXPECT_EQ(journal.take(), "A.get A.key(4300)");
}

// The program's key function sees each key first; one it takes goes no
// further, not even F9.
TEST_F(ManagerTest, TheKeyFunctionTakesTheKeysItAnswersFor) {
    manager->add(recorder("A", CRect<int>(10, 10, 20, 20)));
    // The key function captures nothing, so what it counts must be static. A static keeps its
    // value when the test is repeated in one process, hence the reset below.
    static int seen;
    seen = 0;
    manager->myKeyFunction = [](CWMM*, int aKey) {
        ++seen;
        return aKey == KeyB || aKey == KeyF9 ? 1 : 0;
    };
    // The function sees all four keys and takes B and F9, which leaves A (1e61) and C (2e63) for
    // the window. The last step removes the function, because it would take the closing F9 too and
    // the loop would go on.
    EXPECT_EQ(journalOf(Script().key(KeyA).key(KeyB).key(KeyF9).key(KeyC).then([] {
                  EXPECT_EQ(seen, 4);
              }).then([&] { manager->myKeyFunction = nullptr; })),
              "A.key(1e61) A.key(2e63)");
    EXPECT_EQ(headless::closingPresses(), 1);  // the F9 taken did not end the loop
}

// Files dropped on the window reach the drop function one at a turn, in
// the order they came, before the turn's key; without a function they are
// let go, not kept for one set later.
TEST_F(ManagerTest, TheDropFunctionHearsOfEachFileDroppedInTurn) {
    static std::string heard;
    heard.clear();
    manager->myKeyFunction = [](CWMM*, int aKey) {
        heard += "key " + std::to_string(aKey) + ";";
        return 0;
    };
    run(Script()
            .drop("/tmp/let go.car")
            .key(KeyA)
            .then([&] {
                // Set from inside the script, so that the first file meets a turn without a drop
                // function; its path must not turn up in what is heard.
                manager->myDropFunction = [](CWMM*, const char* aPath) { heard += std::string(aPath) + ";"; };
            })
            .drop("/tmp/first.car")
            .drop("/tmp/second.car")
            .key(KeyA)
            .key(KeyB));
    manager->myKeyFunction = nullptr;
    manager->myDropFunction = nullptr;
    // Key codes are decimal here: 7777 is 1e61 (A), 12386 is 3062 (B) and 17152 is 4300, the
    // closing F9. The two files dropped together are spread over two turns, the first before A and
    // the second before B.
    EXPECT_EQ(heard, "key 7777;/tmp/first.car;key 7777;/tmp/second.car;key 12386;key 17152;");
}

TEST_F(ManagerTest, AnswersWhetherTheLoopRuns) {
    // Neither expected answer is -1, so a step that never ran would fail the test.
    int during = -1, other = -1;
    run(Script().then([&] {
        during = manager->onCommand(0);
        other = manager->onCommand(5);
    }));
    EXPECT_EQ(during, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(manager->onCommand(0), 0);
}

// A callback runs the loop again: the inner loop serves until F9, and the
// outer one ends with the turn that ran the callback.
TEST_F(ManagerTest, RunMayBeCalledFromInsideACallback) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 20, 20));
    manager->add(a);
    int inner = 0, runningInside = 0;
    // The recorder notes the key before it calls this, so the N stands in the journal ahead of
    // everything the inner loop brings.
    a->myOnKey = [&](int aKey) {
        if (aKey == KeyN) inner = manager->run();
    };
    run(Script()
            .then([&] { journal.take(); })
            .key(KeyN)
            .key(KeyA)
            .then([&] { runningInside = manager->onCommand(0); })
            .key(KeyF9)
            .key(KeyB));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(runningInside, 1);
    // The inner loop gives the first focus again, hence the second A.get, then serves A and F9.
    // The B after F9 is missing because the outer loop ended too, without a closing press.
    EXPECT_EQ(journal.take(), "A.key(316e) A.get A.key(1e61) A.key(4300)");
    EXPECT_EQ(headless::closingPresses(), 0);
}

namespace {
// The init function takes no arguments, so it finds the manager and leaves its findings through
// these globals.
CWMM* initManager = nullptr;
int initCalls = 0;
bool initSawConnection = false;
int initSawPixel = -1;
void watchInit() {
    ++initCalls;
    initSawConnection = initManager->myWins[0]->parent() == initManager;
    initSawPixel = pixel(0, 0);
}
}  // namespace

TEST(ManagerInit, RunsOnceAfterConnectingAndBeforePainting) {
    headless::play(Script());
    Journal journal;
    // initManager is assigned after the constructor has returned, so the init function can work
    // only when called later, from run.
    CWMM* manager = initManager = new CWMM(new CBGIScreen(0, 0), new CMouse, watchInit);
    manager->add(new Recorder("A", CRect<int>(10, 10, 20, 20), journal));
    headless::play(Script());
    manager->run();
    EXPECT_EQ(initCalls, 1);
    EXPECT_TRUE(initSawConnection);
    // The corner lies outside A, so it shows the desktop: still 0 during init and light grey once
    // the loop has painted.
    EXPECT_EQ(initSawPixel, 0);
    EXPECT_EQ(pixel(0, 0), LightGrey);
    delete manager;
}

// First focus -----------------------------------------------------------------

struct FirstFocusCase {
    const char* name;
    const char* windows;  // o open, c closed, n open but unfocusable
    const char* expected;
    // myFCounter while the loop runs. It does not tell whether anyone has the focus: two closed
    // windows leave it at 1, no windows at 0.
    int expectedIndex;
};

class FirstFocus : public ManagerTest, public ::testing::WithParamInterface<FirstFocusCase> {};

TEST_P(FirstFocus, GoesToTheFirstOpenFocusableWindow) {
    const FirstFocusCase& c = GetParam();
    for (int i = 0; c.windows[i]; ++i) {
        // The recorder copies the name into a string of its own, so this one may end with the turn
        // of the loop.
        const std::string name(1, char('A' + i));
        Recorder* r = recorder(name.c_str(), CRect<int>(10 + 30 * i, 10, 20, 20));
        if (c.windows[i] == 'c') r->closed();
        if (c.windows[i] == 'n') r->noFocus();
        manager->add(r);
    }
    int index = -1;
    run(Script().then([&] { index = manager->myFCounter; }));
    // Read after run and not through journalOf, as the first focus is the very thing tested; the
    // closing F9 then shows who holds it.
    EXPECT_EQ(journal.take(), c.expected);
    EXPECT_EQ(index, c.expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFocus,
    ::testing::Values(FirstFocusCase{"First", "oo", "A.get A.key(4300)", 0},
                      FirstFocusCase{"FirstClosed", "cno", "C.get C.key(4300)", 2},
                      FirstFocusCase{"AllClosed", "cc", "", 1},
                      FirstFocusCase{"None", "", "", 0}),
    [](const ::testing::TestParamInfo<FirstFocusCase>& info) { return std::string(info.param.name); });

// Keys ----------------------------------------------------------------------

struct F10Case {
    const char* name;
    const char* windows;   // o open, c closed
    int clicked;           // the window clicked before the key, or -1
    std::uint16_t key;
    const char* expected;  // after the click
};

class ManagerF10 : public ManagerTest, public ::testing::WithParamInterface<F10Case> {};

TEST_P(ManagerF10, MovesTheFocusToTheNextOpenWindow) {
    const F10Case& c = GetParam();
    for (int i = 0; c.windows[i]; ++i) {
        const std::string name(1, char('A' + i));
        Recorder* r = recorder(name.c_str(), CRect<int>(10 + 30 * i, 10, 20, 20));
        if (c.windows[i] == 'c') r->closed();
        manager->add(r);
    }
    Script script;
    // Window i starts at 10 + 30 * i, so the click lands five pixels inside it: 105, 15 for D. The
    // pointer then leaves for an empty place, so that its notices come before the key.
    if (c.clicked >= 0) script.click(15 + 30 * c.clicked, 15).move(300, 300);
    // journalOf empties the journal before the click; this second take drops what the click and
    // the move brought.
    script.then([&] { journal.take(); }).key(c.key);
    EXPECT_EQ(journalOf(script), c.expected);
}

// F10 itself goes to the window that has just got the focus. From D the search wraps round, passes
// the closed A and stops at B. Shift+F10 has a code of its own, 5d00, and moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerF10,
    ::testing::Values(F10Case{"Next", "ooo", -1, KeyF10, "A.lost B.get B.key(4400)"},
                      F10Case{"SingleWindowKeepsIt", "o", -1, KeyF10, "A.key(4400)"},
                      F10Case{"FromTheLastPastAClosedFirst", "cooo", 3, KeyF10, "D.lost B.get B.key(4400)"},
                      F10Case{"WithShiftOnlyPassedOn", "oo", -1, KeyShiftF10, "A.key(5d00)"}),
    [](const ::testing::TestParamInfo<F10Case>& info) { return std::string(info.param.name); });

// Opening and closing ---------------------------------------------------------

// Closing the focused window leaves nobody with the focus: keys are dropped
// until F10, a click or an opening gives it again.
TEST_F(ManagerTest, KeysAfterClosingTheFocusedWindowWaitForANewFocus) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 20, 20));
    Recorder* b = recorder("B", CRect<int>(40, 10, 20, 20));
    manager->add(a);
    manager->add(b);
    // Closing brings no lost notice, and the first two presses of A vanish. The click at 45, 15
    // falls where B was, but B is closed, so the third press is lost as well; opening A ends the
    // wait.
    EXPECT_EQ(journalOf(Script()
                            .then([&] { manager->closewindow(a); })
                            .key(KeyA)
                            .key(KeyF10)
                            .then([&] { manager->closewindow(b); })
                            .key(KeyA)
                            .click(45, 15)
                            .key(KeyA)
                            .then([&] { manager->openwindow(a); })
                            .key(KeyA)
                            .then([&] { EXPECT_EQ(manager->myFCounter, 0); })),
              "B.get B.key(4400) A.get A.key(1e61)");
}

// Windows paint in list order over a light grey desktop; closed ones not.
TEST_F(ManagerTest, PaintsTheDesktopAndTheOpenWindowsInOrder) {
    manager->add(recorder("A", CRect<int>(10, 10, 100, 100), 4));
    manager->add(recorder("B", CRect<int>(50, 50, 100, 100), 2));
    manager->add(recorder("C", CRect<int>(200, 10, 50, 50), 5)->closed());
    run(Script().then([&] {
        EXPECT_EQ(pixel(0, 0), LightGrey);
        EXPECT_EQ(pixel(639, 479), LightGrey);
        EXPECT_EQ(pixel(20, 20), Red);
        EXPECT_EQ(pixel(60, 60), Green);
        EXPECT_EQ(countColour(Magenta, 0, 0, 639, 479), 0);
        // Corners are inclusive, so a window 100 wide covers 101 pixels. A and B overlap from 50
        // to 110, 61 pixels each way, which would be subtracted twice: 307200 - 20402 + 3721 =
        // 290519.
        EXPECT_EQ(countColour(LightGrey, 0, 0, 639, 479), 640 * 480 - 2 * 101 * 101 + 61 * 61);
    }));
}

TEST_F(ManagerTest, OpeningPaintsOverTheScreenAndGivesTheFocus) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 100, 100), 4);
    Recorder* b = recorder("B", CRect<int>(50, 50, 100, 100), 2);
    // B comes before A in the list, so painting in list order would leave A on top at 60, 60.
    // Green there shows that opening paints the window over what is on the screen.
    manager->add(b->closed());
    manager->add(a);
    EXPECT_EQ(journalOf(Script().then([&] {
        EXPECT_EQ(pixel(60, 60), Red);
        manager->openwindow(b);
        EXPECT_EQ(b->status(), StatusOpen);
        EXPECT_EQ(pixel(60, 60), Green);
        EXPECT_EQ(pixel(20, 20), Red);
    })),
              "A.lost B.get");
}

// Painted again, and told nothing: its own painting shows its focus.
TEST_F(ManagerTest, OpeningTheFocusedWindowOnlyPaintsIt) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 100, 100), 4);
    manager->add(a);
    EXPECT_EQ(journalOf(Script().then([&] {
        // Blue marks what is not painted again: it survives at 200, 200, while A's own rectangle
        // turns red.
        manager->myDc->fillback(Blue);
        manager->openwindow(a);
        EXPECT_EQ(pixel(20, 20), Red);
        EXPECT_EQ(pixel(200, 200), Blue);
    })),
              "");
}

TEST_F(ManagerTest, ClosingRepaintsTheWholeScreenEvenForAStranger) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 100, 100), 4);
    manager->add(a);
    // Never added, so the manager does not own it and it can live on the stack.
    Recorder stranger("S", CRect<int>(200, 200, 10, 10), journal);
    EXPECT_EQ(journalOf(Script().then([&] {
        manager->myDc->fillback(Blue);
        manager->closewindow(&stranger);
        EXPECT_EQ(pixel(200, 200), LightGrey);
        EXPECT_EQ(pixel(20, 20), Red);
        // A window outside the list keeps its status, though the screen is painted again without
        // it.
        EXPECT_EQ(stranger.status(), StatusOpen);
        manager->closewindow(a);
        EXPECT_EQ(pixel(20, 20), LightGrey);
        // The index stays on the closed window, and A hears nothing of its loss.
        EXPECT_EQ(manager->myFCounter, 0);
    })),
              "");
}
