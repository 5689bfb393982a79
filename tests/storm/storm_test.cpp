// A million random events through each program's real event loop: pointer
// moves anywhere on and far off the screen, every button combination, every
// key code. The program must come through without a sanitizer report and
// still end on a click on "Exit" at the end, without the host's closing F9.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "unit/programkit.h"
#include "unit/tempfolder.h"

namespace {

constexpr int stormEvents = 1000000;
constexpr std::uint16_t keyF9 = 0x4300;

// A screen rectangle with inclusive corners.
struct Area {
    int left, top, right, bottom;
    bool holds(int aX, int aY) const { return aX >= left && aX <= right && aY >= top && aY <= bottom; }
};

// What a storm knows of the program it rages over.
struct Target {
    std::vector<Area> controls;  // hit more often than chance would, to get somewhere
    std::vector<Area> enders;    // the controls that end the program: no button changes there
};

// Writes the script of a storm, one step a line. F9 and button changes
// over the ending controls are left out, since they would end the program
// before the storm is over; everything else may come.
class Storm {
public:
    explicit Storm(std::uint32_t aSeed, Target aTarget) : myRandom(aSeed), myTarget(std::move(aTarget)) {}

    void randomEvent() {
        const int kind = below(100);
        if (kind < 45) {
            randomMove();
        } else if (kind < 75) {
            // The pointer may rest on an ending control: leave it first.
            while (overEnder()) randomMove();
            buttons(below(8));
        } else {
            randomKey();
        }
    }

    void move(int aX, int aY) {
        myX = aX;
        myY = aY;
        line("move " + std::to_string(aX) + " " + std::to_string(aY));
    }
    void buttons(int aMask) { line("buttons " + std::to_string(aMask)); }
    void key(std::uint16_t aCode) { line("key " + std::to_string(aCode)); }
    void click(int aX, int aY) {
        move(aX, aY);
        buttons(1);
        buttons(0);
    }
    void type(const std::string& aText) {
        myText += "type " + aText + "\n";
        myEvents += int(aText.size());
    }
    void shot(const std::string& aPath) { myText += "shot " + aPath + "\n"; }

    int events() const { return myEvents; }
    const std::string& text() const { return myText; }

private:
    int below(int aN) { return int(myRandom() % std::uint32_t(aN)); }
    int between(int aLow, int aHigh) { return aLow + below(aHigh - aLow + 1); }
    bool overEnder() const {
        for (const Area& a : myTarget.enders)
            if (a.holds(myX, myY)) return true;
        return false;
    }

    // x is drawn before y, one statement each: the order in which a call's
    // arguments are worked out differs between compilers.
    // Any code at all, now and then one the toolkit acts on, or a typed
    // character: among all codes those are too rare to get anywhere.
    void randomKey() {
        static const std::uint16_t acted[] = {0x4400, 0x1C0D, 0x011B, 0x0E08, 0x5300, 0x5200,
                                              0x4700, 0x4F00, 0x4B00, 0x4D00, 0x0F09};
        const int which = below(10);
        if (which < 4) {
            std::uint16_t code;
            do code = std::uint16_t(myRandom());
            while (code == keyF9);
            key(code);
        } else if (which < 7) {
            key(acted[below(int(sizeof acted / sizeof acted[0]))]);
        } else {
            line("type " + std::string(1, char(between(0x21, 0x7E))));
        }
    }

    void randomMove() {
        const int where = below(100);
        int x, y;
        if (where < 30) {
            const Area& a = myTarget.controls[below(int(myTarget.controls.size()))];
            x = between(a.left, a.right);
            y = between(a.top, a.bottom);
        } else if (where < 75) {
            x = between(0, 639);
            y = between(0, 479);
        } else if (where < 90) {
            x = between(-2000, 2640);
            y = between(-2000, 2480);
        } else {
            x = farOff();
            y = farOff();
        }
        move(x, y);
    }
    int farOff() {
        switch (below(8)) {
        case 0: return INT_MIN;
        case 1: return INT_MAX;
        default: return int(std::int32_t(myRandom()));
        }
    }

    void line(const std::string& aStep) {
        myText += aStep;
        myText += '\n';
        ++myEvents;
    }

