// Where the editor's windows and controls are on its 640 x 480 screen:
// points well inside each, clear of the lines that neighbours share.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "colours.h"
#include "desktop.h"
#include "kit/editorspots.h"
#include "layout.h"

namespace pixwork {

constexpr int cells = layout::columns;  // on a side

using editor::at::clear;
using editor::at::closeButton;
using editor::at::editorBox;
using editor::at::openFile;
using editor::at::saveAs;
using editor::at::saveOrOpen;
using editor::cell;
using editor::offCentre::nameField;
using editor::offCentre::newCar;
using editor::previewPixel;
using editor::swatch;

// The save and the open window, in the same place: the caption bar right
// of its caption.
constexpr Spot saveWindowBar{layout::saver.x + 190, centre(captionBar(layout::saver)).y};

// The message window: its caption bar, the label that holds the message,
// and where the label writes it.
constexpr Spot messageBar{layout::message.x + 190, centre(captionBar(layout::message)).y};
constexpr Area label = editor::messageLabel;
constexpr Spot messageText{label.left + 4, label.top + 4};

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
        // A click that comes the moment the window is mapped may never
        // reach it; a user sees the navigator first, and so does the test.
        ASSERT_TRUE(comesTo([](const RgbImage& s) { return colourAt(s, newCar) == LightGrey; }))
            << "pixwork showed no navigator";
    }

    Gestures gestures() const { return Gestures(myPixwork.window); }
    bool comesTo(const std::function<bool(const RgbImage&)>& aHolds, RgbImage* aLast = nullptr) {
        return Desktop::comesTo(myPixwork.window, myFolder, aHolds, aLast);
    }

    // "New car" in the navigator, and the editor's fresh picture.
    ::testing::AssertionResult openEditor(RgbImage* aShot = nullptr) {
        if (!perform(gestures().click(newCar))) return ::testing::AssertionFailure() << "xdotool failed";
        if (!comesTo([](const RgbImage& s) { return colourAt(s, swatch(Red)) == Red; }, aShot))
            return ::testing::AssertionFailure() << "the editor did not open";
        return ::testing::AssertionSuccess();
    }

    std::string myFolder;
    Started myPixwork;
};

}  // namespace pixwork
