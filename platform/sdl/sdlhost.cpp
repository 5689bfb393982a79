// The host for people: the picture in an SDL window, input from its mouse
// and keyboard. Nothing else in the program knows SDL.
//
// Supports: the window at the largest whole scale, resized and full screen
// (Alt+Enter); mouse and keyboard in the user's layout; the program's title
// and notes after it; the program's question before its window closes, in
// the system's message box;
// screenshots (F12, a PNG in the current folder); files dropped on the
// window; starting programs, the window hidden meanwhile.
// Lacks: touch of its own (SDL's touch reaches it as the mouse); a keyboard
// on request.
#include <SDL.h>
#include <SDL_syswm.h>
#ifdef _WIN32
#include <windows.h>

#include "programname.h"
#else
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>  // program_invocation_short_name
#include <thread>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "bioskeys.h"
#include "closing.h"
#include "codepage.h"
#include "dropped.h"
#include "framebuffer.h"
#include "pngfile.h"
#include "host.h"
#include "idlewatch.h"
#include "input.h"
#include "keyboard.h"
#include "keymap.h"
#include "mousedrv.h"
#include "pckeys.h"
#include "pointer.h"
#include "startprogram.h"
#include "utf8.h"
#include "windowicon.h"

namespace {

// ms between the pictures of a stream of changes: about 60 a second
constexpr Uint64 frameInterval = 16;
// ms a note stays in the title: what the window's own keys did, briefly;
// what the program did not do, at least the longer time and then until the
// user's next key or click, so that a look away does not miss it.
constexpr Uint64 keyNoteTime = 2000, programNoteTime = 5000;
constexpr Uint64 heldKeysInterval = 50;  // ms between looks at keys held across a program's run
constexpr int iconScale = 4;          // window pixels to a cell of the icon's car

machine::HeldKeys heldKeys(Uint16 aMod) {
    machine::HeldKeys k;
    k.rightShift = aMod & KMOD_RSHIFT;
    k.leftShift = aMod & KMOD_LSHIFT;
    k.ctrl = aMod & KMOD_CTRL;
    k.alt = aMod & KMOD_ALT;
    k.scrollLock = aMod & KMOD_SCROLL;
    k.numLock = aMod & KMOD_NUM;
    k.capsLock = aMod & KMOD_CAPS;
    return k;
}

int buttonBit(Uint8 aButton) {
    switch (aButton) {
    case SDL_BUTTON_LEFT: return MouseLeftButton;
    case SDL_BUTTON_RIGHT: return MouseRightButton;
    case SDL_BUTTON_MIDDLE: return MouseMiddleButton;
    default: return 0;
    }
}

int buttonMask(Uint32 aState) {
    return (aState & SDL_BUTTON_LMASK ? MouseLeftButton : 0) | (aState & SDL_BUTTON_RMASK ? MouseRightButton : 0) |
           (aState & SDL_BUTTON_MMASK ? MouseMiddleButton : 0);
}

// Whether a window manager runs, one that follows the common conventions of
// X; asked only of X, and other window systems have one always.
bool windowManagerRuns(SDL_Window* aWindow) {
#ifdef _WIN32
    (void)aWindow;
    return true;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(aWindow, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return found;
#endif
}

// A PC key as one number: its scan code, the grey keys above the others.
int keyNumber(machine::PcKey aKey) { return aKey.scan | (aKey.grey ? 0x100 : 0); }

// The keys held down on the keyboard right now, wherever they were pressed,
// by their places on the PC keyboard.
std::set<int> keysHeldNow(SDL_Window* aWindow) {
    std::set<int> held;
#ifdef _WIN32
    (void)aWindow;
    for (int vk = VK_BACK; vk <= 0xFE; ++vk) {
        if (!(GetAsyncKeyState(vk) & 0x8000)) continue;
        const UINT scan = MapVirtualKeyW(UINT(vk), MAPVK_VK_TO_VSC_EX);
        if (scan & 0xFF) held.insert(keyNumber({int(scan & 0xFF), (scan & 0xFF00) != 0}));
    }
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(aWindow, &info) || info.subsystem != SDL_SYSWM_X11) return held;
    char keys[32];
    XQueryKeymap(info.info.x11.display, keys);
    // X numbers a key as the Linux input layer does, plus 8: the PC's own
    // scan code, but for the grey keys, which Linux numbers apart.
    static const struct {
        int linux, scan;
    } greyKeys[] = {{96, 0x1C}, {97, 0x1D}, {98, 0x35}, {100, 0x38}, {102, 0x47}, {103, 0x48}, {104, 0x49},
                    {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52}, {111, 0x53}};
    for (int code = 8; code < 256; ++code) {
        if (!(keys[code / 8] & (1 << (code % 8)))) continue;
        const int linux = code - 8;
        if (linux > 0 && linux <= 0x58) held.insert(keyNumber({linux, false}));
        for (const auto& grey : greyKeys)
            if (grey.linux == linux) held.insert(keyNumber({grey.scan, true}));
    }
#endif
    return held;
}

#ifndef _WIN32
// X reports the failure of a request long after it was made, and its own
// handler ends the program. The failures that come are races with a window
// manager that took the window over meanwhile (focus given to a window it
// has not mapped yet): nothing a user would want the program to end for.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
#endif

#ifndef _WIN32
// The signals by which the system ends a program at once: a logout or a
// closed terminal (SIGHUP), a shutdown or kill (SIGTERM), Ctrl+C in the
// terminal (SIGINT). They are taken on a thread of their own, which asks
// the program's loop to keep its work and end; a loop that does not come
// to it soon (it waits in a message box, or for a program it started) has
// its work kept from that thread.
constexpr Uint64 endingGraceMs = 500;
Uint32 endingEvent = Uint32(-1);
std::atomic<bool> workKept{false};

// Ends the process by the signal, as it would have ended untaken.
[[noreturn]] void endBy(int aSignal) {
    signal(aSignal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, aSignal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(aSignal);
    std::_Exit(128 + aSignal);
}

void takeEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&ending, s);
    // Blocked before SDL starts threads of its own, which inherit it.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    endingEvent = SDL_RegisterEvents(1);
    std::thread([ending] {
        int taken = 0;
        sigwait(&ending, &taken);
        SDL_Event e{};
        e.type = endingEvent;
        e.user.code = taken;
        if (endingEvent != Uint32(-1)) SDL_PushEvent(&e);
        SDL_Delay(endingGraceMs);
        if (!workKept.exchange(true)) machine::keepWork();
        endBy(taken);
    }).detach();
}
#endif

