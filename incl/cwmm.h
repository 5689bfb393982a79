// The window manager: the root of the window tree and the event loop. It
// owns the drawing surface, the mouse and the top-level windows; it decides
// which top-level window gets the keys, moves that focus on F10, ends the
// loop on F9, hands the program the files dropped on its window, and opens
// and closes top-level windows for them.
#pragma once
#include <cstdint>

#include "colw.h"

class CWMM : public COLW {
public:
    void (*myInitFunction)() = nullptr;
    std::int16_t running = 0;
    // The program's own keys: it sees every key first, and a key it answers
    // non-zero for goes no further. Null: every key goes down the tree.
    int (*myKeyFunction)(CWMM*, int) = nullptr;
    // The program's answer to a file dropped on its window, handed its host
    // path. Null: a dropped file is let go.
    void (*myDropFunction)(CWMM*, const char*) = nullptr;

    // Takes over aDc and aMs; a missing one ends the program.
    CWMM(CScreen* aDc, CMouse* aMs, void (*aInit)());
    CWMM();
    ~CWMM() override;

    void offMouse() override;
    void onKbhit(int aKey) override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void viewport() override;
    int onCommand(int aCommand) override;
    void close() override;
    void closewindow(CWindow* aWin) override;
    void openwindow(CWindow* aWin) override;

    virtual void myNewFocus();
    // Serves pointer and keys until close(); may be called again from inside
    // a callback of a running loop. Answers 1.
    virtual int run();
};
