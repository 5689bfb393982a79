// One ordered queue of everything the user did: pointer moves, button
// changes and keys. The mouse driver and the BIOS keyboard both read from
// its front, so no event is lost and none overtakes another.
#pragma once
#include <cstdint>

namespace machine {

struct InputEvent {
    enum Kind { Pointer, Key } kind;
    int x, y, buttons;       // Pointer: screen position and button mask
    std::uint16_t key;       // Key: BIOS code
};

void pushPointer(int x, int y, int buttons);
void pushKey(std::uint16_t code);
bool inputEmpty();
const InputEvent* inputFront();
void inputPop();
void inputClear();
// Takes the first key wherever it stands, leaving pointer events before it
// in place: a program that waits for a key does not serve the mouse.
bool takeKey(std::uint16_t& code);
// Whether the key code waits in the queue, wherever it stands.
bool keyWaiting(std::uint16_t code);

}  // namespace machine