// The one line that tells why the program found no display to open.
void sayNoDisplay(const char* aWhy) {
    std::fprintf(stderr, "%s: no display could be opened: %s\n", program_invocation_short_name, aWhy);
}

class SdlHost : public machine::Host {
public:
    bool open(const char* aTitle) override;
    void close() override;
    void pump(bool aMayWait) override;
    bool runsPrograms() override { return true; }
    int runProgram(const char* aPath, char* const aArgv[]) override;
    void note(const char* aText) override {
        if (myWindow)
            showInTitle(aText, true);
        else
            myEarlyNote = aText;
    }
    void title(const char* aText) override;

private:
    SDL_Window* myWindow = nullptr;
    std::vector<std::uint32_t> myPixels;  // the picture as shown, unscaled
    std::vector<std::uint32_t> myRow;     // one row of it scaled
    int myButtons = 0;
    bool myWholeFrame = true;  // the window system may have lost what we showed
    bool myAnswering = false;  // input came that the program may not have answered yet
    Uint64 myShownAt = 0;
    machine::IdleWatch myIdle;
    // Keys held down as the window came back from another program: their
    // repeats are that program's, not ours, until they are let go.
    std::set<int> myHeldAcross;

    void suspend();
    void resume();
    void lookAgainAtHeldKeys();
    void handle(const SDL_Event& aEvent);
    void key(const SDL_KeyboardEvent& aKey);
    void typeText(std::string aText);
    void pointer(int aWindowX, int aWindowY);
    bool picturePending() const { return myWholeFrame || machine::frameChanged(); }
    void waitForEvents();
    void show();
    void showScaled(SDL_Surface* aSurface, SDL_Rect aPlace, const machine::Area& aArea, SDL_Rect& aShown);
    void setIcon();
    void toggleFullScreen();
    void showInTitle(const std::string& aNote, bool aWaitsForUser = false);
    void closeAsked();
    std::string myTitle = program_invocation_short_name;
    Uint64 myTitleUntil = 0;  // the earliest the note in the title goes; 0: none there
    bool myNoteWaits = false;  // it stays on after that until a key or a click
    std::string myEarlyNote;  // given before there was a window to show it
    bool myCovering = false;  // full screen made by hand, over myWindowed
    SDL_Rect myWindowed{};
    SDL_Rect picturePlace();
};

