/*
 * Holds pending input in one deque: the push functions append, inputFront and inputPop serve its
 * head, and takeKey can remove from the middle.
 */
#include "input.h"

#include <deque>

namespace machine {

namespace {
std::deque<InputEvent> queue;
}  // namespace

void pushPointer(int x, int y, int buttons) {
    queue.push_back(InputEvent{InputEvent::Pointer, x, y, buttons, 0});
}

void pushKey(std::uint16_t code) { queue.push_back(InputEvent{InputEvent::Key, 0, 0, 0, code}); }

bool inputEmpty() { return queue.empty(); }

// Pushing leaves the pointer valid; popping this event, clearing the queue or an erase by takeKey
// can end it.
const InputEvent* inputFront() { return queue.empty() ? nullptr : &queue.front(); }

void inputPop() {
    if (!queue.empty()) queue.pop_front();
}

void inputClear() { queue.clear(); }

bool takeKey(std::uint16_t& code) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind == InputEvent::Key) {
            code = it->key;
            // Erasing invalidates the iterator, so the search must end here.
            queue.erase(it);
            return true;
        }
    }
    return false;
}

bool keyWaiting(std::uint16_t code) {
    for (const InputEvent& event : queue)
        if (event.kind == InputEvent::Key && event.key == code) return true;
    return false;
}

}  // namespace machine
