#include "bioskeys.h"
#include "cmouse.h"
#include "bioskbd.h"
#include "closing.h"
#include "headless.h"
#include "input.h"
#include "keyboard.h"
#include "keymap.h"
#include "kit/testkeys.h"
#include "kit/testkit.h"

TEST(Keyboard, KeysAndPointerEventsKeepTheirOrder) {
    headless::play(headless::Script());
    CMouse ms;
    ms.init();
    machine::pushKey(KeyA);
    // One event carries a move and a press, which ask gives as two answers, so KeyB comes to the
    // front only after the second.
    machine::pushPointer(10, 10, 1);
    machine::pushKey(KeyB);
    EXPECT_EQ(ms.ask(), -1);  // the key stands first
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(bioskey(1), KeyA);
    EXPECT_EQ(bioskey(0), KeyA);
    EXPECT_FALSE(kbhit());     // the pointer event stands first now
    EXPECT_EQ(ms.ask(), -1);   // the move to (10, 10)
    EXPECT_EQ(ms.ask(), 1);    // the press
    EXPECT_EQ(bioskey(0), KeyB);
}

TEST(Keyboard, WaitingForAKeyLooksPastPointerEvents) {
    headless::play(headless::Script());
    machine::pushPointer(10, 10, 1);
    machine::pushKey(KeyEsc);
    EXPECT_EQ(bioskey(0), KeyEsc);
    ASSERT_FALSE(machine::inputEmpty());  // the press waits for the mouse
    EXPECT_EQ(machine::inputFront()->kind, machine::InputEvent::Pointer);
}

// Closes asked for again before the program took the first one's F9 ask
// nothing more; once it is taken, the next close asks again.
// Closes asked for again before the program took the first one's F9 ask
// nothing more; once it is taken, the next close asks again. (The queue is
// read as it is: a pump of the headless host would press F9 itself.)
TEST(DisplayClose, AYesIsAskedOnceHoweverOftenTheCloseComes) {
    machine::inputClear();
    machine::setCloseQuestion("Leave the drawing unsaved?");
    int asked = 0;
    const auto ask = [&](bool aAnswer) {
        return [&asked, aAnswer](const char*) {
            ++asked;
            return aAnswer;
        };
    };
    EXPECT_FALSE(machine::displayClosed(ask(false)));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(machine::inputEmpty());
    for (int close = 0; close < 3; ++close) EXPECT_TRUE(machine::displayClosed(ask(true)));
    EXPECT_EQ(asked, 2);
    std::uint16_t code = 0;
    EXPECT_TRUE(machine::takeKey(code));
    EXPECT_EQ(code, KeyF9);
    EXPECT_TRUE(machine::inputEmpty()) << "more than one F9";
    EXPECT_TRUE(machine::displayClosed(ask(true)));
    EXPECT_EQ(asked, 3);
    machine::inputClear();
    machine::setCloseQuestion("");
}

TEST(Keyboard, ShiftFlagsComeFromTheHost) {
    machine::HeldKeys held;
    held.rightShift = held.leftShift = held.capsLock = true;
    machine::reportHeldKeys(held);
    // Right Shift 0x01, left Shift 0x02 and Caps Lock 0x40 make 0x43.
    EXPECT_EQ(bioskey(2), 0x43);
    machine::resetKeyboard();
}

