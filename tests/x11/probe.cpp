// A window that tells on its standard output what the machine layer made of
// the user's input, for the tests that drive it from outside: "mouse X Y
// BUTTONS" when the pointer moved or a button changed, "shift 0xNN" when the
// shift flags changed, "key 0xCODE" for each key. F9 ends it; F5 makes it
// step aside for a moment, as starting another program does.
#include <cstdio>

#include "bioskbd.h"
#include "bioskeys.h"
#include "cbgi.h"
#include "cmouse.h"
#include "dosproc.h"
#include "host.h"
#include "probe.h"

int main() {
    CMouse* mouse = new CMouse;
    CBGIScreen* screen = new CBGIScreen(0, 0);
    mouse->init();
    mouse->show();
    screen->rect(CRect<int>(probe::markX, probe::markY, probe::markWidth, probe::markHeight),
                 probe::markColour, -1);
    int flags = -1;
    for (;;) {
        if (mouse->ask() != -1 || mouse->move()) {
            CPoint<int> at = mouse->location();
            std::printf("mouse %d %d %d\n", at.x, at.y, mouse->buttons());
            std::fflush(stdout);
        }
        if (bioskey(2) != flags) {
            flags = bioskey(2);
            std::printf("shift 0x%02X\n", flags);
            std::fflush(stdout);
        }
        if (kbhit()) {
            int code = bioskey(0);
            std::printf("key 0x%04X\n", code);
            std::fflush(stdout);
            if (code == KeyF9) break;
            if (code == probe::stepAsideKey) {
                char name[] = "sleep", seconds[] = "0.5";
                char* argv[] = {name, seconds, nullptr};
                machine::host().runProgram(searchpath("sleep"), argv);
                std::printf("resumed\n");
                std::fflush(stdout);
            }
        }
    }
    delete screen;
    delete mouse;
    return 0;
}
