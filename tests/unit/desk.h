// A stand-in parent for controls tried on their own: it gives them the whole
// screen as their area, as a window at the screen corner would, so that a
// control's rectangle is also its place on the screen.
#pragma once
#include "../../incl/cwindow.h"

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
