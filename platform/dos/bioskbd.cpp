/*
 * Answers key calls from the machine's input queue, pumping the host before each look at it.
 */
#include "bioskbd.h"

#include "host.h"
#include "input.h"
#include "keyboard.h"

int bioskey(int cmd) {
    switch (cmd) {
    case 0:
        for (;;) {
            machine::host().pump(false);
            std::uint16_t code;
            if (machine::takeKey(code)) return code;
            // Reached only when no key could be taken; the loop then tries again.
            machine::host().pump(true);
        }
    case 1: {
        machine::host().pump(false);
        const machine::InputEvent* ev = machine::inputFront();
        // A key waiting behind another kind of event answers 0.
        return ev && ev->kind == machine::InputEvent::Key ? ev->key : 0;
    }
    case 2:
        return machine::shiftFlags();
    default:
        return 0;
    }
}

int kbhit() {
    machine::host().pump(false);
    const machine::InputEvent* ev = machine::inputFront();
    return ev && ev->kind == machine::InputEvent::Key;
}
