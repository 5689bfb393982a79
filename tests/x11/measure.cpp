// Measures the window host as a user meets it, on a private Xvfb: the
// resident memory of an idle window, the time from starting a program to its
// first whole picture, the time from a click or a key (pressed with XTest)
// to the changed pixels on the screen (read with XGetImage), and from a
// click on "Tarmaq" to the DOS game's stand-in at work in DOSBox and to the
// menu back. Prints the figures; asserts nothing, so it is a tool, not a
// test.
//
//   window_measure [TRIALS [PIXWORK HUBDECK]]
//
// The programs are the ones built beside it unless named. MEASURE_EACH=1
// in the environment prints each click and key trial as well. On a busy
// machine the other processes' turns show in the maxima; as root,
// `chrt -f 10 window_measure` keeps them out.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "colours.h"
#include "kit/editorspots.h"
#include "kit/launcherspots.h"
#include "xsession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int scale = 2;  // of the picture on the 1280 x 1024 display
constexpr int giveUpMs = 3000;

double msSince(Clock::time_point aStart) {
    return std::chrono::duration<double, std::milli>(Clock::now() - aStart).count();
}

void rest(int aMs) { std::this_thread::sleep_for(std::chrono::milliseconds(aMs)); }

// A rectangle of the window as 0xRRGGBB rows; empty when it cannot be read
// (not yet mapped, or gone).
std::vector<std::uint32_t> readArea(XSession& aSession, Window aWindow, int aX, int aY, int aWidth, int aHeight) {
    return aSession.grab(std::to_string(aWindow), aX, aY, aWidth, aHeight).pixels;
}

// The mapped top-level window of process aPid, or None.
Window windowOf(Display* aDisplay, pid_t aPid) {
    const Atom pidAtom = XInternAtom(aDisplay, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(aDisplay, DefaultRootWindow(aDisplay), &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(aDisplay, children[i], &a) || a.map_state != IsViewable) continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(aDisplay, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success && items == 1 &&
            pid_t(*reinterpret_cast<unsigned long*>(data)) == aPid)
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

Window waitForWindow(Display* aDisplay, pid_t aPid) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (Window w = windowOf(aDisplay, aPid)) return w;
        if (msSince(start) > giveUpMs) return None;
        rest(1);
    }
}

