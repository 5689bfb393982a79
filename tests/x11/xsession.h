// A private X display for the tests that drive real windows: its own Xvfb,
// the programs started on it, and the pointer and keyboard worked with
// xdotool as a user would.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A program started for a test, its standard output read a line at a time.
// One that is still running when the object goes is killed.
class Program {
public:
    // aEnv holds "NAME=value" to set and "NAME" to remove, over the test's
    // own environment; aFolder is the current folder, "" for the test's own.
    Program(const std::vector<std::string>& aArgv, const std::vector<std::string>& aEnv,
            const std::string& aFolder = "");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return myPid; }
    // The next line of output without its line end; false when none came in
    // time or the output ended. A last line without an end counts too.
    bool readLine(std::string& aLine, int aTimeoutMs);
    // Everything it still writes until it closes its output.
    std::string readRest(int aTimeoutMs);
    // Whether it ended in time; then exitStatus() is its status, or -1 for a
    // signal.
    bool waitExit(int aTimeoutMs);
    int exitStatus() const { return myStatus; }
    // Sends it a signal, e.g. SIGTERM.
    void signal(int aSignal);

private:
    pid_t myPid = -1;
    int myOut = -1;
    std::string myBuffer;
    bool myEnded = false;
    int myStatus = -1;

    bool fill(int aTimeoutMs);
};

// An image as 0xRRGGBB, row by row.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int aX, int aY) const { return pixels[std::size_t(aY) * width + aX]; }
};

// Reads a PNG file; false when it is missing or not a whole PNG.
bool readPng(const std::string& aPath, RgbImage& aImage);
// The VGA colour number of an RGB value, -1 when it is none of the 16.
int colourNumber(std::uint32_t aRgb);

class XSession {
public:
    static constexpr int width = 1280, height = 1024;

    // Starts Xvfb on a free display and waits until it takes connections;
    // ok() tells whether it did.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return myDisplay != nullptr; }
    const std::string& name() const { return myName; }  // ":N"

    // Starts a small window manager (evilwm), for what only a window manager
    // does, such as full screen; false when it did not come up.
    bool startWindowManager();

    // The environment a program needs to reach this display.
    std::vector<std::string> environment() const;

    // Runs xdotool with these arguments on this display; answers its output,
    // and false in aOk when it failed.
    std::string xdotool(const std::vector<std::string>& aArgs, bool* aOk = nullptr);

    // The visible window of process aPid, "" when none showed in time.
    std::string waitForWindow(pid_t aPid, int aTimeoutMs);
    std::string windowName(const std::string& aWindow);
    void focus(const std::string& aWindow);
    // Places the pointer at (aX, aY) of the window's inside; the screen's
    // when aWindow is "".
    void moveTo(const std::string& aWindow, int aX, int aY);
    void click(int aButton);
    void buttonDown(int aButton);
    void buttonUp(int aButton);
    // Key names as xdotool takes them: "a", "shift+a", "Return", "F9".
    void key(const std::vector<std::string>& aKeys);
    void keyDown(const std::string& aKey);
    void keyUp(const std::string& aKey);
    void type(const std::string& aText);
    // What a window manager's close box does: asks the window to close.
    void closeWindow(const std::string& aWindow);
    // What a file manager's drag does: drops the file at aPath (absolute)
    // on the window by the XDND protocol, as a text/uri-list. Answers
    // whether the window took it and said it was done.
    bool dropFile(const std::string& aWindow, const std::string& aPath);

    // What the window shows now; an empty image when it cannot be read.
    RgbImage grab(const std::string& aWindow);
    // The same of a part of the window, which must lie on the screen.
    RgbImage grab(const std::string& aWindow, int aX, int aY, int aWidth, int aHeight);
    // Gives the window this size, as a user's drag of its edge does.
    void resize(const std::string& aWindow, int aWidth, int aHeight);
    // The smallest size the window asks the window manager to keep, 0 x 0
    // when it asks for none.
    void minimumSize(const std::string& aWindow, int& aWidth, int& aHeight);
    // The window's icon (_NET_WM_ICON, its first size) as 0xAARRGGBB; empty
    // when it has none.
    RgbImage icon(const std::string& aWindow);
    bool isVisible(const std::string& aWindow);
    // The top-level windows on the screen now, whatever their names: some
    // (SDL's message boxes) are not ones xdotool finds.
    std::vector<std::string> shownWindows();
    // The window's size on the screen, 0 x 0 when unknown.
    void windowSize(const std::string& aWindow, int& aWidth, int& aHeight);

private:
    pid_t myServer = -1;
    std::string myName;
    struct _XDisplay* myDisplay = nullptr;
    std::unique_ptr<Program> myManager;
};