bool SdlHost::open(const char* aTitle) {
#ifndef _WIN32
    const bool x = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
    if (!x && !wayland) {
        sayNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    // Without a Wayland display SDL would still try one, and the library
    // behind it complains on the terminal.
    if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Before SDL starts: its own handler passes X's errors on to the one it
    // found, and puts that one back as it ends, while errors may still come.
    XSetErrorHandler(ignoreXError);
    // SDL would turn SIGINT and SIGTERM into a close, which asks a question
    // that nobody may be there to answer.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    takeEndingSignals();
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        sayNoDisplay(SDL_GetError());
        return false;
    }
    // SDL falls back on drivers that show nobody anything.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        sayNoDisplay("only a display that shows nothing is at hand");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Rect usable;
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = SDL_max(1, SDL_min(usable.w / machine::screenWidth, usable.h / machine::screenHeight));
    // Under X, SDL would show the window's surface through OpenGL by
    // default, which costs a window like ours more memory and time than the
    // picture itself (the whole GL driver is loaded): X's shared memory
    // takes the changed areas as they are. The environment may still ask
    // for OpenGL (SDL_FRAMEBUFFER_ACCELERATION=1). Window systems without a
    // surface of their own (Wayland) keep SDL's way.
    if (SDL_strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Hidden until it has its icon and its limits.
    if (aTitle) myTitle = aTitle;
    myWindow = SDL_CreateWindow(myTitle.c_str(),
                                SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                machine::screenWidth * scale, machine::screenHeight * scale,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!myWindow || !SDL_GetWindowSurface(myWindow)) {
        sayNoDisplay(SDL_GetError());
        close();
        return false;
    }
    myTitleUntil = 0;
    if (!myEarlyNote.empty()) showInTitle(myEarlyNote, true);
    myEarlyNote.clear();
    SDL_SetWindowMinimumSize(myWindow, machine::screenWidth, machine::screenHeight);
    setIcon();
    SDL_ShowWindow(myWindow);
    SDL_ShowCursor(SDL_DISABLE);
    // The characters come from the user's layout, as the text SDL makes of
    // each key.
    SDL_StartTextInput();
    myPixels.assign(machine::screenWidth * machine::screenHeight, 0);
    myButtons = 0;
    myWholeFrame = true;
    myAnswering = false;
    myShownAt = 0;
    machine::resetKeyboard();
    machine::reportHeldKeys(heldKeys(SDL_GetModState()));
    return true;
}

// The window's icon: the example car the desktop's icons show too, at a
// whole scale, its empty cells clear.
void SdlHost::setIcon() {
    constexpr int side = windowIconSide * iconScale;
    std::vector<std::uint32_t> argb(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int cell = windowIconCells[y / iconScale * windowIconSide + x / iconScale];
            argb[y * side + x] = cell < 0 ? 0 : 0xFF000000 | machine::paletteRgb(cell);
        }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(myWindow, icon);
    SDL_FreeSurface(icon);
}

void SdlHost::close() {
    if (myWindow) SDL_DestroyWindow(myWindow);
    myWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::pump(bool aMayWait) {
    if (!myWindow) return;
    const bool idle = aMayWait && myIdle.programIdle();
    lookAgainAtHeldKeys();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // A picture that answers input is shown as soon as the program is done
    // answering; the interval paces only a stream of changes the program
    // makes by itself, or pictures on the way while it answers.
    if (picturePending() && ((idle && myAnswering) || SDL_GetTicks64() >= myShownAt + frameInterval)) show();
    if (idle && !myIdle.fresh()) {
        myAnswering = false;
        waitForEvents();
    }
    if (picturePending() && SDL_GetTicks64() >= myShownAt + frameInterval) show();
    if (myTitleUntil && !myNoteWaits && SDL_GetTicks64() >= myTitleUntil) {
        SDL_SetWindowTitle(myWindow, myTitle.c_str());
        myTitleUntil = 0;
    }
}

// A note in the window's title, for a while: what the window's own keys
// did, or what the program did not do.
void SdlHost::showInTitle(const std::string& aNote, bool aWaitsForUser) {
    SDL_SetWindowTitle(myWindow, (myTitle + " - " + aNote).c_str());
    myTitleUntil = SDL_GetTicks64() + (aWaitsForUser ? programNoteTime : keyNoteTime);
    myNoteWaits = aWaitsForUser;
}

// A note that is showing keeps its place until its time is up.
void SdlHost::title(const char* aText) {
    myTitle = aText;
    if (myWindow && !myTitleUntil) SDL_SetWindowTitle(myWindow, aText);
}

// Asks the program's question before the window closes on it. Where no box
// can be shown the window stays, and the title tells the way to close it.
void SdlHost::closeAsked() {
    machine::displayClosed([this](const char* aQuestion) {
        enum Answer { Yes = 1, No = 0 };
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, No, "No"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Yes, "Yes"},
        };
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, myWindow, myTitle.c_str(), aQuestion,
                                     SDL_arraysize(buttons), buttons, nullptr};
        int answer = No;
        if (SDL_ShowMessageBox(&box, &answer) != 0) {
            showInTitle(std::string(aQuestion) + " Then press F9", true);
            return false;
        }
        // Closes asked for while the box asked take its answer.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_QUIT);
        // The box lay over the picture.
        myWholeFrame = true;
        return answer == Yes;
    });
}