// Three whole rows of the picture, top, middle and bottom: the host shows a
// whole picture at once, so these stand for all of it.
std::vector<std::uint32_t> sampleRows(XSession& aSession, Window aWindow) {
    std::vector<std::uint32_t> rows;
    for (int y : {1, 240 * scale, 479 * scale}) {
        std::vector<std::uint32_t> row = readArea(aSession, aWindow, 0, y, 640 * scale, 1);
        if (row.empty()) return {};
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

double percentile(std::vector<double> aValues, double aShare) {
    std::sort(aValues.begin(), aValues.end());
    return aValues[std::min(aValues.size() - 1, std::size_t(aShare * double(aValues.size())))];
}

void report(const char* aWhat, const std::vector<double>& aMs) {
    if (aMs.empty()) {
        std::printf("%-34s no trial succeeded\n", aWhat);
        return;
    }
    std::printf("%-34s p50 %7.2f ms  max %7.2f ms  (%zu trials)\n", aWhat, percentile(aMs, 0.5),
                *std::max_element(aMs.begin(), aMs.end()), aMs.size());
}

long residentKb(pid_t aPid) {
    std::ifstream status("/proc/" + std::to_string(aPid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class Measure {
public:
    Measure(XSession& aSession, Display* aDisplay) : mySession(aSession), myDisplay(aDisplay) {
        myFolder = std::filesystem::temp_directory_path() / ("window_measure." + std::to_string(getpid()));
        std::filesystem::create_directories(myFolder + "/tarmaq");
    }
    ~Measure() { std::filesystem::remove_all(myFolder); }

    void memoryAndStart(const char* aName, const std::string& aPath, int aTrials);
    void clicksAndKeys(const std::string& aPixwork, int aTrials);
    void gameStart(const std::string& aHubdeck, int aTrials);

private:
    XSession& mySession;
    Display* myDisplay;
    std::string myFolder;
    std::mt19937 myRandom{42};

    std::unique_ptr<Program> start(const std::string& aPath) {
        return std::make_unique<Program>(std::vector<std::string>{aPath}, mySession.environment(), myFolder);
    }
    void end(Program& aProgram) {
        aProgram.signal(SIGTERM);
        aProgram.waitExit(giveUpMs);
    }
    // Moves the pointer to picture point aAt of the window.
    void pointAt(Window aWindow, Spot aAt) {
        int x, y;
        Window child;
        XTranslateCoordinates(myDisplay, aWindow, DefaultRootWindow(myDisplay), aAt.x * scale + 1, aAt.y * scale + 1,
                              &x, &y, &child);
        XTestFakeMotionEvent(myDisplay, -1, x, y, CurrentTime);
        XFlush(myDisplay);
    }
    void click(unsigned aButton) {
        XTestFakeButtonEvent(myDisplay, aButton, True, CurrentTime);
        XTestFakeButtonEvent(myDisplay, aButton, False, CurrentTime);
        XFlush(myDisplay);
    }
    void key(KeySym aKey) {
        const KeyCode code = XKeysymToKeycode(myDisplay, aKey);
        XTestFakeKeyEvent(myDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(myDisplay, code, False, CurrentTime);
        XFlush(myDisplay);
    }
    // From the input made by aInput to the first change of the picture area
    // aArea; -1 when nothing changed in time.
    template <class Input>
    double untilChanged(Window aWindow, Area aArea, Input aInput) {
        const int x = aArea.left * scale, y = aArea.top * scale;
        const int w = (aArea.right - aArea.left + 1) * scale, h = (aArea.bottom - aArea.top + 1) * scale;
        const std::vector<std::uint32_t> before = readArea(mySession, aWindow, x, y, w, h);
        const Clock::time_point start = Clock::now();
        aInput();
        // A short rest between looks leaves the server to the program.
        while (msSince(start) < giveUpMs) {
            if (readArea(mySession, aWindow, x, y, w, h) != before) return msSince(start);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return -1;
    }
    // A pause of its own before each trial, so that the trials fall on
    // every phase of the host's picture pacing.
    void restAWhile() { rest(20 + int(myRandom() % 60)); }
};

void Measure::memoryAndStart(const char* aName, const std::string& aPath, int aTrials) {
    // The picture it settles on, taken from a first run, which also fills
    // the caches as a user's second start would find them.
    std::vector<std::uint32_t> settled;
    long kb;
    {
        std::unique_ptr<Program> first = start(aPath);
        Window w = waitForWindow(myDisplay, first->pid());
        rest(1500);
        settled = sampleRows(mySession, w);
        kb = residentKb(first->pid());
        end(*first);
    }
    std::printf("%-34s %7.1f MB\n", (std::string(aName) + ": idle window, resident").c_str(), double(kb) / 1024);
    std::vector<double> ms;
    for (int i = 0; i < aTrials; ++i) {
        const Clock::time_point t0 = Clock::now();
        std::unique_ptr<Program> p = start(aPath);
        Window w = waitForWindow(myDisplay, p->pid());
        while (w && msSince(t0) < giveUpMs && sampleRows(mySession, w) != settled) {
        }
        if (w && msSince(t0) < giveUpMs) ms.push_back(msSince(t0));
        end(*p);
    }
    report((std::string(aName) + ": start to first picture").c_str(), ms);
}

void Measure::clicksAndKeys(const std::string& aPixwork, int aTrials) {
    std::unique_ptr<Program> p = start(aPixwork);
    const Window w = waitForWindow(myDisplay, p->pid());
    if (!w) {
        std::printf("pixwork showed no window\n");
        return;
    }
    XSetInputFocus(myDisplay, w, RevertToParent, CurrentTime);
    pointAt(w, editor::at::newCar);
    rest(100);
    click(1);
    rest(500);
    pointAt(w, editor::swatch(Red));
    rest(100);
    click(1);
    rest(200);
    std::vector<double> clicks;
    for (int i = 0; i < aTrials; ++i) {
        // A cell painted red by the left button, the next trial on it
        // cleared by the right one.
        const Spot at = editor::cell(i / 2 % layout::columns, i / 2 / layout::columns % layout::columns);
        pointAt(w, at);
        restAWhile();
        // Left of and above the arrow's tip, clear of the pointer.
        const Area around{at.x - 5, at.y - 5, at.x - 1, at.y - 1};
        const double ms = untilChanged(w, around, [&] { click(i % 2 ? 3 : 1); });
        if (ms >= 0) clicks.push_back(ms);
        if (std::getenv("MEASURE_EACH")) std::printf("click %d: %.2f\n", i, ms);
    }
    report("pixwork: click on a mask cell", clicks);

    pointAt(w, editor::at::saveAs);
    rest(100);
    click(1);
    rest(300);
    pointAt(w, editor::at::field);
    rest(100);
    click(1);
    rest(200);
    // The pointer out of the way of the field.
    pointAt(w, Spot{20, 470});
    rest(100);
    const Area field = area(layout::nameField.in(layout::saver));
    std::vector<double> keys;
    for (int i = 0; i < aTrials; ++i) {
        restAWhile();
        const double ms = untilChanged(w, field, [&] { key(i % 2 ? XK_BackSpace : XK_a); });
        if (ms >= 0) keys.push_back(ms);
        if (std::getenv("MEASURE_EACH")) std::printf("key %d: %.2f\n", i, ms);
    }
    report("pixwork: key in the name field", keys);
    end(*p);
}

// DOSBox from the PATH this runs with; the stand-in's first deed is to read
// the car, and what it writes appears a few instructions later.
void Measure::gameStart(const std::string& aHubdeck, int aTrials) {
    std::filesystem::copy_file(STANDIN_GAME, myFolder + "/tarmaq.exe");
    std::ofstream(myFolder + "/tarmaq/car00.car") << "CCar\n";
    std::ofstream(myFolder + "/dosbox.conf") << "[mixer]\nnosound=true\n[midi]\nmpu401=none\nmididevice=none\n";
    std::unique_ptr<Program> p = start(aHubdeck);
    const Window w = waitForWindow(myDisplay, p->pid());
    if (!w) {
        std::printf("hubdeck showed no window\n");
        return;
    }
    const std::string written = myFolder + "/tarmaq/READ.TXT";
    std::vector<double> toGame, toMenu;
    for (int i = 0; i < aTrials; ++i) {
        std::filesystem::remove(written);
        rest(300);
        pointAt(w, launcher::tarmaqButton);
        rest(100);
        const Clock::time_point t0 = Clock::now();
        click(1);
        while (!std::filesystem::exists(written) && msSince(t0) < 5 * giveUpMs) {
        }
        if (!std::filesystem::exists(written)) break;
        toGame.push_back(msSince(t0));
        // The window hides as DOSBox starts and shows again when it ends.
        while (msSince(t0) < 5 * giveUpMs && !mySession.isVisible(std::to_string(w))) rest(1);
        toMenu.push_back(msSince(t0));
    }
    report("hubdeck: click on Tarmaq to the DOS game at work", toGame);
    report("hubdeck: click on Tarmaq to the menu back", toMenu);
    end(*p);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const std::string pixwork = argc > 3 ? argv[2] : PIXWORK_PATH, hubdeck = argc > 3 ? argv[3] : HUBDECK_PATH;
    XSession session;
    if (!session.ok()) {
        std::fprintf(stderr, "window_measure: Xvfb did not start\n");
        return 1;
    }
    Display* display = XOpenDisplay(session.name().c_str());
    if (!display) {
        std::fprintf(stderr, "window_measure: cannot open %s\n", session.name().c_str());
        return 1;
    }
    // XSession's error handler, which Xlib keeps for the whole process, lets a
    // look at a window that has gone fail instead of ending the run.
    Measure measure(session, display);
    measure.memoryAndStart("pixwork", pixwork, trials);
    measure.memoryAndStart("hubdeck", hubdeck, trials);
    measure.clicksAndKeys(pixwork, trials);
    measure.gameStart(hubdeck, std::min(trials, 20));
    XCloseDisplay(display);
    return 0;
}