// What a host reports after each of the user's steps, and the flags the
// program then reads: each flag bit by its own key, Insert toggled by the
// machine on a fresh press only, and a new program starting with Insert off.
TEST(Keyboard, TheMachinePacksTheFlagsAndTogglesInsert) {
    machine::HeldKeys none, right, left, ctrl, alt, scroll, num, caps, capsShift;
    right.rightShift = true;
    left.leftShift = true;
    ctrl.ctrl = true;
    alt.alt = true;
    scroll.scrollLock = true;
    num.numLock = true;
    caps.capsLock = capsShift.capsLock = capsShift.leftShift = true;
    const struct {
        const char* step;
        machine::HeldKeys held;
        std::uint16_t key;  // 0: the step is no key for the program
        bool repeat;
        // Insert is the one bit that depends on earlier rows: a press gives 0x80, the repeat and
        // Home leave it, the press with Caps Lock turns it off (0x40) and the last press turns it
        // on again.
        int flags;
    } steps[] = {
        {"right Shift held", right, 0, false, 0x01}, {"left Shift held", left, 0, false, 0x02},
        {"Ctrl held", ctrl, 0, false, 0x04},         {"Alt held", alt, 0, false, 0x08},
        {"Scroll Lock on", scroll, 0, false, 0x10},  {"Num Lock on", num, 0, false, 0x20},
        {"Caps Lock on", caps, 0, false, 0x40},      {"Shift with Caps Lock", capsShift, 0, false, 0x42},
        {"all let go", none, 0, false, 0x00},        {"Insert pressed", none, KeyInsert, false, 0x80},
        {"Insert repeating", none, KeyInsert, true, 0x80}, {"another key", none, KeyHome, false, 0x80},
        {"Insert with Caps Lock", caps, KeyInsert, false, 0x40},
        {"Insert again", none, KeyInsert, false, 0x80},
    };
    headless::play(headless::Script());
    for (const auto& s : steps) {
        machine::reportHeldKeys(s.held);
        if (s.key) machine::pressKey(s.key, s.repeat);
        EXPECT_EQ(bioskey(2), s.flags) << s.step;
    }
    // The last row left Insert on, so the 0 read below shows that the reset clears the toggle.
    machine::resetKeyboard();
    EXPECT_EQ(bioskey(2), 0) << "a program that starts";
    machine::inputClear();
}

TEST(Keyboard, HeldKeysGiveTheKeyRulesModifiers) {
    machine::HeldKeys held;
    EXPECT_EQ(machine::keyModifiers(held), 0);
    held.rightShift = true;
    EXPECT_EQ(machine::keyModifiers(held), machine::ModShift);
    // Both Shift keys give the single ModShift, and Scroll Lock adds no modifier.
    held.leftShift = held.ctrl = held.alt = held.capsLock = held.numLock = held.scrollLock = true;
    EXPECT_EQ(machine::keyModifiers(held), machine::ModShift | machine::ModCtrl | machine::ModAlt |
                                               machine::ModCapsLock | machine::ModNumLock);
}

TEST(HeadlessHost, StepsAreHandedOverInOrderAndF9EndsTheScript) {
    CMouse ms;
    std::vector<std::string> seen;
    headless::play(headless::Script()
                       .move(5, 6)
                       .then([&] { seen.push_back("after move"); })
                       .key(KeyEnter)
                       .buttons(2)
                       .then([&] { seen.push_back("after press"); }));
    ms.init();
    EXPECT_EQ(ms.ask(), -1);
    EXPECT_EQ(ms.location() == CPoint<int>(5, 6), 1);
    EXPECT_TRUE(seen.empty());  // nothing runs until the move is handled
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(seen, std::vector<std::string>{"after move"});
    EXPECT_EQ(bioskey(0), KeyEnter);
    EXPECT_EQ(ms.ask(), 2);
    EXPECT_EQ(headless::closingPresses(), 0);
    // With the steps used up, a waiting key read gets F9, which counts as a closing press; the
    // second callback has run by then.
    EXPECT_EQ(bioskey(0), KeyF9);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(headless::closingPresses(), 1);
}

TEST(HeadlessHost, TextScripts) {
    headless::Script s;
    std::string error;
    ASSERT_TRUE(s.parse("# a comment\nmove 1 2\nclick 3 4\nclick 5 6 2\nkey 0x4400\ntype ab C\n",
                        error));
    ASSERT_EQ(s.steps.size(), 1u + 3 + 3 + 1 + 4);
    // The first click fills steps 1 to 3 and ends with its release; the second fills 4 to 6, its
    // press in the middle carrying the given button value 2.
    EXPECT_EQ(s.steps[3].buttons, 0);
    EXPECT_EQ(s.steps[5].buttons, 2);
    EXPECT_EQ(s.steps[7].code, KeyF10);
    EXPECT_EQ(s.steps[8].code, KeyA);
    // The high byte is the scan code and the low byte the character: 0x39 and 0x20 for the space,
    // 0x2E and 0x43 for a capital C.
    EXPECT_EQ(s.steps[10].code, 0x3920);
    EXPECT_EQ(s.steps[11].code, 0x2E43);
    for (const char* bad : {"jump 1 2", "move 1", "key 0x10000", "key zz", "click a b"}) {
        headless::Script t;
        EXPECT_FALSE(t.parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}
