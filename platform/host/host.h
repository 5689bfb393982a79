// The one thing the machine layer asks of the program's surroundings: a
// display to show the picture on, a source of input, and, where the
// surroundings have such a thing, the starting of other programs. Each
// program links exactly one host: the SDL window for people, the scripted
// headless host for tests.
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
    // A text field of the program has the focus or no longer has it; a host
    // whose keyboard is shown only on request shows it meanwhile.
    virtual void textFieldFocused(bool) {}
};

// The host this program was linked with.
Host& host();

}  // namespace machine