// Sleeps until the window system has an event, but not past the moment a
// pending picture is due, the note in the title goes or a key held across
// a program's run is looked at again.
void SdlHost::waitForEvents() {
    SDL_Event e;
    bool got;
    Uint64 due = 0;
    if (picturePending()) due = myShownAt + frameInterval;
    if (myTitleUntil && !myNoteWaits && (!due || myTitleUntil < due)) due = myTitleUntil;
    if (!myHeldAcross.empty() && (!due || SDL_GetTicks64() + heldKeysInterval < due))
        due = SDL_GetTicks64() + heldKeysInterval;
    if (!due) {
        got = SDL_WaitEvent(&e);
    } else {
        const Uint64 now = SDL_GetTicks64();
        got = due > now && SDL_WaitEventTimeout(&e, int(due - now));
    }
    if (!got) return;
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
}

int SdlHost::runProgram(const char* aPath, char* const aArgv[]) {
    suspend();
    const int status = machine::spawnAndWait(aPath, aArgv);
    resume();
    return status;
}

void SdlHost::suspend() {
    if (!myWindow) return;
    // What the user did on our window before it goes is still ours.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    SDL_HideWindow(myWindow);
}

void SdlHost::resume() {
    if (!myWindow) return;
    SDL_ShowWindow(myWindow);
    SDL_RaiseWindow(myWindow);
    // What was typed or clicked meanwhile went to the other program.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    myButtons = buttonMask(SDL_GetMouseState(nullptr, nullptr));
    machine::reportHeldKeys(heldKeys(SDL_GetModState()));
    myHeldAcross = keysHeldNow(myWindow);
    myWholeFrame = true;
    myShownAt = 0;
}

// SDL says nothing of a key let go that it never saw pressed (it may even
// be let go over another window), so the keyboard is asked again.
void SdlHost::lookAgainAtHeldKeys() {
    if (myHeldAcross.empty()) return;
    const std::set<int> now = keysHeldNow(myWindow);
    for (auto key = myHeldAcross.begin(); key != myHeldAcross.end();)
        key = now.count(*key) ? std::next(key) : myHeldAcross.erase(key);
}

