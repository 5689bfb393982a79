// A stand-in parent for controls tried on their own: it gives them the whole
// screen as their area, as a window at the screen corner would, so that a
// control's rectangle is also its place on the screen.
#pragma once
#include "cbgi.h"
#include "cwindow.h"
#include "headless.h"

class Desk : public CWindow {
public:
    void onMouse(CPoint<int>) override {}
    void offMouse() override {}
    void onKbhit(int) override {}
    void draw() override {}
    void getFocus() override {}
    void lostFocus() override {}
    void viewport() override {
        if (myDc) myDc->viewport(CRect<int>(0, 0, 0, 0), 1);
    }
};

// A fresh headless screen in graphics mode, a reset mouse and a desk on
// them, for controls drawn outside any window list.
struct DeskScreen {
    CBGIScreen* screen;
    CMouse mouse;
    Desk desk;

    DeskScreen() {
        headless::play(headless::Script());
        screen = new CBGIScreen(0, 0);
        mouse.init();
        desk.dc(screen);
        desk.mouse(&mouse);
    }
    ~DeskScreen() { delete screen; }
    DeskScreen(const DeskScreen&) = delete;
    DeskScreen& operator=(const DeskScreen&) = delete;

    // Gives aControl the surface, the desk as parent and the mouse, as the
    // connection pass does.
    void connect(CWindow* aControl) {
        aControl->dc(screen);
        aControl->parent(&desk);
        aControl->mouse(&mouse);
    }
};
