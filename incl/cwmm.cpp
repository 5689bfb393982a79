#include "cwmm.h"

#include <string>

#include "bioskbd.h"
#include "bioskeys.h"
#include "drawscope.h"
#include "windowtitle.h"

namespace {

// The all-zero rectangle, which the surface takes for the whole screen.
const CRect<int> wholeScreen(0, 0, 0, 0);

}  // namespace

CWMM::CWMM(CScreen* aDc, CMouse* aMs, void (*aInit)()) : COLW(CRect<int>(0), 32), myInitFunction(aInit) {
    if (!aDc) stopProgram("There is no Video system\n");
    if (!aMs) stopProgram("There is no Mouse system\n");
    myDc = aDc;
    myMouse = aMs;
    // Whether a driver answered is not asked: without one the pointer is
    // simply never seen to move.
    myMouse->init();
    myMouse->show();
}

CWMM::CWMM() {}

// The surface goes first, leaving graphics mode; the windows go last,
// with the list.
CWMM::~CWMM() {
    delete myDc;
    delete myMouse;
}

// The loop -----------------------------------------------------------------

int CWMM::run() {
    connectnextlevel();
    if (myInitFunction) myInitFunction();
    draw();
    myNewFocus();
    running = 1;
    do {
        myMouse->ask();
        if (myMouse->whatnew() || myMouse->move()) onMouse(myMouse->location());
        std::string dropped;
        if (droppedfile(dropped) && myDropFunction) myDropFunction(this, dropped.c_str());
        if (kbhit()) onKbhit(bioskey(0));
    } while (running);
    return 1;
}

void CWMM::close() { running = 0; }

int CWMM::onCommand(int aCommand) { return aCommand == 0 ? running != 0 : 0; }

// Focus and keys -----------------------------------------------------------

void CWMM::myNewFocus() {
    if (myCounter == 0) return;
    for (; myFCounter < myCounter; ++myFCounter) {
        CWindow* w = myWins[myFCounter];
        if (w->enableFocus() && w->status() != StatusClosed) {
            w->getFocus();
            return;
        }
    }
    myFCounter = std::int16_t(myCounter - 1);
}

void CWMM::onKbhit(int aKey) {
    if (myKeyFunction && myKeyFunction(this, aKey)) return;
    if (aKey == KeyF9) close();
    if (myCounter == 0) return;
    if (aKey == KeyF10) nextFocus(0);
    // F9 and F10 too go on to the focused window.
    COLW::onKbhit(aKey);
}

void CWMM::offMouse() {}
void CWMM::getFocus() {}
void CWMM::lostFocus() {}

// Opening, closing, painting -------------------------------------------------

void CWMM::openwindow(CWindow* aWin) {
    viewport();
    const int index = indexOf(aWin);
    if (index < 0) return;
    aWin->status(StatusOpen);
    aWin->draw();
    myGiveFocus(index);
}

// The focus stays where it is: a closed window that held it drops keys
// until something gives the focus again.
void CWMM::closewindow(CWindow* aWin) {
    viewport();
    const int index = indexOf(aWin);
    if (index >= 0) aWin->status(StatusClosed);
    draw();
}

void CWMM::viewport() {
    if (myDc) myDc->viewport(wholeScreen, 1);
}

// Windows paint in list order, later ones over earlier ones; a closed one
// paints nothing.
void CWMM::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->fillback(LightGrey);
    for (int i = 0; i < myCounter; ++i) myWins[i]->draw();
}
