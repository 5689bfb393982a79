// One control on the screen, fed by the event loop as a window list that
// holds only that control would feed it.
#pragma once
#include <utility>
#include <vector>

#include "kit/desk.h"
#include "kit/testkit.h"

class ControlTest : public ::testing::Test, protected DeskScreen {
protected:
    void SetUp() override { desk.viewport(); }

    // Plays the script, one turn of the event loop per mouse query, until
    // it has run out.
    void run(headless::Script aScript, CWindow* aCtrl) {
        headless::play(std::move(aScript));
        while (headless::closingPresses() == 0) {
            mouse.ask();
            route(aCtrl);
        }
    }

    // A mouse query that the driver never answers (a button change together
    // with a movement), set straight into the mouse's state, then routed.
    void poll(CWindow* aCtrl, int aButtons, CPoint<int> aAt) {
        mouse.oldButtons = mouse.newButtons;
        mouse.oldLoc = mouse.msLoc;
        mouse.newButtons = std::int16_t(aButtons);
        mouse.msLoc = aAt;
        route(aCtrl);
    }

    // The control's part of one turn: nothing unless the buttons changed or
    // the pointer moved; a left press gives it the focus; it hears of the
    // pointer while over it and once when the pointer has left it.
    void route(CWindow* aCtrl) {
        if (mouse.whatnew() == 0 && !mouse.move()) return;
        const CPoint<int> at = mouse.location();
        if (aCtrl->status() != 0 && aCtrl->contain(at)) {
            if (mouse.whatOn() == 1 && !focused) {
                focused = true;
                aCtrl->getFocus();
            }
            aCtrl->onMouse(at);
            over = true;
        } else if (over) {
            over = false;
            aCtrl->offMouse();
        }
    }

    static std::vector<unsigned char> picture() {
        const unsigned char* fb = machine::framebuffer();
        return std::vector<unsigned char>(fb, fb + machine::screenWidth * machine::screenHeight);
    }

    bool over = false;
    bool focused = false;
};
