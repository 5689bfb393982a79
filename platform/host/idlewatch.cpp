/*
 * Each poll is compared with the one before and then replaces it; the first answers false, as
 * myFresh starts true.
 */
#include "idlewatch.h"

#include "pointer.h"

namespace machine {

bool IdleWatch::programIdle() {
    const InputEvent* front = inputFront();
    const PointerView p = pointerView();
    const bool idle = !myFresh && (!front || (front == myFront && p.x == myX && p.y == myY));
    myFresh = false;
    myFront = front;
    myX = p.x;
    myY = p.y;
    return idle;
}

}  // namespace machine
