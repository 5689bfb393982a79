// The SDL host seen from outside: a real window on a private X display,
// worked with the pointer and the keyboard, its reports read from the probe.
#include <algorithm>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bioskeys.h"
#include "carfile.h"
#include "desktop.h"
#include "framebuffer.h"
#include "kit/testkeys.h"
#include "probe.h"

namespace {

constexpr int waitMs = 3000;
constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xAA0000;

std::string hex(int aValue, int aDigits = 4) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", aDigits, aValue);
    return text;
}

// A probe in its own window, in a folder of its own for its screenshots.
class ProbeWindow : public Desktop {
protected:
    void SetUp() override {
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
        myFolder = newFolder();
        ASSERT_FALSE(myFolder.empty());
        Started probe = startOnDesktop(*mySession, {PROBE_PATH}, myFolder);
        myProbe = std::move(probe.program);
        myWindow = probe.window;
        ASSERT_FALSE(myWindow.empty()) << "the probe showed no window";
        ASSERT_EQ(next("mouse"), "mouse 320 240 0");
    }
    void TearDown() override {
        myProbe.reset();
        Desktop::TearDown();
    }

    // The next report of this kind ("mouse", "key", "shift", "resumed"),
    // the others skipped.
    std::string next(const std::string& aKind) {
        std::string line;
        while (myProbe->readLine(line, waitMs))
            if (line == aKind || line.compare(0, aKind.size() + 1, aKind + " ") == 0) return line;
        return "(no " + aKind + " report)";
    }

    // Whether the reports of a state come to this one; those on the way are
    // skipped, as a key combination passes through states of its own.
    bool reaches(const std::string& aReport) {
        const std::string kind = aReport.substr(0, aReport.find(' '));
        for (std::string line = next(kind); line.compare(0, 4, "(no ") != 0; line = next(kind))
            if (line == aReport) return true;
        return false;
    }

    void moveTo(int aX, int aY) { mySession->moveTo(myWindow, aX, aY); }

    // Whether the window comes to show colour aRgb at (aX, aY) of its inside.
    bool shows(int aX, int aY, std::uint32_t aRgb) {
        return eventually([&] {
            RgbImage image = mySession->grab(myWindow);
            return aX < image.width && aY < image.height && image.at(aX, aY) == aRgb;
        }, waitMs);
    }

    bool sizeBecomes(int aWidth, int aHeight) {
        return eventually([&] {
            int w, h;
            mySession->windowSize(myWindow, w, h);
            return w == aWidth && h == aHeight;
        }, waitMs);
    }

    bool visibilityBecomes(bool aVisible) {
        return eventually([&] { return mySession->isVisible(myWindow) == aVisible; }, waitMs);
    }

    void endWithF9() {
        mySession->key({"F9"});
        EXPECT_EQ(next("key"), "key " + hex(KeyF9));
        ASSERT_TRUE(myProbe->waitExit(waitMs));
        EXPECT_EQ(myProbe->exitStatus(), 0);
    }

    std::unique_ptr<Program> myProbe;
    std::string myWindow, myFolder;
};

TEST_F(ProbeWindow, OpensAtTheLargestWholeScaleUnderTheProgramsName) {
    EXPECT_EQ(mySession->windowName(myWindow), "window_probe");
    int w, h;
    mySession->windowSize(myWindow, w, h);
    EXPECT_EQ(w, 640 * pictureScale);
    EXPECT_EQ(h, 480 * pictureScale);
}

