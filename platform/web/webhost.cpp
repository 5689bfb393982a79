// The host for a browser page: the picture on the page's canvas, input from
// its mouse and keyboard events. Each program is a module of its own; the
// page half of the host (page/webhost.js, reached as Module.host) is shared
// by them and draws, sleeps and starts programs. Nothing else in the program
// knows the browser.
//
// Supports: the picture at a whole scale of the page; mouse, keyboard,
// touch and pen (page/pointer.js); the device's keyboard while a text field
// has the focus; notes by the canvas; the program's title on the tab, and
// its question before the tab closes, in the browser's own words;
// screenshots (F12, a PNG downloaded);
// starting the page's other programs, each in its own module; a car file
// dropped on the canvas, which the page hands the program.
// Lacks: starting programs from outside the page.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "closing.h"
#include "codepage.h"
#include "dropped.h"
#include "framebuffer.h"
#include "host.h"
#include "idlewatch.h"
#include "input.h"
#include "keyboard.h"
#include "keymap.h"
#include "pckeys.h"
#include "pointer.h"
#include "utf8.h"

// The page half's calls. A wait or a run suspends the program (Asyncify)
// until the page resolves it; the events that come meanwhile call in.
EM_ASYNC_JS(void, js_wait, (), { await Module.host.wait(); });
EM_ASYNC_JS(void, js_yield, (), { await Module.host.yieldNow(); });
EM_ASYNC_JS(int, js_run, (const char* program, const char* const* args), {
    const words = [];
    for (let p = args; HEAP32[p >> 2]; p += 4) words.push(UTF8ToString(HEAP32[p >> 2]));
    return await Module.host.runFrom(UTF8ToString(program), words);
});
EM_JS(void, js_wake, (), { Module.host.wake(); });
EM_JS(void, js_present, (const std::uint8_t* rgba, int x, int y, int w, int h),
      { Module.host.present(Module, rgba, x, y, w, h); });
EM_JS(void, js_screenshot, (const std::uint8_t* rgba), { Module.host.screenshot(Module, rgba); });
EM_JS(void, js_note, (const char* text), { Module.host.onNote(UTF8ToString(text)); });
EM_JS(void, js_title, (const char* text), { Module.host.setTitle(Module, UTF8ToString(text)); });
EM_JS(void, js_close_question, (const char* text), { Module.host.setCloseQuestion(Module, UTF8ToString(text)); });
// The palette, for reading the canvas back as colour numbers (the browser
// tests do).
EM_JS(void, js_palette, (const std::uint32_t* colours), {
    Module.host.setPalette(Array.from(HEAPU32.subarray(colours >> 2, (colours >> 2) + 16)));
});
// Only inside the key's own handler may a page go full screen.
EM_JS(void, js_toggle_full_screen, (), { Module.host.toggleFullScreen(); });
// The locks as the browser told them with the last key event (PageLock
// bits): the event the program is handed lacks them.
EM_JS(int, js_locks, (), { return Module.host.locks; });
// The device's own keyboard, shown while a text field has the focus, by a
// field of the page that not every page has.
EM_JS(void, js_text_field, (bool focused), { Module.host.onTextField(focused); });

