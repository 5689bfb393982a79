// Our programs on the test's private display, used as a person would: the
// pointer and the keys at points of the 640 x 480 picture, and what the
// window shows read back from the screenshots that F12 saves.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/eventually.h"
#include "kit/files.h"
#include "kit/spots.h"
#include "xsession.h"

// 640 x 480 twice fits the display's 1280 x 1024.
constexpr int pictureScale = 2;

// Pointer and keyboard actions that one xdotool run performs in order,
// without pauses between them.
class Gestures {
public:
    explicit Gestures(std::string aWindow) : myWindow(std::move(aWindow)) {}

    Gestures& move(Spot aAt);
    Gestures& click(Spot aAt, int aButton = 1);
    Gestures& press(int aButton);
    Gestures& release(int aButton);
    // A key as xdotool names it: "End", "BackSpace", "F9", "a".
    Gestures& key(const std::string& aName);
    // Each character as its own key; letters, digits and "\\._-:" only.
    Gestures& type(const std::string& aText);

    const std::vector<std::string>& words() const { return myWords; }
    int clicks() const { return myClicks; }
    int keys() const { return myKeys; }

private:
    std::string myWindow;
    std::vector<std::string> myWords;
    int myClicks = 0, myKeys = 0;
};

// The VGA colour of a picture point, -1 outside the picture or for no VGA colour.
int colourAt(const RgbImage& aShot, Spot aAt);

// One Xvfb for all the tests of a suite, and folders of the test's own that
// go with everything in them when it ends.
class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    std::string newFolder();
    // Runs the gestures; false when xdotool failed.
    bool perform(const Gestures& aGestures);
    // What the window shows now: the screenshot that F12 saves in aFolder,
    // the program's current folder. Empty when none came.
    RgbImage shot(const std::string& aWindow, const std::string& aFolder);
    // Takes screenshots until one satisfies aHolds; the last one taken is
    // left in aLast for the messages of a failing check.
    bool comesTo(const std::string& aWindow, const std::string& aFolder,
                 const std::function<bool(const RgbImage&)>& aHolds, RgbImage* aLast = nullptr);

    // The first window shown whose name is aName, once there is one; empty
    // when none came within aWithinMs.
    std::string shownWindowNamed(const std::string& aName, int aWithinMs = 5000);

    static XSession* mySession;

private:
    std::vector<std::string> myFolders;
};

// A program started in its folder, with its window once it showed and the
// keyboard given to it.
struct Started {
    std::unique_ptr<Program> program;
    std::string window;
};
Started startOnDesktop(XSession& aSession, const std::vector<std::string>& aArgv,
                       const std::string& aFolder, const std::vector<std::string>& aEnv = {});

// The process's processor time so far, user and system, in seconds.
double cpuSeconds(pid_t aPid);
// Whether some process is a child of aPid.
bool hasChild(pid_t aPid);