// A window the user makes larger or smaller shows the picture at the
// largest whole scale that fits, centred, on black.
TEST_F(ProbeWindow, AResizedWindowShowsThePictureAtTheLargestWholeScaleCentred) {
    int w, h;
    mySession->minimumSize(myWindow, w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const struct { int width, height, scale; } sizes[] = {{1000, 700, 1}, {2000, 1500, 3}, {1280, 960, 2}};
    for (const auto& s : sizes) {
        mySession->resize(myWindow, s.width, s.height);
        ASSERT_TRUE(sizeBecomes(s.width, s.height)) << s.width << " x " << s.height;
        const int left = (s.width - 640 * s.scale) / 2, top = (s.height - 480 * s.scale) / 2;
        // The mark's top left corner and what lies left of and above it; a
        // window larger than the screen is read where it is on the screen.
        const int x = left + probe::markX * s.scale, y = top + probe::markY * s.scale;
        EXPECT_TRUE(eventually([&] {
            const RgbImage part = mySession->grab(myWindow, x - 1, y - 1, 2, 2);
            return part.width == 2 && part.at(1, 1) == red && part.at(0, 1) == black && part.at(1, 0) == black;
        }, waitMs)) << s.width << " x " << s.height;
        // The picture's corners, black where the border around it is.
        const RgbImage corner = mySession->grab(myWindow, 0, 0, left + 1, top + 1);
        ASSERT_EQ(corner.width, left + 1) << s.width << " x " << s.height;
        EXPECT_EQ(std::count(corner.pixels.begin(), corner.pixels.end(), black), long(corner.pixels.size()))
            << s.width << " x " << s.height;
        // The pointer at a picture point reports that point.
        const int px = 100 + s.scale, py = 150;
        moveTo(left + px * s.scale, top + py * s.scale);
        EXPECT_TRUE(reaches("mouse " + std::to_string(px) + " " + std::to_string(py) + " 0"))
            << s.width << " x " << s.height;
    }
    endWithF9();
}

// The icon is the example car the desktop's icons show, at a whole scale,
// its empty cells clear.
TEST_F(ProbeWindow, TheIconIsTheExampleCar) {
    int cells[CAR_CELLS];
    ASSERT_EQ(readCarPath(SOURCE_DIR "/examples/cars/racer.car", cells), CarResult::Ok);
    const RgbImage icon = mySession->icon(myWindow);
    ASSERT_GT(icon.width, 0) << "the window has no icon";
    ASSERT_EQ(icon.width, icon.height);
    ASSERT_EQ(icon.width % 15, 0);
    const int scale = icon.width / 15;
    int differing = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const int cell = cells[y / scale * 15 + x / scale];
            const std::uint32_t expected = cell < 0 ? 0 : 0xFF000000 | machine::paletteRgb(cell);
            if (icon.at(x, y) != expected && differing++ == 0)
                ADD_FAILURE() << "first differing pixel " << x << ", " << y << ": " << hex(int(icon.at(x, y)), 8)
                              << " instead of " << hex(int(expected), 8);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(ProbeWindow, PointerPositionIsTheWindowPixelOverTheScale) {
    const struct { int windowX, windowY, x, y; } moves[] = {
        {201, 301, 100, 150}, {0, 0, 0, 0}, {1279, 959, 639, 479}, {1, 958, 0, 479}, {640, 480, 320, 240},
    };
    for (const auto& m : moves) {
        moveTo(m.windowX, m.windowY);
        EXPECT_EQ(next("mouse"), "mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " 0")
            << "window " << m.windowX << ", " << m.windowY;
    }
}

TEST_F(ProbeWindow, EachButtonChangeIsAQueryOfItsOwnWhereItHappened) {
    moveTo(500, 400);
    ASSERT_EQ(next("mouse"), "mouse 250 200 0");
    const struct { int xButton, mask; } buttons[] = {{1, 1}, {3, 2}, {2, 4}};
    for (const auto& b : buttons) {
        mySession->click(b.xButton);
        EXPECT_EQ(next("mouse"), "mouse 250 200 " + std::to_string(b.mask)) << "button " << b.xButton;
        EXPECT_EQ(next("mouse"), "mouse 250 200 0") << "button " << b.xButton;
    }
    mySession->buttonDown(1);
    moveTo(600, 440);
    mySession->buttonUp(1);
    EXPECT_EQ(next("mouse"), "mouse 250 200 1");
    EXPECT_EQ(next("mouse"), "mouse 300 220 1");
    EXPECT_EQ(next("mouse"), "mouse 300 220 0");
}

TEST_F(ProbeWindow, KeysGiveTheBiosCodesOfTheirPlaces) {
    const struct { const char* keys; int code; } keys[] = {
        {"a", 0x1E61}, {"shift+a", 0x1E41}, {"ctrl+a", 0x1E01}, {"alt+a", 0x1E00},
        {"z", 0x2C7A}, {"5", 0x0635}, {"0", 0x0B30}, {"shift+1", 0x0221}, {"shift+2", 0x0340},
        {"ctrl+2", 0x0300}, {"ctrl+6", 0x071E}, {"alt+1", 0x7800}, {"minus", 0x0C2D},
        {"shift+minus", 0x0C5F}, {"bracketleft", 0x1A5B}, {"semicolon", 0x273B},
        {"shift+apostrophe", 0x2822}, {"slash", 0x352F}, {"shift+slash", 0x353F},
        {"space", 0x3920}, {"Return", KeyEnter}, {"ctrl+Return", 0x1C0A}, {"Escape", KeyEsc},
        {"BackSpace", KeyBackspace}, {"Tab", KeyTab}, {"shift+Tab", 0x0F00}, {"F1", 0x3B00},
        {"shift+F1", 0x5400}, {"ctrl+F10", 0x6700}, {"alt+F10", 0x7100}, {"F10", KeyF10},
        {"Home", KeyHome}, {"End", KeyEnd}, {"Left", KeyLeft}, {"Right", KeyRight}, {"Up", KeyUp},
        {"Down", KeyDown}, {"Prior", KeyPageUp}, {"Next", KeyPageDown}, {"ctrl+Home", 0x7700},
        {"Insert", KeyInsert}, {"Delete", KeyDelete}, {"KP_Enter", KeyEnter}, {"KP_Divide", 0x352F},
        {"KP_Multiply", 0x372A}, {"KP_Subtract", 0x4A2D}, {"KP_Add", 0x4E2B},
        {"KP_Home", KeyHome}, {"Num_Lock KP_Home Num_Lock", 0x4737},
        {"Caps_Lock a Caps_Lock", 0x1E41}, {"Caps_Lock shift+a Caps_Lock", 0x1E61},
    };
    for (const auto& k : keys) {
        std::vector<std::string> names;
        for (std::string rest = k.keys; !rest.empty();) {
            std::size_t gap = rest.find(' ');
            names.push_back(rest.substr(0, gap));
            rest = gap == std::string::npos ? "" : rest.substr(gap + 1);
        }
        mySession->key(names);
        EXPECT_EQ(next("key"), "key " + hex(k.code)) << k.keys;
    }
    mySession->type("Hi!");
    EXPECT_EQ(next("key"), "key 0x2348");
    EXPECT_EQ(next("key"), "key 0x1769");
    EXPECT_EQ(next("key"), "key 0x0221");
}

TEST_F(ProbeWindow, KeysTheBiosNeverReturnsAreNotQueued) {
    // F11 and F12 are the window's own; Ctrl+1 has no code.
    mySession->key({"F11", "ctrl+1", "F12"});
    endWithF9();
}

TEST_F(ProbeWindow, ShiftFlagsFollowTheModifiersAndToggles) {
    EXPECT_EQ(next("shift"), "shift 0x00");
    const struct { const char* key; int held, after; } keys[] = {
        // xdotool holds the left Shift with the right one.
        {"Shift_R", 0x03, 0x00}, {"Shift_L", 0x02, 0x00}, {"Control_L", 0x04, 0x00},
        {"Alt_L", 0x08, 0x00},   {"Num_Lock", 0x20, 0x20}, {"Num_Lock", 0x00, 0x00},
        {"Caps_Lock", 0x40, 0x40}, {"Caps_Lock", 0x00, 0x00}, {"Insert", 0x80, 0x80},
        {"Insert", 0x00, 0x00},  {"Scroll_Lock", 0x10, 0x10}, {"Scroll_Lock", 0x00, 0x00},
    };
    for (const auto& k : keys) {
        mySession->keyDown(k.key);
        EXPECT_TRUE(reaches("shift " + hex(k.held, 2))) << k.key << " held";
        mySession->keyUp(k.key);
        if (k.after != k.held) {
            EXPECT_TRUE(reaches("shift " + hex(k.after, 2))) << k.key << " let go";
        }
    }
}

TEST_F(ProbeWindow, F12SavesTheFramebufferWithoutReplacingAnEarlierShot) {
    mySession->key({"F12", "F12"});
    endWithF9();
    RgbImage first, second, none;
    ASSERT_TRUE(readPng(myFolder + "/screen000.png", first));
    ASSERT_TRUE(readPng(myFolder + "/screen001.png", second));
    EXPECT_FALSE(readPng(myFolder + "/screen002.png", none));
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 480);
    EXPECT_EQ(colourNumber(first.at(probe::markX + 10, probe::markY + 10)), probe::markColour);
    EXPECT_EQ(first.at(probe::markX + probe::markWidth, probe::markY + probe::markHeight), red);
    EXPECT_EQ(first.at(probe::markX - 1, probe::markY), black);
    EXPECT_EQ(second.pixels, first.pixels);
}

TEST_F(ProbeWindow, F12TellsTheShotsNameInTheTitleForAWhile) {
    mySession->key({"F12"});
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myWindow) == "window_probe - screen000.png saved"; }, waitMs));
    // The note goes by itself, though nothing else happens.
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myWindow) == "window_probe"; }, waitMs));
    // A folder that takes no shot, even from root: one that is gone.
    std::filesystem::remove_all(myFolder);
    mySession->key({"F12"});
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myWindow) == "window_probe - screenshot not saved"; }, waitMs));
    endWithF9();
}

