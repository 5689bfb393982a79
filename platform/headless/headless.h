// The headless host: no window; input comes from a script that a test
// writes. Each step is handed over only when everything before it has been
// taken, so a check placed between two steps sees the program exactly after
// the first was handled. When the script is exhausted the host presses F9.
//
// A built program reads its script from the file named by the environment
// variable HEADLESS_SCRIPT. HEADLESS_CLOSING_PRESSES caps the F9 presses
// (1000 unless set): one more ends the program with exit status 3, so 0
// tells a program that ended by itself from one that needed F9. A script
// that cannot be read (missing, anything but a regular file, or a line that
// is no step) ends the program at once with exit status 4, the reason on
// standard error.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "keyboard.h"
#include "mousedrv.h"

namespace headless {

class Script {
public:
    Script& move(int x, int y);
    Script& buttons(int mask);              // the new button mask, at the current place
    Script& click(int x, int y, int mask = MouseLeftButton);  // move there, press, release
    Script& key(std::uint16_t code);
    Script& hold(const machine::HeldKeys& held);  // the shifting keys held from now on
    Script& type(const std::string& text);  // each character as typed on a US keyboard
    Script& then(std::function<void()> step);   // runs once the steps before it are handled
    Script& shot(const std::string& path);  // the framebuffer as a PNG file
    // The display's own close (a window's close button), answering a
    // question the program set for it (closequestion) with yes or no.
    Script& closeDisplay(bool answer);
    // What the program showed beside the picture, into a file: a line
    // "title: TITLE", then "asked: QUESTION" for each question asked so far.
    Script& record(const std::string& path);
    // A file dropped on the display, by host path.
    Script& drop(const std::string& path);

    // Reads the text form: one step a line, "move X Y", "buttons M",
    // "click X Y [M]", "key CODE", "hold [shift] [ctrl] [alt]", "type TEXT",
    // "shot PATH", "close yes", "close no", "record PATH"; "#" starts a
    // comment. Answers false, with the line in error, on a line it cannot
    // read.
    bool parse(const std::string& text, std::string& error);

    struct Step {
        enum Kind { Pointer, Key, Then } kind;
        int x = 0, y = 0, buttons = 0;  // Pointer
        std::uint16_t code = 0;          // Key
        std::function<void()> run;       // Then
    };
    std::vector<Step> steps;

private:
    int x_ = 320, y_ = 240, buttons_ = 0;
};

// Replaces the script and forgets what the last one did; programs can be
// started again.
void play(Script script);

// Makes the host one that cannot start programs, as a browser page without
// them is, until the next play().
void refusePrograms();

// The number of F9 presses made after the script ran out.
int closingPresses();

// The notes the program showed the user, in order.
const std::vector<std::string>& notes();

// Counts of what the program asked of the host.
int opens();
bool isOpen();
int programRuns();  // programs it was asked to run

}  // namespace headless