void SdlHost::handle(const SDL_Event& aEvent) {
    // Whatever came, the program may have something to do with it.
    myIdle.noteInput();
    myAnswering = true;
    switch (aEvent.type) {
    case SDL_QUIT:
        closeAsked();
        break;
    case SDL_KEYDOWN:
        myNoteWaits = false;
        key(aEvent.key);
        break;
    case SDL_KEYUP:
        machine::reportHeldKeys(heldKeys(aEvent.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        typeText(aEvent.text.text);
        break;
    case SDL_MOUSEMOTION:
        pointer(aEvent.motion.x, aEvent.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        myNoteWaits = false;
        myButtons |= buttonBit(aEvent.button.button);
        pointer(aEvent.button.x, aEvent.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        myButtons &= ~buttonBit(aEvent.button.button);
        pointer(aEvent.button.x, aEvent.button.y);
        break;
    case SDL_DROPFILE:
        machine::dropFile(aEvent.drop.file);
        SDL_free(aEvent.drop.file);
        break;
    case SDL_WINDOWEVENT:
        // The window system may have lost what we showed.
        if (aEvent.window.event == SDL_WINDOWEVENT_EXPOSED ||
            aEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            aEvent.window.event == SDL_WINDOWEVENT_SHOWN)
            myWholeFrame = true;
        break;
    default:
#ifndef _WIN32
        if (aEvent.type == endingEvent) {
            if (!workKept.exchange(true)) machine::keepWork();
            endBy(aEvent.user.code);
        }
#endif
        break;
    }
}

void SdlHost::key(const SDL_KeyboardEvent& aKey) {
    const SDL_Scancode s = aKey.keysym.scancode;
    const Uint16 mod = aKey.keysym.mod;
    // SDL's scancodes are the HID keyboard usages.
    const machine::PcKey pc = machine::pcKeyOfUsage(s);
    // The text of a key follows it at once.
    SDL_Event text;
    const bool typed = SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                       text.type == SDL_TEXTINPUT &&
                       SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
    if (myHeldAcross.count(keyNumber(pc))) return;
    if (s == SDL_SCANCODE_RETURN && (mod & KMOD_ALT)) {
        if (!aKey.repeat) toggleFullScreen();
        return;
    }
    if (s == SDL_SCANCODE_F12) {
        if (!aKey.repeat) {
            const std::string name = machine::saveScreenshot();
            showInTitle(name.empty() ? "screenshot not saved" : name + " saved");
        }
        return;
    }
    const machine::HeldKeys held = heldKeys(mod);
    machine::reportHeldKeys(held);
    // The right Alt is AltGr, which types.
    machine::KeyStroke press{pc.scan, pc.grey, machine::keyModifiers(held), (mod & (KMOD_CTRL | KMOD_LALT)) != 0, 0, 0};
    if (typed) {
        std::size_t length;
        press.typed = machine::firstUtf8(text.text.text, length);
    }
    if (aKey.keysym.sym >= SDLK_a && aKey.keysym.sym <= SDLK_z) press.letter = char32_t(aKey.keysym.sym);
    if (const std::uint16_t code = machine::biosCodeOf(press)) machine::pressKey(code, aKey.repeat);
}

// Text that no key of its own brought (an input method's): the characters
// come without a scan code, as the BIOS gives what it was handed.
void SdlHost::typeText(std::string aText) {
    while (!aText.empty()) {
        std::size_t length;
        const std::uint16_t code = machine::biosCodeTyped(0, machine::firstUtf8(aText, length));
        if (code) machine::pushKey(code);
        aText.erase(0, length);
    }
}

void SdlHost::pointer(int aWindowX, int aWindowY) {
    const SDL_Rect place = picturePlace();
    const int scale = place.w / machine::screenWidth;
    machine::pushPointer((aWindowX - place.x) / scale, (aWindowY - place.y) / scale, myButtons);
}

// The picture at the largest whole scale that fits, centred.
SDL_Rect SdlHost::picturePlace() {
    int w = 0, h = 0;
    SDL_GetWindowSize(myWindow, &w, &h);
    const int scale = SDL_max(1, SDL_min(w / machine::screenWidth, h / machine::screenHeight));
    const int pw = machine::screenWidth * scale, ph = machine::screenHeight * scale;
    return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// Converts, scales and hands to the window system only what changed since
// the last picture; a window that lost its picture gets it whole, on black.
void SdlHost::show() {
    // A surface that cannot be had now is asked for again a frame later.
    myShownAt = SDL_GetTicks64();
    SDL_Surface* surface = SDL_GetWindowSurface(myWindow);
    if (!surface) return;
    const bool whole = myWholeFrame;
    machine::Area areas[machine::maxChangedAreas];
    const int n = machine::takeAreasToShow(areas, whole);
    myWholeFrame = false;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect place = picturePlace();
    SDL_Rect shown[machine::maxChangedAreas];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        machine::composeShown(myPixels.data(), areas[i]);
        showScaled(surface, place, areas[i], shown[count]);
        if (shown[count].w > 0 && shown[count].h > 0) ++count;
    }
    if (whole)
        SDL_UpdateWindowSurface(myWindow);
    else if (count > 0)
        SDL_UpdateWindowSurfaceRects(myWindow, shown, count);
}

// Writes the area of the shown picture into the window's surface at the
// picture's place and scale, clipped to the surface; aShown is the part of
// the window written.
void SdlHost::showScaled(SDL_Surface* aSurface, SDL_Rect aPlace, const machine::Area& aArea, SDL_Rect& aShown) {
    const int scale = aPlace.w / machine::screenWidth;
    const SDL_Rect scaled{aPlace.x + aArea.left * scale, aPlace.y + aArea.top * scale,
                          (aArea.right - aArea.left + 1) * scale, (aArea.bottom - aArea.top + 1) * scale};
    const SDL_Rect window{0, 0, aSurface->w, aSurface->h};
    if (!SDL_IntersectRect(&scaled, &window, &aShown)) {
        aShown = SDL_Rect{0, 0, 0, 0};
        return;
    }
    // The picture's columns and rows that the clipped part shows.
    const int firstX = aShown.x - aPlace.x, firstY = aShown.y - aPlace.y;
    myRow.resize(std::size_t(aShown.w));
    auto* pixels = static_cast<std::uint8_t*>(aSurface->pixels);
    const int bytes = aSurface->format->BytesPerPixel;
    for (int y = 0; y < aShown.h; ++y) {
        std::uint8_t* to = pixels + std::size_t(aShown.y + y) * aSurface->pitch + std::size_t(aShown.x) * bytes;
        // A row of the picture, scaled once, serves each window row it covers.
        if (y > 0 && (firstY + y) % scale != 0) {
            std::memcpy(to, to - aSurface->pitch, std::size_t(aShown.w) * bytes);
            continue;
        }
        const std::uint32_t* from = &myPixels[std::size_t((firstY + y) / scale) * machine::screenWidth];
        int source = firstX / scale, left = scale - firstX % scale;
        for (int x = 0; x < aShown.w; left = scale) {
            const std::uint32_t colour = from[source++];
            for (; left > 0 && x < aShown.w; --left) myRow[x++] = colour;
        }
        SDL_ConvertPixels(aShown.w, 1, SDL_PIXELFORMAT_RGB888, myRow.data(), aShown.w * 4,
                          aSurface->format->format, to, aSurface->pitch);
    }
}

// Full screen is the window manager's to give. Under X without one, asking
// for it changes nothing but SDL's idea of the window's size; there the
// window is made to cover the screen itself, without its frame.
void SdlHost::toggleFullScreen() {
    if (myCovering) {
        SDL_SetWindowBordered(myWindow, SDL_TRUE);
        SDL_SetWindowSize(myWindow, myWindowed.w, myWindowed.h);
        SDL_SetWindowPosition(myWindow, myWindowed.x, myWindowed.y);
        myCovering = false;
    } else if (SDL_GetWindowFlags(myWindow) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(myWindow, 0);
    } else if (windowManagerRuns(myWindow)) {
        SDL_SetWindowFullscreen(myWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(myWindow), &screen) != 0) return;
        SDL_GetWindowPosition(myWindow, &myWindowed.x, &myWindowed.y);
        SDL_GetWindowSize(myWindow, &myWindowed.w, &myWindowed.h);
        SDL_SetWindowBordered(myWindow, SDL_FALSE);
        SDL_SetWindowPosition(myWindow, screen.x, screen.y);
        SDL_SetWindowSize(myWindow, screen.w, screen.h);
        myCovering = true;
    }
    myWholeFrame = true;
}

}  // namespace

namespace machine {
Host& host() {
    static SdlHost instance;
    return instance;
}
}  // namespace machine
