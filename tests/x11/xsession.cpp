/*
 * Runs programs as child processes on a private Xvfb server, and works and inspects their windows.
 * XSession's constructor forks the server, reads its display number from a pipe and opens an Xlib
 * connection, so the methods that talk to Xlib directly need ok() to be true first. Pointer,
 * keyboard, focus and resizing go through short xdotool runs, where a Program collects the output
 * and the exit status. Close requests, file drops, screenshots and window properties use the Xlib
 * connection. Windows travel between the two ways as decimal strings, which windowId() turns back
 * into numbers.
 */
#include "xsession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framebuffer.h"
#include "kit/child.h"
#include "kit/eventually.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int toolTimeoutMs = 5000;
constexpr int serverTimeoutMs = 10000;

Clock::time_point deadlineIn(int aMs) { return Clock::now() + std::chrono::milliseconds(aMs); }

// Stops at 0 because poll() takes a negative timeout as "wait for ever"; a deadline that has
// passed must turn into a look without waiting.
int msUntil(Clock::time_point aDeadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(aDeadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// The result points into aStrings, so the strings must stay alive and unchanged as long as it is
// used. The closing null is how the exec calls find the end of the list.
std::vector<char*> pointers(std::vector<std::string>& aStrings) {
    std::vector<char*> p;
    for (std::string& s : aStrings) p.push_back(&s[0]);
    p.push_back(nullptr);
    return p;
}

// In a freshly forked child: dies with the test, never keeps its terminal.
void becomeChild() {
    // This setting survives the exec, so it still holds for the program that replaces this child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
}

// Text that is no number gives 0, which is no window's id, so calls on it fail as they do for a
// window that has gone.
unsigned long windowId(const std::string& aWindow) { return std::strtoul(aWindow.c_str(), nullptr, 10); }

// A window may go between two looks at it, as a program ends: the call on
// it then simply fails, where Xlib's own handler would end the test run.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// --- Program ---------------------------------------------------------------

Program::Program(const std::vector<std::string>& aArgv, const std::vector<std::string>& aEnv,
                 const std::string& aFolder) {
    // These copies own the characters that argp and envp point to, so they must live until the
    // exec in the child.
    std::vector<std::string> argv = aArgv;
    std::vector<std::string> env = programkit::environmentWith(aEnv);
    std::vector<char*> argp = pointers(argv), envp = pointers(env);
    int out[2];
    // Both ends close at exec, but the copy that dup2 makes on descriptor 1 does not carry the
    // flag. The started program thus holds the pipe only as its standard output.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    myPid = fork();
    if (myPid == 0) {
        becomeChild();
        dup2(out[1], 1);
        // Status 126 stands for a folder that could not be entered, 127 below for a program that
        // could not be started. _exit leaves without running the test's own exit handlers or
        // flushing its copied stdio buffers.
        if (!aFolder.empty() && chdir(aFolder.c_str()) != 0) _exit(126);
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // While the parent held a write end, read() would never report the end of the output.
    close(out[1]);
    myOut = out[0];
    // A failed fork counts as ended, with status -1, which keeps the -1 from reaching kill() or
    // waitpid(), where it means many processes rather than one.
    if (myPid < 0) myEnded = true;
}

Program::~Program() {
    // A process already waited for must not be signalled, since its number may belong to another
    // one by now. The waitpid after the kill keeps a zombie from staying behind.
    if (myPid > 0 && !myEnded) {
        kill(myPid, SIGKILL);
        waitpid(myPid, nullptr, 0);
    }
    if (myOut >= 0) close(myOut);
}

// Makes at most one read. False has two meanings that callers tell apart by myOut: still open
// means nothing came in time, -1 means the output ended or failed.
bool Program::fill(int aTimeoutMs) {
    if (myOut < 0) return false;
    pollfd p{myOut, POLLIN, 0};
    if (poll(&p, 1, aTimeoutMs) <= 0) return false;
    char chunk[4096];
    ssize_t n = read(myOut, chunk, sizeof chunk);
    if (n <= 0) {
        close(myOut);
        myOut = -1;
        return false;
    }
    myBuffer.append(chunk, std::size_t(n));
    return true;
}

bool Program::readLine(std::string& aLine, int aTimeoutMs) {
    auto deadline = deadlineIn(aTimeoutMs);
    for (;;) {
        // Looks in the buffer before reading, as one chunk may hold several lines. With "ab\ncd"
        // buffered, this call answers "ab" and leaves "cd" for the next.
        std::size_t end = myBuffer.find('\n');
        if (end != std::string::npos) {
            aLine = myBuffer.substr(0, end);
            myBuffer.erase(0, end + 1);
            return true;
        }
        if (!fill(msUntil(deadline))) break;
    }
    // With the pipe still open this was a timeout, and the partial line stays buffered for a later
    // call. Only after the end is the remainder handed out as a last line.
    if (myOut >= 0 || myBuffer.empty()) return false;
    aLine.swap(myBuffer);
    myBuffer.clear();
    return true;
}

std::string Program::readRest(int aTimeoutMs) {
    auto deadline = deadlineIn(aTimeoutMs);
    // Starts from what readLine() left in the buffer. On a timeout the text so far is returned all
    // the same, so a caller who needs to know that the program finished must ask waitExit().
    while (myOut >= 0 && fill(msUntil(deadline))) {
    }
    std::string rest;
    rest.swap(myBuffer);
    return rest;
}

bool Program::waitExit(int aTimeoutMs) {
    if (myEnded) return true;
    eventually([&] {
        int status = 0;
        // WNOHANG answers 0 while the program runs. A process can be reaped only once, so the
        // result is kept in myEnded and myStatus, and later calls answer from there.
        const pid_t done = waitpid(myPid, &status, WNOHANG);
        if (done == myPid) {
            myEnded = true;
            myStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return done != 0;  // ended, or not ours to wait for
    }, aTimeoutMs);
    return myEnded;
}

void Program::signal(int aSignal) {
    if (myPid > 0 && !myEnded) kill(myPid, aSignal);
}

// --- Pictures --------------------------------------------------------------

bool readPng(const std::string& aPath, RgbImage& aImage) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, aPath.c_str())) return false;
    // The format must be set between the two libpng calls: the first reads the header, the second
    // converts to three bytes per pixel, whatever the file holds.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    aImage.width = int(png.width);
    aImage.height = int(png.height);
    aImage.pixels.resize(std::size_t(aImage.width) * aImage.height);
    // Bytes 12 34 56 (hex) become 0x123456.
    for (std::size_t i = 0; i < aImage.pixels.size(); ++i)
        aImage.pixels[i] = std::uint32_t(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    return true;
}

// Only an exact match counts; a shade that is one step off gives -1.
int colourNumber(std::uint32_t aRgb) {
    for (int c = 0; c < 16; ++c)
        if (machine::paletteRgb(c) == aRgb) return c;
    return -1;
}

// --- XSession --------------------------------------------------------------

XSession::XSession() {
    // Xvfb picks a free display itself and names it on this pipe once it
    // takes connections.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    myServer = fork();
    if (myServer == 0) {
        becomeChild();
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        // The pipe's own descriptors close at exec; this copy stays open, and its number is what
        // Xvfb is told to write to.
        std::string fd = std::to_string(dup(ready[1]));
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this, a server that died early would not end the pipe, and the loop below would wait
    // out its whole timeout.
    close(ready[1]);
    std::string number;
    auto deadline = deadlineIn(serverTimeoutMs);
    pollfd p{ready[0], POLLIN, 0};
    char c;
    // Reads a byte at a time up to the line end, so "7\n" gives ":7". A failed fork, a timeout or
    // an early end of the pipe also stops the loop; with no digits read, myDisplay stays null and
    // ok() is false.
    while (myServer > 0 && poll(&p, 1, msUntil(deadline)) > 0 && read(ready[0], &c, 1) == 1 &&
           c != '\n')
        number += c;
    close(ready[0]);
    if (!number.empty()) {
        myName = ":" + number;
        myDisplay = XOpenDisplay(myName.c_str());
        XSetErrorHandler(ignoreError);
    }
}

// Takes things down in the reverse order of their start: the window manager while its display
// still exists, then the connection, then the server, which is also waited for.
XSession::~XSession() {
    myManager.reset();
    if (myDisplay) XCloseDisplay(myDisplay);
    if (myServer > 0) {
        kill(myServer, SIGTERM);
        waitpid(myServer, nullptr, 0);
    }
}

bool XSession::startWindowManager() {
    myManager = std::make_unique<Program>(std::vector<std::string>{"evilwm", "-fn", "fixed"},
                                          environment());
    // A window manager names itself on the root window once it runs.
    Atom check = XInternAtom(myDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    bool named = false;
    eventually([&] {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(myDisplay, DefaultRootWindow(myDisplay), check, 0, 1, False, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        if (data) XFree(data);
        named = count > 0;
        // Also stops when the window manager has already exited, rather than waiting out the
        // timeout for a name that cannot come.
        return named || myManager->waitExit(0);
    }, serverTimeoutMs);
    return named;
}

std::vector<std::string> XSession::environment() const {
    // Under AddressSanitizer the system's GL and D-Bus libraries would fail
    // every program at exit for memory they keep.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and ours goes last, where it overrules an earlier one: "a=1"
    // becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
    std::string noLeaks = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") +
                          "detect_leaks=0";
    // The two bare names are removals: a setting inherited from the desktop could otherwise steer
    // a program away from this X display.
    return {"DISPLAY=" + myName, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", noLeaks};
}

std::string XSession::xdotool(const std::vector<std::string>& aArgs, bool* aOk) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), aArgs.begin(), aArgs.end());
    Program tool(argv, environment());
    // Reads to the end before waiting for the exit, so the tool cannot block on a full pipe. Each
    // of the two steps has its own timeout; a tool still running after both is killed when the
    // Program goes out of scope.
    std::string out = tool.readRest(toolTimeoutMs);
    bool ok = tool.waitExit(toolTimeoutMs) && tool.exitStatus() == 0;
    if (aOk) *aOk = ok;
    return out;
}

std::string XSession::waitForWindow(pid_t aPid, int aTimeoutMs) {
    std::string window;
    eventually([&] {
        bool ok = false;
        const std::string out = xdotool({"search", "--onlyvisible", "--pid", std::to_string(aPid)}, &ok);
        // A process may have several visible windows, one id per line; the first is taken.
        if (ok && !out.empty()) window = out.substr(0, out.find('\n'));
        return !window.empty();
    }, aTimeoutMs);
    return window;
}

std::string XSession::windowName(const std::string& aWindow) {
    std::string out = xdotool({"getwindowname", aWindow});
    return out.substr(0, out.find('\n'));
}

// With --sync xdotool waits until the focus has really moved, so keys sent next reach this window.
void XSession::focus(const std::string& aWindow) { xdotool({"windowfocus", "--sync", aWindow}); }

void XSession::moveTo(const std::string& aWindow, int aX, int aY) {
    // No --sync: it never returns when the pointer is already there.
    if (aWindow.empty())
        xdotool({"mousemove", std::to_string(aX), std::to_string(aY)});
    else
        xdotool({"mousemove", "--window", aWindow, std::to_string(aX), std::to_string(aY)});
}

void XSession::click(int aButton) { xdotool({"click", std::to_string(aButton)}); }
void XSession::buttonDown(int aButton) { xdotool({"mousedown", std::to_string(aButton)}); }
void XSession::buttonUp(int aButton) { xdotool({"mouseup", std::to_string(aButton)}); }

// All keys go to a single xdotool run, which presses them one after the other.
void XSession::key(const std::vector<std::string>& aKeys) {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), aKeys.begin(), aKeys.end());
    xdotool(args);
}

void XSession::keyDown(const std::string& aKey) { xdotool({"keydown", aKey}); }
void XSession::keyUp(const std::string& aKey) { xdotool({"keyup", aKey}); }
void XSession::type(const std::string& aText) { xdotool({"type", aText}); }

// Only a request: the program may ask the user first or ignore it, and this returns without
// waiting for the window to go.
void XSession::closeWindow(const std::string& aWindow) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = windowId(aWindow);
    e.xclient.message_type = XInternAtom(myDisplay, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(myDisplay, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(myDisplay, e.xclient.window, False, NoEventMask, &e);
    // Xlib buffers requests; without the flush the message could stay unsent until some later
    // call.
    XFlush(myDisplay);
}

namespace {

// The file's URI, every byte but the unreserved ones and "/" escaped.
std::string fileUri(const std::string& aPath) {
    std::string uri = "file://";
    for (unsigned char c : aPath) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// Waits for an event that aWanted takes, for up to aMs; false when none came.
template <typename Wanted>
bool awaitEvent(Display* aDisplay, int aMs, Wanted aWanted) {
    const Clock::time_point deadline = deadlineIn(aMs);
    for (;;) {
        // Empties Xlib's own queue before polling, since events already read from the socket would
        // not wake poll(). Events that aWanted refuses are dropped, and they do not extend the
        // deadline.
        while (XPending(aDisplay)) {
            XEvent e;
            XNextEvent(aDisplay, &e);
            if (aWanted(e)) return true;
        }
        pollfd p{ConnectionNumber(aDisplay), POLLIN, 0};
        if (msUntil(deadline) == 0 || poll(&p, 1, msUntil(deadline)) <= 0) return false;
    }
}

}  // namespace

// Plays the source's side of a drag: enter, position, wait for the status, then take the
// selection, drop, and serve the data until the target reports that it finished. Both waits have
// their own timeout, and a refusal or silence at either gives false.
bool XSession::dropFile(const std::string& aWindow, const std::string& aPath) {
    Display* d = myDisplay;
    const Window target = windowId(aWindow);
    // Never mapped; it only serves as the drag's source and as the selection's owner, to which the
    // target addresses its replies and requests.
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    auto atom = [d](const char* aName) { return XInternAtom(d, aName, False); };
    const Atom uriList = atom("text/uri-list"), selection = atom("XdndSelection");
    auto send = [&](const char* aMessage, long l1, long l2, long l3, long l4) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = atom(aMessage);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(d, target, False, NoEventMask, &e);
        XFlush(d);
    };
    // The target puts its own window in the first item of its replies, so messages from other
    // windows are not mistaken for them.
    auto from = [&](const XEvent& e, const char* aMessage) {
        return e.type == ClientMessage && e.xclient.message_type == atom(aMessage) &&
               Window(e.xclient.data.l[0]) == target;
    };
    XWindowAttributes where;
    XGetWindowAttributes(d, target, &where);
    int x = 0, y = 0;
    Window child;
    // XdndPosition takes coordinates on the root window, so the middle of the target is translated
    // to those.
    XTranslateCoordinates(d, target, DefaultRootWindow(d), where.width / 2, where.height / 2, &x, &y, &child);

    constexpr long version = 5;
    // The version sits in the top byte. The lowest bit stays 0, which says that the types offered,
    // here just one, are all in the message itself.
    send("XdndEnter", version << 24, long(uriList), 0, 0);
    // The position is packed into one item: x 300 and y 200 give 0x012C00C8.
    send("XdndPosition", 0, long(x) << 16 | y, CurrentTime, long(atom("XdndActionCopy")));
    bool accepted = false;
    bool done = awaitEvent(d, toolTimeoutMs, [&](const XEvent& e) {
        if (!from(e, "XdndStatus")) return false;
        accepted = e.xclient.data.l[1] & 1;
        return true;
    });
    if (done && accepted) {
        // Must come before the drop, as the target answers the drop by asking the selection's
        // owner for the data.
        XSetSelectionOwner(d, selection, source, CurrentTime);
        send("XdndDrop", 0, CurrentTime, 0, 0);
        const std::string list = fileUri(aPath) + "\r\n";
        // The target may ask more than once, so serving a request returns false and the wait goes
        // on until XdndFinished.
        done = awaitEvent(d, toolTimeoutMs, [&](const XEvent& e) {
            if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent answer;
                std::memset(&answer, 0, sizeof answer);
                answer.xselection.type = SelectionNotify;
                answer.xselection.requestor = r.requestor;
                answer.xselection.selection = r.selection;
                answer.xselection.target = r.target;
                answer.xselection.time = r.time;
                // None tells the requestor that the conversion was refused; that stays the answer
                // for any type other than the URI list.
                answer.xselection.property = None;
                if (r.target == uriList) {
                    // The data must be in place before the notification goes out, because the
                    // requestor reads the property when it arrives.
                    XChangeProperty(d, r.requestor, r.property, uriList, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
                    answer.xselection.property = r.property;
                }
                XSendEvent(d, r.requestor, False, NoEventMask, &answer);
                XFlush(d);
                return false;
            }
            if (!from(e, "XdndFinished")) return false;
            // In version 5 this bit says whether the target really carried out the drop, so it
            // replaces the earlier answer.
            accepted = e.xclient.data.l[1] & 1;
            return true;
        });
    } else {
        // Reached on a refusal and on no reply alike; it tells the target that the drag is over
        // without a drop.
        send("XdndLeave", 0, 0, 0, 0);
    }
    // Destroying the owner also gives up the selection, so this has to wait until the data has
    // been served.
    XDestroyWindow(d, source);
    XFlush(d);
    return done && accepted;
}

std::vector<std::string> XSession::shownWindows() {
    std::vector<std::string> shown;
    Window rootWindow, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(myDisplay, DefaultRootWindow(myDisplay), &rootWindow, &parent, &children, &count)) return shown;
    for (unsigned int i = 0; i < count; ++i) {
        // Decimal, the form that windowId() reads back and the other methods take.
        const std::string id = std::to_string(children[i]);
        if (isVisible(id)) shown.push_back(id);
    }
    if (children) XFree(children);
    return shown;
}

bool XSession::isVisible(const std::string& aWindow) {
    XWindowAttributes a;
    // IsViewable needs the window and all its ancestors to be mapped, so a window inside a hidden
    // frame does not count.
    return XGetWindowAttributes(myDisplay, windowId(aWindow), &a) && a.map_state == IsViewable;
}

void XSession::windowSize(const std::string& aWindow, int& aWidth, int& aHeight) {
    XWindowAttributes a;
    aWidth = aHeight = 0;
    if (!XGetWindowAttributes(myDisplay, windowId(aWindow), &a)) return;
    aWidth = a.width;
    aHeight = a.height;
}

RgbImage XSession::grab(const std::string& aWindow) {
    int w, h;
    windowSize(aWindow, w, h);
    // An X window is at least 1 wide, so 0 can only mean that the size could not be read.
    if (w == 0) return RgbImage();
    return grab(aWindow, 0, 0, w, h);
}

RgbImage XSession::grab(const std::string& aWindow, int aX, int aY, int aWidth, int aHeight) {
    RgbImage image;
    XImage* x = XGetImage(myDisplay, windowId(aWindow), aX, aY, unsigned(aWidth), unsigned(aHeight), AllPlanes,
                          ZPixmap);
    // The server refuses a part that reaches off the screen or a window that is not viewable;
    // ignoreError() lets that through, and the image stays empty.
    if (!x) return image;
    image.width = aWidth;
    image.height = aHeight;
    image.pixels.resize(std::size_t(aWidth) * aHeight);
    // The server was started at depth 24: pixels are 0xRRGGBB already.
    for (int y = 0; y < aHeight; ++y)
        for (int xx = 0; xx < aWidth; ++xx)
            image.pixels[std::size_t(y) * aWidth + xx] = std::uint32_t(XGetPixel(x, xx, y)) & 0xFFFFFF;
    XDestroyImage(x);
    return image;
}

// Does not wait for the new size to take effect, so a caller that depends on it should poll
// windowSize().
void XSession::resize(const std::string& aWindow, int aWidth, int aHeight) {
    xdotool({"windowsize", aWindow, std::to_string(aWidth), std::to_string(aHeight)});
}

void XSession::minimumSize(const std::string& aWindow, int& aWidth, int& aHeight) {
    XSizeHints hints;
    long given = 0;
    aWidth = aHeight = 0;
    // A window can set hints without a minimum; the flag tells whether the two fields were given
    // at all.
    if (!XGetWMNormalHints(myDisplay, windowId(aWindow), &hints, &given) || !(hints.flags & PMinSize)) return;
    aWidth = hints.min_width;
    aHeight = hints.min_height;
}

RgbImage XSession::icon(const std::string& aWindow) {
    RgbImage image;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(myDisplay, "_NET_WM_ICON", False);
    if (XGetWindowProperty(myDisplay, windowId(aWindow), property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success && format == 32 && count >= 2) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        const unsigned long w = items[0], h = items[1];
        // The property holds width, height and then the pixels, so a 32 x 32 icon needs at least
        // 1026 items. One that claims more than was delivered is treated as no icon.
        if (w > 0 && h > 0 && count >= 2 + w * h) {
            image.width = int(w);
            image.height = int(h);
            for (unsigned long i = 0; i < w * h; ++i) image.pixels.push_back(std::uint32_t(items[2 + i]));
        }
    }
    if (data) XFree(data);
    return image;
}