// A link named like a shot that leads out of the folder, to nothing yet,
// is passed over like any earlier shot: nothing is made where it leads.
TEST_F(ProbeWindow, F12NeverWritesThroughALinkNamedLikeAShot) {
    const std::string elsewhere = myFolder + "-elsewhere.png";
    ASSERT_EQ(symlink(elsewhere.c_str(), (myFolder + "/screen000.png").c_str()), 0);
    mySession->key({"F12"});
    EXPECT_TRUE(eventually([&] { return mySession->windowName(myWindow) == "window_probe - screen001.png saved"; }, waitMs));
    endWithF9();
    RgbImage shot;
    EXPECT_TRUE(readPng(myFolder + "/screen001.png", shot));
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "written through the link";
}

TEST_F(ProbeWindow, PointerIsDrawnOverTheShownPictureOnly) {
    const int x = probe::markX + 20, y = probe::markY + 20;
    moveTo(x * pictureScale, y * pictureScale);
    ASSERT_EQ(next("mouse"), "mouse " + std::to_string(x) + " " + std::to_string(y) + " 0");
    // The arrow: a black edge at its tip, white inside it, the picture beside it.
    EXPECT_TRUE(shows(x * pictureScale, y * pictureScale, black));
    EXPECT_TRUE(shows((x + 1) * pictureScale + 1, (y + 3) * pictureScale + 1, white));
    EXPECT_TRUE(shows((x + 12) * pictureScale, (y + 1) * pictureScale, red));
    mySession->key({"F12"});
    endWithF9();
    RgbImage shot;
    ASSERT_TRUE(readPng(myFolder + "/screen000.png", shot));
    EXPECT_EQ(shot.at(x + 1, y + 3), red);
}

