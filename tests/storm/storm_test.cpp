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

#include "bioskeys.h"
#include "kit/editorkit.h"
#include "kit/launcherspots.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"

namespace {

constexpr int stormEvents = 1000000;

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
    void click(Spot aSpot) {
        move(aSpot.x, aSpot.y);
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
        static const std::uint16_t acted[] = {KeyF10,    KeyEnter,  KeyEsc,  KeyBackspace,
                                              KeyDelete, KeyInsert, KeyHome, KeyEnd,
                                              KeyLeft,   KeyRight,  KeyTab};
        const int which = below(10);
        if (which < 4) {
            std::uint16_t code;
            do code = std::uint16_t(myRandom());
            while (code == KeyF9);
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

// The editor's controls by their place on the screen; the ending ones with
// a margin of 2, lest a button change just beside them end the program.
const Target pixwork = {
    {
        area(layout::newCar.in(layout::navigator)),
        area(layout::openCar.in(layout::navigator)),
        area(layout::palette.in(layout::editor)),
        area(layout::mask.in(layout::editor)),
        area(layout::openFile.in(layout::editor)),
        area(layout::saveAs.in(layout::editor)),
        area(layout::closeButton.in(layout::editor)),
        area(layout::clear.in(layout::editor)),
        area(closeBox(layout::editor)),
        area(layout::nameField.in(layout::saver)),  // the file-name fields
        area(layout::confirm.in(layout::saver)),    // Save, Open
        area(layout::cancel.in(layout::saver)),
        area(closeBox(layout::saver)),  // close boxes of the save and open windows
        area(layout::ok.in(layout::message)),
        area(closeBox(layout::message)),
    },
    {
        grown(area(layout::exitButton.in(layout::navigator)), 2),
        grown(area(closeBox(layout::navigator)), 2),
    },
};

// The launcher's menu window and its controls.
constexpr layout::Box menu = layout::launcher::menu;
const Target hubdeck = {
    {
        area(layout::launcher::tarmaqButton.in(menu)),
        area(layout::launcher::pixworkButton.in(menu)),
        area(captionBar(menu)),
        area(menu),
    },
    {
        grown(area(layout::launcher::exitButton.in(menu)), 2),
        grown(area(closeBox(menu)), 2),
    },
};

TEST_F(StormTest, PixworkWeathersAMillionEventsAndStillExits) {
    // Saves and opens find their folder and the file the editor names at
    // first, so files are written and read.
    ASSERT_EQ(mkdir("tarmaq", 0777), 0);
    std::vector<int> cells(editor::cells);
    for (int k = 0; k < editor::cells; ++k) cells[k] = k % 17 - 1;
    spit("tarmaq/car00.car", editor::carText(cells));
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
            storm.click(editor::at::openCar);
            storm.click(editor::at::openFile);
            storm.click(editor::at::field);
            storm.key(KeyEnd);
            for (int i = 0; i < 32; ++i) storm.key(KeyBackspace);
            storm.type("tarmaq\\car00.car");
            storm.click(editor::at::saveOrOpen);
            ++opens;
        }
    }
    // Back to the navigator whatever the storm left open: buttons up on the
    // desktop, then the editor's close box, which lies on the desktop when
    // the editor is closed; the navigator is open whenever the editor is not.
    storm.move(630, 470);
    storm.buttons(0);
    storm.click(editor::at::editorBox);
    storm.shot("before-exit.png");
    storm.click(editor::at::exitButton);
    // Taken in the same turn as the click if that ended the program;
    // otherwise the script runs out and the host would have to press F9.
    storm.move(editor::at::exitButton.x, editor::at::exitButton.y);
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
            storm.click(launcher::tarmaqButton);
            ++starts;
        }
    }
    storm.move(600, 450);
    storm.buttons(0);
    storm.shot("before-exit.png");
    storm.click(launcher::exitButton);
    storm.move(launcher::exitButton.x, launcher::exitButton.y);
    weather(launcher, storm, {pathSetting});

    std::ifstream started("started.txt");
    int lines = 0;
    for (std::string line; std::getline(started, line);) ++lines;
    EXPECT_GE(lines, starts);
    std::cout << "hubdeck: " << lines << " starts, " << starts << " of them deliberate\n";
}

}  // namespace
