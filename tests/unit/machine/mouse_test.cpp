#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cmouse.h"
#include "colours.h"
#include "input.h"
#include "mousedrv.h"
#include "pointer.h"
#include "kit/child.h"
#include "kit/testkit.h"

using P = CPoint<int>;

namespace {

// The mouse, reset, with host events pushed straight into the input queue
// as a window host would deliver them: many at once.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::play(headless::Script());
        ms.init();
    }
    // One query with nothing left from the script: the queue is all there is.
    int ask() { return ms.ask(); }
    CMouse ms;
};

}  // namespace

TEST_F(MouseTest, ResetAnswersInstalledHiddenAndCentred) {
    EXPECT_EQ(ms.init(), -1);
    EXPECT_FALSE(machine::pointerView().visible);
    machine::pushPointer(320, 240, 0);
    ask();
    EXPECT_EQ(ms.location() == P(320, 240), 1);
}

TEST_F(MouseTest, PointerIsVisibleOnlyAtCounterZero) {
    ms.show();
    EXPECT_TRUE(machine::pointerView().visible);
    ms.show();  // never above 0
    ms.hide();
    EXPECT_FALSE(machine::pointerView().visible);
    ms.hide();
    ms.show();
    EXPECT_FALSE(machine::pointerView().visible);
    ms.show();
    EXPECT_TRUE(machine::pointerView().visible);
}

TEST_F(MouseTest, MotionMergesButEveryButtonChangeHasAQueryOfItsOwn) {
    machine::pushPointer(10, 10, 0);
    machine::pushPointer(20, 20, 0);
    machine::pushPointer(30, 30, 1);  // pressed where the pointer had not been yet
    machine::pushPointer(30, 30, 0);
    machine::pushPointer(40, 40, 0);

    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(ms.location() == P(20, 20), 1);  // both moves in one query
    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(ms.location() == P(30, 30), 1);  // the move to the press first...
    EXPECT_EQ(ms.move(), 1);
    EXPECT_EQ(ask(), 1);                        // ...then the press, standing still
    EXPECT_EQ(ms.move(), 0);
    EXPECT_EQ(ms.whatOn(), 1);
    EXPECT_EQ(ask(), 0);                        // the release at the next query
    EXPECT_EQ(ms.whatOff(), 1);
    EXPECT_EQ(ms.move(), 0);
    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(ms.location() == P(40, 40), 1);
    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(ms.move(), 0);
}

TEST_F(MouseTest, EdgeQueries) {
    struct Case {
        int before, after, whatnew, on, off, asked;
    } cases[] = {
        {0, 1, 1, 1, 0, 1},  // left pressed
        {0, 3, 3, 3, 0, 3},  // left and right at once: no focus on that
        {1, 3, 2, 2, 0, 3},  // right pressed while left held
        {3, 1, 2, 0, 2, 1},  // right released
        {1, 1, 0, 0, 0, -1}, // nothing changed
        {5, 2, 7, 2, 5, 2},
    };
    for (const Case& c : cases) {
        CMouse m;
        m.init();
        machine::pushPointer(320, 240, c.before);
        while (!machine::inputEmpty()) m.ask();
        machine::pushPointer(320, 240, c.after);
        int asked = m.ask();
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(m.whatnew(), c.whatnew);
        EXPECT_EQ(m.whatOn(), c.on);
        EXPECT_EQ(m.whatOff(), c.off);
        EXPECT_EQ(m.whatOn(), c.on);  // asking again answers the same
        EXPECT_EQ(m.move(), 0);
    }
}

TEST_F(MouseTest, MoveWithoutButtonChange) {
    machine::pushPointer(5, 6, 0);
    ask();
    EXPECT_EQ(ms.move(), 1);
    EXPECT_EQ(ms.whatnew(), 0);
}

TEST_F(MouseTest, ClickDetector) {
    auto step = [&](int x, int y, int buttons) {
        machine::pushPointer(x, y, buttons);
        while (!machine::inputEmpty()) ask();
        return ms.click();
    };
    // Press and release at the same place answer the button at the release.
    EXPECT_EQ(step(10, 10, 1), 0);
    EXPECT_EQ(step(10, 10, 0), 1);
    // Released elsewhere: 0, and the detector is disarmed.
    EXPECT_EQ(step(10, 10, 1), 0);
    machine::pushPointer(11, 10, 1);
    ask();
    EXPECT_EQ(ms.click(), 0);
    EXPECT_EQ(step(11, 10, 0), 0);
    EXPECT_EQ(step(11, 10, 2), 0);  // a new press arms it again
    EXPECT_EQ(step(11, 10, 0), 2);
    // Left held, right pressed and released: the detector waits for the left.
    EXPECT_EQ(step(20, 20, 1), 0);
    EXPECT_EQ(step(20, 20, 3), 0);
    EXPECT_EQ(step(20, 20, 1), 0);
    EXPECT_EQ(step(20, 20, 0), 1);
}

TEST_F(MouseTest, LimitsAndSetPosition) {
    ms.rect(CRect<int>(100, 100, 50, 20));
    machine::pushPointer(0, 479, 0);
    ask();
    EXPECT_EQ(ms.location() == P(100, 120), 1);
    machine::pushPointer(1000000, -1000000, 0);
    ask();
    EXPECT_EQ(ms.location() == P(150, 100), 1);
    ms.location(P(110, 110));
    ask();
    EXPECT_EQ(ms.location() == P(110, 110), 1);
}

