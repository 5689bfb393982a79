#include "colw.h"

#include <cstdio>
#include <cstdlib>

#include "drawscope.h"
#include "mousedrv.h"

void stopProgram(const char* aMessage) {
    std::fputs(aMessage, stdout);
    std::fflush(stdout);
    std::abort();
}

COLW::COLW(CRect<int> aLoc, int aNum)
    : myWins(new CWindow*[aNum]()), myNumOfWin(std::int16_t(aNum)) {
    myLoc = aLoc;
}

COLW::COLW() {}

COLW::~COLW() {
    for (int i = 0; i < myCounter; ++i) delete myWins[i];
    delete[] myWins;
}

// Entries ---------------------------------------------------------------

CWindow* COLW::add(CWindow* aWin) {
    // Callers hand a freshly made window straight in, so a failed
    // allocation arrives here as null.
    if (!aWin) stopProgram("Not enough memory or trying to add NULL\n");
    if (myCounter >= myNumOfWin) return nullptr;
    myWins[myCounter++] = aWin;
    return aWin;
}

int COLW::indexOf(const CWindow* aWin) const {
    for (int i = 0; i < myCounter; ++i)
        if (myWins[i] == aWin) return i;
    return -1;
}

void COLW::remove(CWindow* aWin) {
    const int index = indexOf(aWin);
    if (index < 0) return;
    aWin->status(StatusClosed);
    if (index == myFCounter) {
        aWin->lostFocus();
        // Closed now, the entry is the search's last candidate and is told
        // nothing more; the first entry after it that qualifies takes over.
        nextFocus(0);
    }
    for (int i = index; i + 1 < myCounter; ++i) myWins[i] = myWins[i + 1];
    --myCounter;
    // The window is the caller's again and may be deleted: the list must
    // not tell it offMouse later.
    if (myPFW == aWin) myPFW = nullptr;
    // The index follows the focused entry down; where nobody took the focus
    // over, it names the entry that moved into the place, or the first.
    if (myFCounter > index) --myFCounter;
    if (myFCounter >= myCounter) myFCounter = 0;
}

void COLW::connectnextlevel() {
    for (int i = 0; i < myCounter; ++i) {
        CWindow* w = myWins[i];
        w->dc(myDc);
        w->parent(this);
        w->mouse(myMouse);
        w->connectnextlevel();
    }
}

// Pointer ---------------------------------------------------------------

void COLW::onMouse(CPoint<int> aLoc) {
    CWindow* aP = myPFW;
    aLoc.x -= myLoc.x();
    aLoc.y -= myLoc.y();
    for (int i = 0; i < myCounter; ++i) {
        CWindow* w = myWins[i];
        if (!w->contain(aLoc) || w->status() == StatusClosed) continue;
        if (myMouse->whatOn() == MouseLeftButton) myGiveFocus(i);
        w->onMouse(aLoc);
        if (w == myPFW)
            aP = nullptr;
        else
            myPFW = w;
    }
    if (aP) {
        myPFW = nullptr;
        aP->offMouse();
    }
}

void COLW::offMouse() { onMouse(CPoint<int>(myLoc.x2() + 1, myLoc.y2() + 1)); }

// Keys and focus ----------------------------------------------------------

void COLW::onKbhit(int aKey) {
    if (myCounter == 0) return;
    CWindow* w = myWins[myFCounter];
    if (w->status() != StatusClosed && w->enableFocus()) w->onKbhit(aKey);
}

void COLW::myGiveFocus(int aNum) {
    CWindow* w = myWins[aNum];
    if (!w->enableFocus() || aNum == myFCounter) return;
    CWindow* old = myWins[myFCounter];
    if (old->status() != StatusClosed) old->lostFocus();
    myFCounter = std::int16_t(aNum);
    w->getFocus();
}

void COLW::nextFocus(int aNum) {
    if (myCounter == 0) return;
    const int candidate = ((myFCounter + aNum + 1) % myCounter + myCounter) % myCounter;
    CWindow* w = myWins[candidate];
    if (w->status() != StatusClosed && w->enableFocus()) {
        myTmpFCount = 0;
        myGiveFocus(candidate);
        return;
    }
    ++myTmpFCount;
    if (myTmpFCount < myCounter)
        nextFocus(myTmpFCount);
    else
        myTmpFCount = 0;
}

void COLW::getFocus() {}
void COLW::lostFocus() {}

// Drawing ---------------------------------------------------------------

void COLW::viewport() {
    if (!myDc) return;
    if (myPar) myPar->viewport();
    myDc->addviewport(myLoc);
}

void COLW::draw() {
    if (!myDc) return;
    // The frame lies in the parent's area; the entries narrow it to ours.
    DrawScope scope(*this, DrawScope::ParentArea);
    myDc->rect3d(myLoc, myStatus, NoColour);
    if (myStatus != StatusClosed) {
        for (int i = 0; i < myCounter; ++i) myWins[i]->draw();
        // The focus look goes over the fresh paint.
        if (myCounter > 0) myWins[myFCounter]->getFocus();
    }
}

// Status and commands -----------------------------------------------------

int COLW::status() { return myStatus; }

// A list only stores its status: whoever closes it repaints the screen.
void COLW::status(int aStat) { myStatus = std::int16_t(aStat); }

int COLW::onCommand(int aCommand) { return aCommand; }
