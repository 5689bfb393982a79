// Where the editor's windows and controls are on its 640 x 480 screen:
// points well inside each, clear of the lines that neighbours share.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "desktop.h"

namespace pixwork {

constexpr int cells = 15;

// The navigator.
constexpr Spot newCar{70, 65};

// The editor.
inline Spot swatch(int aColour) { return {29 + 18 * aColour, 50}; }
inline Spot cell(int aI, int aJ) { return {28 + 17 * aI, 78 + 17 * aJ}; }
inline Spot preview(int aI, int aJ) { return {310 + aI, 70 + aJ}; }
constexpr Spot openFile{70, 350}, saveAs{70, 380}, closeEditor{180, 380}, clear{290, 380};
constexpr Spot editorCloseBox{349, 20};

// The save and the open window, in the same place.
constexpr Spot nameField{400, 45}, confirm{430, 190};
constexpr Spot saveWindowBar{560, 20};

// The message window: its caption bar, the label that holds the message,
// and where the label writes it.
constexpr Spot messageBar{560, 230};
constexpr int labelLeft = 380, labelTop = 260, labelRight = 600, labelBottom = 280;
constexpr Spot messageText{384, 264};

// The editor's screen colours: the desktop and an empty cell's face.
constexpr int grey = 7;

// The editor started on the desktop in a folder of its own that has a
// folder tarmaq for its car files.
class EditorOnDesktop : public Desktop {
protected:
    void SetUp() override {
        ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
        myFolder = newFolder();
        ASSERT_FALSE(myFolder.empty());
        std::filesystem::create_directory(myFolder + "/tarmaq");
        myPixwork = startOnDesktop(*mySession, {PIXWORK_PATH}, myFolder);
        ASSERT_FALSE(myPixwork.window.empty()) << "pixwork showed no window";
    }

    Gestures gestures() const { return Gestures(myPixwork.window); }
    bool comesTo(const std::function<bool(const RgbImage&)>& aHolds, RgbImage* aLast = nullptr) {
        return Desktop::comesTo(myPixwork.window, myFolder, aHolds, aLast);
    }

    // "New car" in the navigator, and the editor's fresh picture.
    ::testing::AssertionResult openEditor(RgbImage* aShot = nullptr) {
        if (!perform(gestures().click(newCar))) return ::testing::AssertionFailure() << "xdotool failed";
        if (!comesTo([](const RgbImage& s) { return colourAt(s, swatch(4)) == 4; }, aShot))
            return ::testing::AssertionFailure() << "the editor did not open";
        return ::testing::AssertionSuccess();
    }

    std::string myFolder;
    Started myPixwork;
};

}  // namespace pixwork
