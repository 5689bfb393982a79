// The one thing the machine layer asks of the program's surroundings: a
// display to show the picture on and a source of input. Each program links
// exactly one host: the SDL window for people, the scripted headless host
// for tests.
#pragma once

namespace machine {

class Host {
public:
    virtual ~Host() = default;
    // Opens the display for the program called title; false when none can be had.
    virtual bool open(const char* title) = 0;
    virtual void close() = 0;
    // Takes the host's pending events into the input queue and shows the
    // picture if it changed. With mayWait, waits briefly for events first
    // when none are pending, so that a polling program does not spin.
    virtual void pump(bool mayWait) = 0;
    // Around running another program: the display steps aside, then returns.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// The host this program was linked with.
Host& host();

}  // namespace machine
