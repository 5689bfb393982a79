#include "cstdolw.h"

#include <new>

#include "closebut.h"
#include "drawscope.h"

CSTDOLW::CSTDOLW(CRect<int> aLoc, const char* aCap, void (*aCloseP)(CSTDOLW*), int aStat)
    : COLW(aLoc, 32) {
    myStatus = std::int16_t(aStat);
    const int width = aLoc.width();
    // A failed allocation reaches add as null, which ends the program.
    myLabel = static_cast<CLabel*>(add(new (std::nothrow) CLabel(
        CRect<int>(3, 3, width - 6, 15), aCap ? aCap : "WINDOW", DarkGrey, White, 0, 1, nullptr)));
    add(new (std::nothrow) CCloseButton(CRect<int>(width - 15, 6, 9, 9), CSTDOLW_BUTTON_CLOSE));
    myCloseP = aCloseP;
}

CSTDOLW::~CSTDOLW() {}

void CSTDOLW::getFocus() { showActive(Blue, true); }
void CSTDOLW::lostFocus() { showActive(DarkGrey, false); }

// A window opened before the loop has connected the tree has no mouse yet;
// its bar still takes the colour for the first painting.
void CSTDOLW::showActive(int aBarColor, bool aActive) {
    DrawScope scope(*this, DrawScope::ParentArea);
    myLabel->color(aBarColor);
    myWins[1]->draw();  // the bar was painted over it
    CWindow* focused = myWins[myFCounter];
    if (aActive)
        focused->getFocus();
    else
        focused->lostFocus();
}

// The callback runs after the manager has repainted the screen without
// the window.
void CSTDOLW::close() {
    if (!myPar) return;
    myPar->closewindow(this);
    if (myCloseP) myCloseP(this);
}

void CSTDOLW::open() {
    if (myPar) myPar->openwindow(this);
}

void CSTDOLW::caption(const char* aCap) { myLabel->caption(aCap); }

void CSTDOLW_BUTTON_CLOSE(CButton* b) { b->parent()->close(); }
