/*
 * Checks the window list COLW: how it passes pointer notices and keys to its entries, hunts for
 * the next focus, and adds, removes, deletes, connects and paints entries. Tests on the manager
 * fixture build a tree, play a scripted run through the event loop and compare the journal that
 * the recorders wrote, in order. The search and removal tests need no loop: they set a bare list's
 * focus index by hand, make one call, then read the index and the journal. An exact match of the
 * journal means that a surplus notice fails a test just as a missing one does.
 */
#include "colw.h"

#include "bioskeys.h"
#include "colours.h"
#include "cstatus.h"
#include "kit/child.h"
#include "kit/testkeys.h"
#include "windowkit.h"

using headless::Script;

// Pointer routing -------------------------------------------------------------

struct RoutingCase {
    const char* name;
    std::function<void(Script&)> steps;
    const char* expected;
};

// WithParamInterface adds just the table row, because ManagerTest already brings the test fixture.
class ListRouting : public ManagerTest, public ::testing::WithParamInterface<RoutingCase> {};

// Two top-level recorders side by side: A at 10..30, B at 40..60. The
// pointer starts at the screen centre, over neither.
TEST_P(ListRouting, NoticesComeInOrder) {
    // A goes in first and holds the focus when the script starts, which is why cases expect A.lost
    // when B is pressed and A.key when a key arrives.
    manager->add(recorder("A", CRect<int>(10, 10, 20, 20)));
    manager->add(recorder("B", CRect<int>(40, 10, 20, 20)));
    Script script;
    GetParam().steps(script);
    EXPECT_EQ(journalOf(script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListRouting,
    ::testing::Values(
        RoutingCase{"StaysOnOne",
                    [](Script& s) { s.move(15, 15).move(16, 15).move(17, 16); },
                    "A.on(15,15) A.on(16,15) A.on(17,16)"},
        RoutingCase{"StraightOntoTheNextIsRememberedOneEventLater",
                    [](Script& s) { s.move(15, 15).move(45, 15).move(46, 15).move(47, 15).move(100, 100); },
                    "A.on(15,15) B.on(45,15) A.off B.on(46,15) B.on(47,15) B.off"},
        RoutingCase{"LeavingTheUnrememberedSendsNothing",
                    [](Script& s) { s.move(15, 15).move(45, 15).move(100, 100); },
                    "A.on(15,15) B.on(45,15) A.off"},
        RoutingCase{"EdgesBelongToTheEntry",
                    [](Script& s) { s.move(30, 30).move(31, 30).move(40, 10); },
                    "A.on(30,30) A.off B.on(40,10)"},
        RoutingCase{"LeftPressFocusesBeforeTheEvent",
                    [](Script& s) { s.move(45, 15).buttons(1).buttons(0); },
                    "B.on(45,15) A.lost B.get B.on(45,15) B.on(45,15)"},
        RoutingCase{"RightPressGivesNoFocus",
                    [](Script& s) { s.move(45, 15).buttons(2).buttons(0).key(KeyEnter); },
                    "B.on(45,15) B.on(45,15) B.on(45,15) A.key(1c0d)"},
        RoutingCase{"TwoButtonsGiveNoFocus",
                    [](Script& s) { s.move(45, 15).buttons(3).buttons(0); },
                    "B.on(45,15) B.on(45,15) B.on(45,15)"},
        RoutingCase{"IdleTurnsSendNothing",
                    [](Script& s) { s.move(15, 15).key(KeyA).key(KeyA); },
                    "A.on(15,15) A.key(1e61) A.key(1e61)"},
        // The driver keeps the pointer on the screen; the corners are nobody's.
        RoutingCase{"FarOutsideTheScreenIsNobodys",
                    [](Script& s) { s.move(15, 15).move(-5000, -5000).move(5000, 5000).buttons(1); },
                    "A.on(15,15) A.off"}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ListTranslatesPointsIntoItsOwnCoordinates) {
    // The list's origin is taken off the screen point: (115,65) becomes (15,15), inside A, while
    // (150,65) becomes (50,15), past A's right edge at 30.
    COLW* list = new COLW(CRect<int>(100, 50, 200, 100), 4);
    list->add(recorder("A", CRect<int>(10, 10, 20, 20)));
    manager->add(list);
    EXPECT_EQ(journalOf(Script().move(115, 65).move(150, 65)), "A.on(15,15) A.off");
}

TEST_F(ManagerTest, LeftPressOnUnfocusableEntryKeepsTheFocus) {
    manager->add(recorder("A", CRect<int>(10, 10, 20, 20)));
    manager->add(recorder("L", CRect<int>(40, 10, 20, 20))->noFocus());
    // The click arrives as three events, the move, the press and the release. No A.lost appears
    // among them, so Enter still goes to A.
    EXPECT_EQ(journalOf(Script().click(45, 15).key(KeyEnter)),
              "L.on(45,15) L.on(45,15) L.on(45,15) A.key(1c0d)");
}

// The entry under the pointer closes: it gets nothing more, and being the
// remembered one it is told the pointer left.
TEST_F(ManagerTest, ClosedEntryUnderThePointerIsLeft) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 20, 20));
    manager->add(a);
    // The status changes between two events, so the move to 16 is the first to find A closed and
    // sends the one A.off. The move to 17 and the key then find nobody.
    EXPECT_EQ(journalOf(Script().move(15, 15).then([&] { a->myStatus = StatusClosed; }).move(16, 15).move(17, 15).key(KeyEnter)),
              "A.on(15,15) A.off");
}