TEST_F(ProbeWindow, StepsAsideAndComesBackWithThePicture) {
    mySession->key({"F5"});
    ASSERT_EQ(next("key"), "key " + hex(probe::stepAsideKey));
    EXPECT_TRUE(visibilityBecomes(false));
    ASSERT_EQ(next("resumed"), "resumed");
    EXPECT_TRUE(visibilityBecomes(true));
    EXPECT_TRUE(shows(probe::markX * pictureScale, probe::markY * pictureScale, red));
    // The user's next click on the window makes it the keyboard's again.
    mySession->focus(myWindow);
    mySession->key({"a"});
    EXPECT_EQ(next("key"), "key " + hex(KeyA));
}

TEST_F(ProbeWindow, TheCloseBoxPressesF9) {
    mySession->closeWindow(myWindow);
    EXPECT_EQ(next("key"), "key " + hex(KeyF9));
    ASSERT_TRUE(myProbe->waitExit(waitMs));
    EXPECT_EQ(myProbe->exitStatus(), 0);
}

// Full screen is the window manager's to give.
class ProbeUnderWindowManager : public ProbeWindow {
protected:
    static void SetUpTestSuite() {
        Desktop::SetUpTestSuite();
        myManaged = mySession->ok() && mySession->startWindowManager();
    }
    void SetUp() override {
        ASSERT_TRUE(myManaged) << "the window manager (evilwm) did not start";
        ProbeWindow::SetUp();
    }
    static bool myManaged;
};
bool ProbeUnderWindowManager::myManaged = false;

TEST_F(ProbeUnderWindowManager, AltEnterTogglesFullScreenWithThePictureCentred) {
    mySession->key({"alt+Return"});
    ASSERT_TRUE(sizeBecomes(XSession::width, XSession::height));
    const int top = (XSession::height - 480 * pictureScale) / 2;
    // The window came under the pointer as it grew: reports of that come first.
    moveTo(201, top + 301);
    EXPECT_TRUE(reaches("mouse 100 150 0"));
    EXPECT_TRUE(shows(probe::markX * pictureScale, top + probe::markY * pictureScale, red));
    EXPECT_TRUE(shows(probe::markX * pictureScale, top - 1, black));
    mySession->key({"alt+Return"});
    EXPECT_TRUE(sizeBecomes(640 * pictureScale, 480 * pictureScale));
    mySession->key({"F9"});
    EXPECT_EQ(next("key"), "key " + hex(KeyF9));  // no key of the toggles came before it
}

// Without a window manager the window itself must cover the screen.
TEST_F(ProbeWindow, AltEnterWithoutAWindowManagerKeepsThePictureWholeAndCentred) {
    mySession->key({"alt+Return"});
    ASSERT_TRUE(sizeBecomes(XSession::width, XSession::height));
    const int top = (XSession::height - 480 * pictureScale) / 2;
    EXPECT_TRUE(shows(probe::markX * pictureScale, top + probe::markY * pictureScale, red));
    EXPECT_TRUE(shows(probe::markX * pictureScale, top - 1, black));
    EXPECT_TRUE(shows(0, top, black));
    moveTo(201, top + 301);
    EXPECT_TRUE(reaches("mouse 100 150 0"));
    mySession->key({"alt+Return"});
    EXPECT_TRUE(sizeBecomes(640 * pictureScale, 480 * pictureScale));
    EXPECT_TRUE(shows(probe::markX * pictureScale, probe::markY * pictureScale, red));
    endWithF9();
}