namespace {

// The keys come to the picture's frame: the picture and the field that
// holds a device's own keyboard open lie in it, the page's buttons do not.
constexpr const char* frame = "#frame";
// The bits of the page half's record of the locks (page/webhost.js).
enum PageLock { PageCapsLock = 1, PageNumLock = 2, PageScrollLock = 4 };
// A program that never waits still lets the page draw and take events.
constexpr double yieldInterval = 8;  // ms

// The colours as canvas pixels, opaque: each one's bytes red, green, blue
// and alpha in memory, which in the page is always little-endian. One word
// a pixel, not four bytes, composed at once: the first picture converts the
// whole screen.
machine::ShownColours canvasColours() {
    machine::ShownColours colours;
    for (int c = 0; c < 16; ++c) {
        const std::uint32_t rgb = machine::paletteRgb(c);
        colours[c] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return colours;
}

class WebHost : public machine::Host {
public:
    // A process starts with the usual file mode mask; Emscripten's starts
    // with 0777, which makes files that nobody may read.
    WebHost() { umask(022); }
    bool open(const char*) override;
    void close() override;
    void pump(bool aMayWait) override;
    bool runsPrograms() override { return true; }
    int runProgram(const char* aPath, char* const aArgv[]) override;
    void note(const char* aText) override { js_note(aText); }
    void title(const char* aText) override { js_title(aText); }
    void textFieldFocused(bool aFocused) override { js_text_field(aFocused); }

    // What the page tells (page/pointer.js, page/keystrip.js): the pointer
    // in picture pixels with the driver's button bits, a key of the page's
    // strip by its place and name, a character of the device's own keyboard.
    void pointer(int aX, int aY, int aButtons);
    void stripKey(const char* aCode, bool aCtrl, bool aShift);
    void typed(char32_t aCharacter);
    void dropped(const char* aPath);

private:
    // The picture as the canvas takes it, each area composed in the
    // canvas's colours. Never filled: the first picture converts the whole
    // screen, and a fill of its own would cost the page's start as much again.
    std::unique_ptr<std::uint32_t[]> myRgba{new std::uint32_t[machine::screenWidth * machine::screenHeight]};
    const machine::ShownColours myColours = canvasColours();
    machine::IdleWatch myIdle;
    bool myOpen = false;
    bool myWholeFrame = true;
    machine::HeldKeys myHeld;
    bool myAltGraph = false;
    double myYieldedAt = 0;
    std::string myCloseQuestion;  // as the page was last told it
    bool myStripShift = false;     // a strip key's Shift, held until its key is taken

    void listen();
    void present();
    void screenshot();
    void report(const EmscriptenKeyboardEvent& aKey, bool aDown);
    bool key(const EmscriptenKeyboardEvent& aKey);
    void keyUp(const EmscriptenKeyboardEvent& aKey);

    static EM_BOOL onKey(int aType, const EmscriptenKeyboardEvent* aKey, void* aHost);
};

bool WebHost::open(const char*) {
    myHeld = machine::HeldKeys();
    myAltGraph = false;
    myWholeFrame = true;
    myIdle.noteInput();
    machine::resetKeyboard();
    std::uint32_t palette[16];
    for (int c = 0; c < 16; ++c) palette[c] = machine::paletteRgb(c);
    js_palette(palette);
    listen();
    myOpen = true;
    return true;
}

void WebHost::close() {
    emscripten_html5_remove_all_event_listeners();
    myOpen = false;
}

void WebHost::listen() {
    emscripten_set_keydown_callback(frame, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(frame, this, EM_TRUE, onKey);
}

void WebHost::pump(bool aMayWait) {
    if (!myOpen) return;
    if (myStripShift && machine::inputEmpty()) {
        myStripShift = false;
        myHeld.leftShift = myHeld.rightShift = false;
        machine::reportHeldKeys(myHeld);
    }
    const bool idle = aMayWait && myIdle.programIdle();
    present();
    // A tab cannot be kept open to ask the program: the page asks the
    // program's question itself, with the browser's own, as the tab closes.
    if (machine::closeQuestion() != myCloseQuestion) {
        myCloseQuestion = machine::closeQuestion();
        js_close_question(myCloseQuestion.c_str());
    }
    if (idle) {
        js_wait();
    } else if (emscripten_get_now() - myYieldedAt < yieldInterval) {
        return;
    } else {
        js_yield();
    }
    myYieldedAt = emscripten_get_now();
}

int WebHost::runProgram(const char* aPath, char* const aArgv[]) {
    // The page knows its programs by their plain names.
    const char* slash = std::strrchr(aPath, '/');
    const std::string name = slash ? slash + 1 : aPath;
    // What the user did before the other program took the page is still ours.
    emscripten_html5_remove_all_event_listeners();
    const int status = js_run(name.c_str(), aArgv[0] ? aArgv + 1 : aArgv);
    listen();
    // Nothing the other program saw is held down here.
    myHeld.leftShift = myHeld.rightShift = myHeld.ctrl = myHeld.alt = myAltGraph = false;
    machine::reportHeldKeys(myHeld);
    myWholeFrame = true;
    myIdle.noteInput();
    return status;
}

// Converts only what changed to the canvas's colours; the page draws it on
// its next animation frame.
void WebHost::present() {
    machine::Area areas[machine::maxChangedAreas];
    const int n = machine::takeAreasToShow(areas, myWholeFrame);
    myWholeFrame = false;
    for (int i = 0; i < n; ++i) {
        const machine::Area& a = areas[i];
        machine::composeShown(myRgba.get(), a, myColours);
        js_present(reinterpret_cast<const std::uint8_t*>(myRgba.get()), a.left, a.top, a.right - a.left + 1, a.bottom - a.top + 1);
    }
}

// The picture without the pointer, as the desktop saves it.
void WebHost::screenshot() {
    const std::uint8_t* pixels = machine::framebuffer();
    std::vector<std::uint32_t> rgba(machine::screenWidth * machine::screenHeight);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = myColours[pixels[i]];
    js_screenshot(reinterpret_cast<const std::uint8_t*>(rgba.data()));
}

// What a key event tells of the held keys and the locks. The browser names
// which Shift only as the key that goes down or up; a Shift held when the
// page got the keyboard counts as the left one.
void WebHost::report(const EmscriptenKeyboardEvent& aKey, bool aDown) {
    const std::string code = aKey.code;
    if (code == "ShiftLeft") myHeld.leftShift = aDown;
    if (code == "ShiftRight") myHeld.rightShift = aDown;
    if (!aKey.shiftKey) myHeld.leftShift = myHeld.rightShift = false;
    if (aKey.shiftKey && !myHeld.leftShift && !myHeld.rightShift) myHeld.leftShift = true;
    myHeld.ctrl = aKey.ctrlKey;
    myHeld.alt = aKey.altKey;
    const int locks = js_locks();
    myHeld.capsLock = locks & PageCapsLock;
    myHeld.numLock = locks & PageNumLock;
    myHeld.scrollLock = locks & PageScrollLock;
    machine::reportHeldKeys(myHeld);
    // The program may watch the flags.
    myIdle.noteInput();
    js_wake();
}

// Answers whether the key was ours, so that the browser does nothing with it.
bool WebHost::key(const EmscriptenKeyboardEvent& aKey) {
    const std::string code = aKey.code, typed = aKey.key;
    if (typed == "AltGraph") myAltGraph = true;
    report(aKey, true);
    if (code == "Enter" && aKey.altKey) {
        if (!aKey.repeat) js_toggle_full_screen();
        return true;
    }
    if (code == "F12") {
        if (!aKey.repeat) screenshot();
        return true;
    }
    const machine::PcKey pc = machine::pcKeyNamed(aKey.code);
    std::size_t length = 0;
    const char32_t character = typed.empty() ? 0 : machine::firstUtf8(typed, length);
    // A key names what it typed in the user's layout by that character
    // alone ("Enter", "Dead" name keys that type none); AltGr types, Ctrl
    // and Alt make commands of the key's place.
    const bool single = !typed.empty() && length == typed.size();
    const char32_t letter = single ? (character | 0x20) : 0;
    const machine::KeyStroke press{pc.scan, pc.grey, machine::keyModifiers(myHeld),
                                  !myAltGraph && (aKey.ctrlKey || aKey.altKey), single ? character : 0,
                                  letter >= 'a' && letter <= 'z' ? letter : 0};
    const std::uint16_t bios = machine::biosCodeOf(press);
    if (!bios) return false;
    machine::pressKey(bios, aKey.repeat);
    return true;
}

void WebHost::keyUp(const EmscriptenKeyboardEvent& aKey) {
    if (std::strcmp(aKey.key, "AltGraph") == 0) myAltGraph = false;
    report(aKey, false);
}

void WebHost::pointer(int aX, int aY, int aButtons) {
    // The driver keeps the pointer within its limits.
    machine::pushPointer(aX, aY, aButtons);
    myIdle.noteInput();
    js_wake();
}

// A key of the strip is pressed and let go, with nothing else held but
// Ctrl for a command (Undo is Ctrl+Z) or Shift for one of the editor's
// (Shift+H flips). A letter's place ("KeyZ") names the letter, upper case
// with Shift; the other keys type nothing, so their name is their place.
void WebHost::stripKey(const char* aCode, bool aCtrl, bool aShift) {
    EmscriptenKeyboardEvent press{};
    std::strncpy(press.code, aCode, sizeof press.code - 1);
    char letter[2] = {0, 0};
    if (std::strlen(aCode) == 4 && std::strncmp(aCode, "Key", 3) == 0)
        letter[0] = aShift ? char(aCode[3] & ~0x20) : char(aCode[3] | 0x20);
    std::strncpy(press.key, letter[0] ? letter : aCode, sizeof press.key - 1);
    press.ctrlKey = aCtrl;
    press.shiftKey = aShift;
    key(press);
    press.ctrlKey = false;
    keyUp(press);
    // The program reads the shift flags once it has the key (Shift+Left has
    // nothing else to tell it from Left): Shift goes up only after that.
    myStripShift = aShift;
}

// The same rule as a typed key: the character in the user's layout, at the
// place a US keyboard has it, or at none.
void WebHost::typed(char32_t aCharacter) {
    const int scan = aCharacter < 0x80 ? machine::biosCodeForChar(char(aCharacter)) >> 8 : 0;
    const std::uint16_t bios = machine::biosCodeTyped(scan, aCharacter);
    if (!bios) return;
    machine::pressKey(bios, false);
    myIdle.noteInput();
    js_wake();
}

void WebHost::dropped(const char* aPath) {
    machine::dropFile(aPath);
    myIdle.noteInput();
    js_wake();
}

EM_BOOL WebHost::onKey(int aType, const EmscriptenKeyboardEvent* aKey, void* aHost) {
    WebHost* host = static_cast<WebHost*>(aHost);
    if (aType == EMSCRIPTEN_EVENT_KEYUP) {
        host->keyUp(*aKey);
        return EM_FALSE;
    }
    return host->key(*aKey);
}

WebHost& webHost() {
    static WebHost instance;
    return instance;
}

}  // namespace

namespace machine {
Host& host() { return webHost(); }
}  // namespace machine

// The page's calls into the program in front.
extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int aX, int aY, int aButtons) { webHost().pointer(aX, aY, aButtons); }
EMSCRIPTEN_KEEPALIVE void web_strip_key(const char* aCode, int aCtrl, int aShift) {
    webHost().stripKey(aCode, aCtrl != 0, aShift != 0);
}
EMSCRIPTEN_KEEPALIVE void web_typed(int aCharacter) { webHost().typed(char32_t(aCharacter)); }
// A file dropped on the picture, which the page has put at aPath.
EMSCRIPTEN_KEEPALIVE void web_dropped(const char* aPath) { webHost().dropped(aPath); }
}