TEST_F(MouseTest, PointerIsDrawnOverTheShownPictureNeverIntoTheFramebuffer) {
    CBGIScreen screen(0, 0);
    screen.fillback(LightGrey);
    ms.init();
    ms.show();
    machine::pushPointer(100, 100, 0);
    ask();
    std::vector<std::uint32_t> shown(640 * 480);
    machine::composeShown(shown.data());
    EXPECT_EQ(pixel(100, 100), LightGrey);
    EXPECT_EQ(pixel(101, 102), LightGrey);
    // The default arrow: its tip at the hot spot is black (AND 0, XOR 0),
    // inside it is white (XOR on black).
    EXPECT_EQ(shown[100 * 640 + 100], 0x000000u);
    EXPECT_EQ(shown[102 * 640 + 101], 0xFFFFFFu);
    EXPECT_EQ(shown[100 * 640 + 110], 0xAAAAAAu);  // right of the arrow: the screen
    // In a host's own colours, the pointer's as well as the screen's.
    machine::ShownColours numbered;
    for (int c = 0; c < 16; ++c) numbered[c] = 100u + c;
    machine::composeShown(shown.data(), {100, 95, 110, 105}, numbered);
    EXPECT_EQ(shown[100 * 640 + 100], 100u + Black);
    EXPECT_EQ(shown[102 * 640 + 101], 100u + White);
    EXPECT_EQ(shown[100 * 640 + 110], 100u + LightGrey);
    EXPECT_EQ(shown[100 * 640 + 111], 0xAAAAAAu);  // outside the area: as it was
    ms.hide();
    machine::composeShown(shown.data());
    EXPECT_EQ(shown[102 * 640 + 101], 0xAAAAAAu);

    // A shape of our own: a square whose hot spot is its middle.
    int mass[32];
    for (int i = 0; i < 16; ++i) {
        mass[i] = 0;
        mass[16 + i] = i < 4 ? 0xF000 : 0;
    }
    ms.show();
    ms.shap(CCursor(mass, P(2, 2)));
    machine::composeShown(shown.data());
    EXPECT_EQ(shown[98 * 640 + 98], 0xFFFFFFu);   // (0, 0) of the shape
    EXPECT_EQ(shown[101 * 640 + 101], 0xFFFFFFu); // (3, 3)
    EXPECT_EQ(shown[102 * 640 + 102], 0x000000u); // AND 0 clears, no XOR
    ms.hiderect(CRect<int>(90, 90, 20, 20));
    EXPECT_FALSE(machine::pointerView().visible);
    ms.show();
    EXPECT_TRUE(machine::pointerView().visible);
}

class CursorFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cursorXXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/arrow.cur";
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    std::string read() {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir, path;
};

TEST_F(CursorFile, RoundTripWithAllBitsAndANegativeHotSpot) {
    int mass[32];
    for (int i = 0; i < 32; ++i) mass[i] = i == 0 ? 0xFFFF : i == 1 ? 0 : i * 0x111;
    CCursor out(mass, P(-3, 7));
    ASSERT_EQ(out.save(path.c_str()), 1);
    std::string text = read();
    EXPECT_EQ(text.substr(0, 7), "ffff\n0\n");  // no prefix, no leading zeros
    EXPECT_NE(text.find("\n-3\n7\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 34);

    CCursor in;
    ASSERT_EQ(in.load(path.c_str()), 1);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(std::uint16_t(in.mask()[i]), std::uint16_t(mass[i]));
    EXPECT_EQ(in.hotspot() == P(-3, 7), 1);
}

TEST_F(CursorFile, ShortFileChangesOnlyWhatItGives) {
    std::ofstream(path) << "1\n2\n3\n4\n5\n6\n7\n8\n9\na\n";
    int mass[32];
    for (int& w : mass) w = 0x7777;
    CCursor c(mass, P(4, 5));
    ASSERT_EQ(c.load(path.c_str()), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.mask()[i], i + 1);
    for (int i = 10; i < 32; ++i) EXPECT_EQ(c.mask()[i], 0x7777);
    EXPECT_EQ(c.hotspot() == P(4, 5), 1);
}

TEST_F(CursorFile, UnopenablePathsAnswerZero) {
    CCursor c;
    EXPECT_EQ(c.save((dir + "/missing/arrow.cur").c_str()), 0);
    EXPECT_EQ(c.save(dir.c_str()), 0);  // a folder
    EXPECT_EQ(c.load((dir + "/none.cur").c_str()), 0);
    c.hotspot(P(1, 2));
    EXPECT_EQ(c.hotspot() == P(1, 2), 1);
}

TEST_F(CursorFile, APipeDoesNotLoadAndNothingWaitsForAWriter) {
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    const programkit::Ending end = programkit::runChild(
        [&] {
            CCursor c;
            std::printf("%d", c.load(path.c_str()));
        },
        20);
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.out, "0");
}

TEST_F(CursorFile, AFolderDoesNotLoadAndAFailedWriteDoesNotSave) {
    int mass[32];
    for (int& w : mass) w = 0x1234;
    CCursor c(mass, P(4, 5));
    EXPECT_EQ(c.load(dir.c_str()), 0);
    EXPECT_EQ(c.mask()[0], 0x1234);
    EXPECT_EQ(c.hotspot() == P(4, 5), 1);
    // A device that is always full: opening works, writing does not.
    EXPECT_EQ(c.save("\\dev\\full"), 0);
}