// Without graphics the program says so and ends with status 1.
class ProbeStart : public Desktop {};

TEST_F(ProbeStart, CannotInitGraphicsWithoutADisplayOrDriverFolder) {
    ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
    std::vector<std::string> withDisplay = mySession->environment();
    withDisplay.push_back("BGI=/nonexistent/bgi");
    const struct { const char* what; std::vector<std::string> env; } cases[] = {
        {"no display", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
        {"missing BGI folder", withDisplay},
    };
    for (const auto& c : cases) {
        Program probe({PROBE_PATH}, c.env);
        EXPECT_EQ(probe.readRest(waitMs), "Can't init graphics") << c.what;
        ASSERT_TRUE(probe.waitExit(waitMs)) << c.what;
        EXPECT_EQ(probe.exitStatus(), 1) << c.what;
    }
}

// On the terminal, one line tells why, and nothing else is said there.
TEST_F(ProbeStart, SaysWhyNoDisplayCouldBeOpened) {
    const struct { const char* what; std::vector<std::string> env; const char* why; } cases[] = {
        {"no display", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display nobody serves", {"DISPLAY=:4711", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, ""},
    };
    for (const auto& c : cases) {
        // The error output alone, on the pipe the test reads.
        Program probe({"/bin/sh", "-c", "exec \"$0\" 2>&1 >/dev/null", PROBE_PATH}, c.env);
        const std::string said = probe.readRest(waitMs);
        ASSERT_TRUE(probe.waitExit(waitMs)) << c.what;
        EXPECT_EQ(probe.exitStatus(), 1) << c.what;
        const std::string start = "window_probe: no display could be opened: ";
        EXPECT_EQ(said.rfind(start + c.why, 0), 0u) << c.what << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
    }
}

}  // namespace

namespace {

// A German user's keyboard: the keys sit where they sit on a US keyboard,
// the characters are the ones printed on them.
class ProbeOnGermanKeyboard : public ProbeWindow {
protected:
    static void SetUpTestSuite() {
        Desktop::SetUpTestSuite();
        myGerman = mySession->ok() && setLayout("de");
    }
    void SetUp() override {
        ASSERT_TRUE(myGerman) << "setxkbmap did not set the German layout";
        ProbeWindow::SetUp();
    }
    static bool setLayout(const std::string& aLayout) {
        Program layout({"setxkbmap", "-display", mySession->name(), aLayout}, {});
        return layout.waitExit(waitMs) && layout.exitStatus() == 0;
    }
    static bool myGerman;
};
bool ProbeOnGermanKeyboard::myGerman = false;

TEST_F(ProbeOnGermanKeyboard, CharactersComeFromTheLayoutAndScanCodesFromThePlace) {
    // Key names are the layout's: xdotool presses the key that has them.
    const struct { const char* keys; int code; } keys[] = {
        {"y", 0x2C79},             // where a US keyboard has Z
        {"z", 0x157A},             // and Y
        {"shift+8", 0x0928},       // "(" above the 8
        {"shift+0", 0x0B3D},       // "="
        {"odiaeresis", 0x2794},    // o-umlaut on the US semicolon
        {"shift+odiaeresis", 0x2799},
        {"adiaeresis", 0x2884},
        {"udiaeresis", 0x1A81},
        {"ssharp", 0x0CE1},
        {"minus", 0x352D},         // on the US slash
        {"numbersign", 0x2B23},
        {"ctrl+y", 0x2C19},        // Ctrl with the letter the layout has there
        {"alt+y", 0x2C00},         // Alt by place only
        {"Return", KeyEnter}, {"F9", KeyF9},
    };
    for (const auto& k : keys) {
        mySession->key({k.keys});
        EXPECT_EQ(next("key"), "key " + hex(k.code)) << k.keys;
    }
}

TEST_F(ProbeOnGermanKeyboard, ALayoutSwitchedWhileRunningTakesEffect) {
    mySession->key({"y"});
    EXPECT_EQ(next("key"), "key 0x2C79");
    ASSERT_TRUE(setLayout("us"));
    mySession->key({"y"});
    EXPECT_EQ(next("key"), "key 0x1579");
    ASSERT_TRUE(setLayout("de"));
    endWithF9();
}

}  // namespace