// B lies inside A and comes after it: while the pointer rests in both,
// every other event tells B that the pointer left.
TEST_F(ManagerTest, OverlappingEntriesAlternateOffMouse) {
    manager->add(recorder("A", CRect<int>(10, 10, 40, 40)));
    manager->add(recorder("B", CRect<int>(20, 20, 10, 10)));
    // The point never changes after the move; the button changes alone cause the later three
    // events. The right button is used so that no focus notices mix into the journal.
    EXPECT_EQ(journalOf(Script().move(25, 25).buttons(2).buttons(0).buttons(2)),
              "A.on(25,25) B.on(25,25) "
              "A.on(25,25) B.on(25,25) B.off "
              "A.on(25,25) B.on(25,25) "
              "A.on(25,25) B.on(25,25) B.off");
}

TEST_F(ManagerTest, ListLeavingTellsItsRememberedEntry) {
    COLW* list = new COLW(CRect<int>(100, 50, 200, 100), 4);
    list->add(recorder("A", CRect<int>(0, 0, 200, 100)));
    manager->add(list);
    // offMouse is called by hand, as if the pointer had left the whole list, and must be passed
    // down to A. The next move reaches A as usual, with no second A.off.
    EXPECT_EQ(journalOf(Script().move(150, 100).then([&] { list->offMouse(); }).move(151, 100)),
              "A.on(50,50) A.off A.on(51,50)");
}

// Keys ---------------------------------------------------------------------

TEST_F(ManagerTest, KeysReachOnlyAnOpenFocusableFocusedEntry) {
    // One run covers three keys: the first travels through the manager and the list to A, the
    // second is dropped because A is closed, the third because A takes no focus.
    COLW* list = new COLW(CRect<int>(100, 50, 200, 100), 4);
    Recorder* a = recorder("A", CRect<int>(0, 0, 20, 20));
    list->add(a);
    manager->add(list);
    EXPECT_EQ(journalOf(Script()
            .key(KeyA)
            .then([&] { a->myStatus = StatusClosed; })
            .key(KeyB)
            .then([&] {
                // Reopened, so that the missing focusability is the one reason left for dropping
                // the next key.
                a->myStatus = StatusOpen;
                a->myEnableFocus = 0;
            })
            .key(KeyC)),
              "A.key(1e61)");
}

// Focus search ----------------------------------------------------------------

struct SearchCase {
    const char* name;
    const char* entries;  // one letter an entry: o open, c closed, n open but unfocusable
    int focus;
    // Stays equal to the starting index when no other entry qualifies.
    int expectedFocus;
    const char* expected;
};

class FocusSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FocusSearch, FindsTheNextOpenFocusableEntry) {
    const SearchCase& c = GetParam();
    // Declared before the list, and so destroyed after it: the list deletes its recorders, and
    // they write to this journal.
    Journal journal;
    COLW list(CRect<int>(0, 0, 100, 100), 8);
    for (int i = 0; c.entries[i]; ++i) {
        // Entries are named by their index, so "0.lost 1.get" reads as index 0 handing over to
        // index 1. One digit is enough for a list of at most 8.
        const std::string name(1, char('0' + i));
        Recorder* r = new Recorder(name.c_str(), CRect<int>(), journal);
        if (c.entries[i] == 'c') r->closed();
        if (c.entries[i] == 'n') r->noFocus();
        list.add(r);
    }
    // Setting the index directly sends no notices, so the journal holds what the search itself
    // sent.
    list.myFCounter = std::int16_t(c.focus);
    list.nextFocus(0);
    EXPECT_EQ(list.myFCounter, c.expectedFocus);
    EXPECT_EQ(journal.take(), c.expected);
    // Must be back at zero after a failed search as well, or the next search would start with a
    // count already used up.
    EXPECT_EQ(list.myTmpFCount, 0);
}

