// The one thing the machine layer asks of the program's surroundings: a
// display to show the picture on, a source of input, and, where the
// surroundings have such a thing, the starting of other programs. Each
// program links exactly one host. There are four:
//   platform/sdl/       a real window, for people on the desktop;
//   platform/web/       a browser page, the picture on its canvas;
//   platform/headless/  a script of input and no display, for tests;
//   platform/null/      nothing shown, no input, for the benchmarks.
// The null host is the smallest complete one: a new host starts as a copy
// of it. Each host's file opens with what it supports and what it lacks.
//
// What a host reports, and what the machine layer keeps from it:
//   - input, in order, into the queue of input.h: the pointer in screen
//     coordinates (0-639, 0-479) with the button mask (MouseButton bits of
//     mousedrv.h); keys as BIOS codes through pressKey (keyboard.h), after
//     biosCodeOf (keymap.h) made them from the key's place and what it typed;
//   - which shifting keys are held and which locks are on (reportHeldKeys),
//     after every key event; the machine packs the shift flags and toggles
//     Insert itself;
//   - files dropped on the display, by host path (dropFile, dropped.h),
//     where the display takes drops;
//   - the picture: the areas takeAreasToShow (framebuffer.h) gives,
//     composed with the pointer by composeShown (pointer.h).
//
// The duties of each call:
//   open     make the display (false, with a one-line reason on standard
//            error, when there is none); start with resetKeyboard, a whole
//            picture due, no buttons held.
//   pump     take every pending event into the queue; show the changed
//            areas when a picture is due; with mayWait, when the IdleWatch
//            (idlewatch.h) says the program is idle, sleep until the next
//            event or the next picture due, never longer; turn the display's
//            own close into F9, the programs' closing key, through
//            displayClosed (closing.h), which first asks the program's
//            question, if it set one, with the system's message box.
//   note     show the text where the user sees it beside the picture,
//            never in it; a note given before open shows once the display
//            is open.
//   title    name the display as the program says (the window's title,
//            the page's tab), beside the picture, never in it; notes are
//            shown after it and go back to it.
//   textFieldFocused  only where the keyboard is shown on request (a touch
//            screen's): show it while a text field has the focus.
//   runProgram  take the user's pending input first; step aside while the
//            other program runs; afterwards drop the input meant for it,
//            report the held keys afresh, and show the whole picture again.
#pragma once

namespace machine {

class Host {
public:
    virtual ~Host() = default;
    // Opens the display for the program called title; false when none can be had.
    virtual bool open(const char* title) = 0;
    virtual void close() = 0;
    // Takes the host's pending events into the input queue and shows the
    // picture if it changed. With mayWait, a poll that finds nothing new
    // waits for the next event, or until a changed picture is due, so that
    // a polling program uses no processor time while nothing happens.
    virtual void pump(bool mayWait) = 0;
    // Whether other programs can be started here at all.
    virtual bool runsPrograms() = 0;
    // Runs the program at path with the arguments argv (null-terminated) and
    // waits for it to end, the display stepping aside meanwhile. Answers its
    // exit status, 128 + the signal that ended it, or -1 when it could not
    // be run.
    virtual int runProgram(const char* path, char* const argv[]) = 0;
    // Tells the user, for a while and beside the picture, what the program
    // did not do ("tarmaq not found"): the window's title for two
    // seconds, a line by the page's canvas. The picture stays as it is.
    virtual void note(const char* text) = 0;
    // The display's name (UTF-8) from now on, until the next: the window's
    // title, the page's tab ("pixwork - tarmaq\car00.car *"). Before the
    // first, the program's own name.
    virtual void title(const char* text) = 0;
    // A text field of the program has the focus or no longer has it; a host
    // whose keyboard is shown only on request shows it meanwhile.
    virtual void textFieldFocused(bool) {}
};

// The host this program was linked with.
Host& host();

}  // namespace machine
