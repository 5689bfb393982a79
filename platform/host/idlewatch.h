// Tells a host when the program it serves has nothing to do, so that the
// host may sleep until the user does something. The toolkit polls without
// pause and may wait for a key while pointer events stand in the queue, so
// an empty queue alone does not tell.
#pragma once

#include "input.h"

namespace machine {

class IdleWatch {
public:
    // The host put an event into the input queue.
    void noteInput() { myFresh = true; }
    bool fresh() const { return myFresh; }
    // Whether the program did nothing since the last call: nothing came in,
    // it took nothing from the queue, and it did not move the pointer on
    // towards the event at the front. Between two calls the program only
    // takes events, so the same front means it took none.
    bool programIdle();

private:
    bool myFresh = true;
    const InputEvent* myFront = nullptr;
    int myX = -1, myY = -1;
};

}  // namespace machine