// The search starts behind the focused entry and wraps round. With "cooo" and focus 3 it passes
// the closed 0 and stops at 1. In "nocn" it comes back to 1 itself, which is neither told that it
// lost the focus nor that it got it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusSearch,
    ::testing::Values(SearchCase{"Next", "ooo", 0, 1, "0.lost 1.get"},
                      SearchCase{"FromTheLastRoundPastAClosedFirst", "cooo", 3, 1, "3.lost 1.get"},
                      SearchCase{"SkipsUnfocusable", "onno", 0, 3, "0.lost 3.get"},
                      SearchCase{"ClosedFocusedEntryIsNotTold", "oco", 1, 2, "2.get"},
                      SearchCase{"OnlyTheFocusedQualifies", "nocn", 1, 1, ""},
                      SearchCase{"NobodyQualifies", "cnc", 1, 1, ""},
                      SearchCase{"Empty", "", 0, 0, ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(FocusSearchRepeat, StartsAfreshAfterAFailedSearch) {
    Journal journal;
    COLW list(CRect<int>(0, 0, 100, 100), 4);
    Recorder* a = new Recorder("A", CRect<int>(), journal);
    Recorder* b = new Recorder("B", CRect<int>(), journal);
    list.add(a->closed());
    list.add(b->closed());
    list.nextFocus(0);
    b->myStatus = StatusOpen;
    // The focus index is still 0 after the failed search. Now B qualifies, and the closed A is not
    // told of its loss, so B.get stands alone.
    list.nextFocus(0);
    EXPECT_EQ(list.myFCounter, 1);
    EXPECT_EQ(journal.take(), "B.get");
}

// Adding and removing -----------------------------------------------------------

TEST(ListAdd, FullListRefusesAndKeepsItsCount) {
    Journal journal;
    COLW list(CRect<int>(0, 0, 10, 10), 2);
    Recorder* a = new Recorder("A", CRect<int>(), journal);
    Recorder* b = new Recorder("B", CRect<int>(), journal);
    // On the stack, unlike A and B: a refused entry stays the caller's, whereas accepted ones are
    // deleted with the list.
    Recorder c("C", CRect<int>(), journal);
    EXPECT_EQ(list.add(a), a);
    EXPECT_EQ(list.add(b), b);
    EXPECT_EQ(list.add(&c), nullptr);
    EXPECT_EQ(list.myCounter, 2);
    EXPECT_EQ(list.myWins[1], b);

    COLW empty;
    EXPECT_EQ(empty.add(&c), nullptr);
    EXPECT_EQ(empty.myCounter, 0);
}

TEST(ListAdd, NullEndsTheProgramWithItsMessage) {
    // Adding null aborts the process, so it happens in a child whose output and ending can be
    // examined.
    const programkit::Ending end = programkit::runChild([] {
        COLW list(CRect<int>(0, 0, 10, 10), 2);
        list.add(nullptr);
    });
    EXPECT_EQ(end.out, "Not enough memory or trying to add NULL\n");
    EXPECT_TRUE(end.aborted());
}

TEST(ListDelete, DeletesItsWholeSubtree) {
    Journal journal;
    COLW* outer = new COLW(CRect<int>(0, 0, 10, 10), 2);
    COLW* inner = new COLW(CRect<int>(0, 0, 10, 10), 2);
    Recorder* a = new Recorder("A", CRect<int>(), journal);
    Recorder* b = new Recorder("B", CRect<int>(), journal);
    // Recorders log their deletion just when this is set. The order expected below shows the inner
    // list taking A with it before B's turn comes.
    a->myLogDeath = b->myLogDeath = true;
    inner->add(a);
    outer->add(inner);
    outer->add(b);
    delete outer;
    EXPECT_EQ(journal.take(), "A.deleted B.deleted");
}

struct RemoveCase {
    const char* name;
    int focus;
    int removed;
    // Counted in the shortened list: when entry 1 is removed while focused, entry 2 slides down to
    // index 1 and gets the focus there.
    int expectedFocus;
    const char* expected;
};

class ListRemove : public ::testing::TestWithParam<RemoveCase> {};

// Entries 0, 1, 2, all open and focusable.
TEST_P(ListRemove, FocusFollowsOrIsHandedOn) {
    const RemoveCase& c = GetParam();
    Journal journal;
    COLW list(CRect<int>(0, 0, 100, 100), 4);
    Recorder* entries[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, char('0' + i));
        list.add(entries[i] = new Recorder(name.c_str(), CRect<int>(), journal));
    }
    list.myFCounter = std::int16_t(c.focus);
    Recorder* removed = entries[c.removed];
    list.remove(removed);
    EXPECT_EQ(list.myCounter, 2);
    EXPECT_EQ(removed->myStatus, 0);
    EXPECT_EQ(list.myFCounter, c.expectedFocus);
    EXPECT_EQ(journal.take(), c.expected);
    delete removed;  // the caller's again
}

// Removing an entry in front of the focused one shifts the index, not the focus: with focus 2 and
// entry 0 removed, the same entry is now at index 1 and hears nothing. Removing the focused last
// entry wraps round to index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRemove,
    ::testing::Values(RemoveCase{"FocusedFirstHandsOnToItsSuccessor", 0, 0, 0, "0.lost 1.get"},
                      RemoveCase{"FocusedMiddleHandsOnToItsSuccessor", 1, 1, 1, "1.lost 2.get"},
                      RemoveCase{"FocusedLastHandsOnRoundToTheFirst", 2, 2, 0, "2.lost 0.get"},
                      RemoveCase{"EarlierEntryLeavesTheFocusWhereItWas", 2, 0, 1, ""},
                      RemoveCase{"LaterEntryLeavesTheFocusWhereItWas", 0, 2, 0, ""}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST(ListRemoveEdges, LastEntryAndMissingEntry) {
    Journal journal;
    COLW list(CRect<int>(0, 0, 100, 100), 4);
    Recorder a("A", CRect<int>(), journal);
    Recorder b("B", CRect<int>(), journal);
    list.add(&a);
    // B was never added, so nothing may change: the count stays 1 and B keeps its status, where a
    // real removal would set it to 0.
    list.remove(&b);
    EXPECT_EQ(list.myCounter, 1);
    EXPECT_EQ(b.myStatus, 1);
    list.remove(&a);
    EXPECT_EQ(list.myCounter, 0);
    EXPECT_EQ(list.myFCounter, 0);
    EXPECT_EQ(journal.take(), "A.lost");
}

// Nobody else takes the focus over: the index stays inside the list.
TEST(ListRemoveEdges, FocusedLastWithNobodyToTakeOver) {
    Journal journal;
    COLW list(CRect<int>(0, 0, 100, 100), 4);
    Recorder a("A", CRect<int>(), journal);
    Recorder b("B", CRect<int>(), journal);
    list.add(a.closed());
    list.add(&b);
    list.myFCounter = 1;
    // Index 1 would now point past the one remaining entry. It falls back to 0 even though A is
    // closed and gets no notice.
    list.remove(&b);
    EXPECT_EQ(list.myFCounter, 0);
    EXPECT_EQ(journal.take(), "B.lost");
    // A lives on the stack, so it has to be out of the list before the list's destructor deletes
    // what it still holds.
    list.remove(&a);
}

// The removed entry was under the pointer; the caller may delete it at once.
TEST_F(ManagerTest, RemovedEntryIsForgottenByThePointer) {
    Recorder* a = recorder("A", CRect<int>(10, 10, 20, 20));
    manager->add(a);
    // A.lost comes from the removal, as A had the focus. The move away must not produce A.off,
    // since A is already deleted by then.
    EXPECT_EQ(journalOf(Script().move(15, 15).then([&] {
        manager->remove(a);
        delete a;
    }).move(100, 100)),
              "A.on(15,15) A.lost");
}

// Connecting and drawing -----------------------------------------------------------

TEST_F(ManagerTest, ConnectionGivesTheWholeTreeItsParentSurfaceAndMouse) {
    COLW* list = new COLW(CRect<int>(100, 50, 200, 100), 4);
    Recorder* a = recorder("A", CRect<int>(0, 0, 20, 20));
    // A joins the list before the list joins the manager, so the connection has to travel down to
    // entries already inside.
    list->add(a);
    manager->add(list);
    run(Script());
    EXPECT_EQ(list->parent(), manager);
    EXPECT_EQ(a->parent(), list);
    EXPECT_EQ(a->myDc, manager->myDc);
    EXPECT_EQ(a->myMouse, manager->myMouse);
}

// A list paints a raised frame on the surface's background, then its
// entries in list coordinates.
TEST_F(ManagerTest, ListPaintsFrameThenEntriesAndNothingWhenClosed) {
    COLW* list = new COLW(CRect<int>(100, 50, 200, 100), 4);
    list->add(recorder("A", CRect<int>(10, 10, 20, 20), 4));
    manager->add(list);
    run(Script().then([&] {
        // Both corners belong to the frame: 100 + 200 = 300 and 50 + 100 = 150. A's square runs
        // from (110,60) to (130,80), its own origin added to the list's.
        EXPECT_EQ(pixel(100, 50), White);
        EXPECT_EQ(pixel(300, 150), Black);
        EXPECT_EQ(pixel(101, 51), LightGrey);
        EXPECT_EQ(pixel(110, 60), Red);
        EXPECT_EQ(pixel(130, 80), Red);
        EXPECT_EQ(pixel(131, 81), LightGrey);

        list->status(StatusClosed);  // stores only
        EXPECT_EQ(pixel(110, 60), Red);
        // Wipes the picture to one colour, so that anything the closed list painted would lower
        // the count below 640 * 480.
        manager->myDc->fillback(LightGrey);
        list->draw();
        EXPECT_EQ(countColour(LightGrey, 0, 0, 639, 479), 640 * 480);
    }));
}