    std::mt19937 myRandom;
    Target myTarget;
    std::string myText;
    int myEvents = 0;
    int myX = 320, myY = 240;
};

class StormTest : public TempFolderTest {
protected:
    // Runs the program over the storm and checks that it came through and
    // that the script was played to its end: the shot before the last click
    // exists only then.
    void weather(const std::string& aProgram, const Storm& aStorm,
                 const std::vector<std::string>& aEnv = {}) {
        const programkit::Ending run = programkit::runSelfEnding({aProgram}, root, aStorm.text(), aEnv);
        std::cout << aProgram << ": " << aStorm.events() << " events in " << run.seconds << " s\n";
        RecordProperty("seconds", std::to_string(run.seconds));
        EXPECT_TRUE(run.exitedWith(0)) << run.how() << "\n" << run.output();
        EXPECT_EQ(run.output(), "");
        struct stat st;
        EXPECT_EQ(stat("before-exit.png", &st), 0) << "the script was not played to its end";
    }
};

// The editor's controls by their place on the screen (windows at (10, 10),
// (370, 10) and (370, 220)).
const Target pixwork = {
    {
        {20, 50, 120, 70},     // New car
        {20, 80, 120, 100},    // Open car...
        {20, 40, 308, 60},     // palette
        {20, 70, 275, 325},    // mask
        {20, 340, 120, 360},   // Open file...
        {20, 370, 120, 390},   // Save as...
        {130, 370, 230, 390},  // Close
        {240, 370, 340, 390},  // Clear
        {345, 16, 354, 25},    // the editor's close box
        {380, 35, 580, 55},    // the file-name fields
        {380, 180, 480, 200},  // Save, Open
        {490, 180, 590, 200},  // Cancel
        {605, 16, 614, 25},    // close boxes of the save and open windows
        {490, 300, 590, 320},  // Ok
        {605, 226, 614, 235},  // the message window's close box
    },
    {
        {18, 273, 122, 297},  // Exit
        {143, 14, 156, 27},   // the navigator's close box
    },
};

const Target hubdeck = {
    {
        {200, 200, 300, 220},  // Tarmaq
        {200, 250, 300, 270},  // Pixwork
        {153, 153, 367, 168},  // the caption bar
        {150, 150, 370, 370},  // the menu
    },
    {
        {198, 298, 302, 322},  // Exit
        {353, 154, 366, 167},  // the close box
    },
};

TEST_F(StormTest, PixworkWeathersAMillionEventsAndStillExits) {
    // Saves and opens find their folder and the file the editor names at
    // first, so files are written and read.
    ASSERT_EQ(mkdir("tarmaq", 0777), 0);
    std::string car = "CCar ";
    for (int k = 0; k < 225; ++k) car += std::to_string(k % 17 - 1) + " ";
    spit("tarmaq/car00.car", car);
    Storm storm(20240601, pixwork);
    constexpr int openEvery = 10000;
    int opens = 0;
    while (storm.events() < stormEvents - 9) {
        storm.randomEvent();
        // Now and then the car file is opened, which random typing into the
        // name field would hardly ever allow: "Open car..." in the navigator
        // or "Open file..." in the editor, whichever is open, then the
        // default name typed afresh.
        if (storm.events() / openEvery > opens && storm.events() < stormEvents - 100) {
            storm.move(630, 470);
            storm.buttons(0);
            storm.click(70, 90);
            storm.click(70, 350);
            storm.click(480, 45);
            storm.key(0x4F00);
            for (int i = 0; i < 32; ++i) storm.key(0x0E08);
            storm.type("tarmaq\\car00.car");
            storm.click(430, 190);
            ++opens;
        }
    }
    // Back to the navigator whatever the storm left open: buttons up on the
    // desktop, then the editor's close box, which lies on the desktop when
    // the editor is closed; the navigator is open whenever the editor is not.
    storm.move(630, 470);
    storm.buttons(0);
    storm.click(349, 20);
    storm.shot("before-exit.png");
    storm.click(70, 285);
    // Taken in the same turn as the click if that ended the program;
    // otherwise the script runs out and the host would have to press F9.
    storm.move(70, 285);
    weather(PIXWORK_HEADLESS, storm);
}

TEST_F(StormTest, HubdeckWeathersAMillionEventsWithStartsAndStillExits) {
    const std::string bin = root + "/bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0777), 0);
    std::ofstream(bin + "/tarmaq") << "#!/bin/sh\necho started >> started.txt\n";
    ASSERT_EQ(chmod((bin + "/tarmaq").c_str(), 0755), 0);
    // Only the stub on PATH: the editor is not there, and every search for
    // it reads each folder on PATH to match its name in any case, so the
    // storm's thousands of searches would time this machine's PATH. Nor is
    // it beside this copy of the launcher.
    const std::string pathSetting = "PATH=" + bin;
    const std::string launcher = root + "/launcher/hubdeck-headless";
    ASSERT_EQ(mkdir((root + "/launcher").c_str(), 0777), 0);
    std::filesystem::copy_file(HUBDECK_HEADLESS, launcher);

    Storm storm(20240602, hubdeck);
    constexpr int startEvery = 5000;
    int starts = 0;
    while (storm.events() < stormEvents - 6) {
        storm.randomEvent();
        if (storm.events() / startEvery > starts && storm.events() < stormEvents - 20) {
            storm.move(600, 450);
            storm.buttons(0);
            storm.click(250, 210);
            ++starts;
        }
    }
    storm.move(600, 450);
    storm.buttons(0);
    storm.shot("before-exit.png");
    storm.click(250, 310);
    storm.move(250, 310);
    weather(launcher, storm, {pathSetting});

    std::ifstream started("started.txt");
    int lines = 0;
    for (std::string line; std::getline(started, line);) ++lines;
    EXPECT_GE(lines, starts);
    std::cout << "hubdeck: " << lines << " starts, " << starts << " of them deliberate\n";
}

}  // namespace
