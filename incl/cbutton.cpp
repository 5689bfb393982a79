/*
 * Paints a framed caption and turns mouse events into one callback per completed left click.
 * onMouse and offMouse feed click, which remembers in myClickStat whether a press is waiting for
 * its release and shows that through the status. Positions are in the parent's coordinates, and
 * only the caption is drawn in a viewport of the button's own. Without a surface in myDc, drawing
 * and focus changes do nothing.
 */
#include "cbutton.h"

#include <cstring>

#include "bioskeys.h"
#include "drawscope.h"
#include "mousedrv.h"

void copyCaption(unsigned char* buffer, const char* caption) {
    // strncpy adds no zero when the caption fills all 31 places, so the buffer is cleared first: a
    // caption of 40 characters fills bytes 0 to 30, and byte 31 stays 0.
    std::memset(buffer, 0, 32);
    std::strncpy(reinterpret_cast<char*>(buffer), caption, 31);
}

CButton::CButton(CRect<int> aLoc, const char* aCaption, void (*aMsClickP)(CButton*),
                 void (*aKbP)(int, CButton*))
    : myKbP(aKbP), myMsClickP(aMsClickP) {
    myLoc = aLoc;
    copyCaption(myCaption, aCaption);
}

CButton::CButton() { copyCaption(myCaption, "Button"); }

CButton::~CButton() {}

void CButton::viewport() {
    if (myPar) myPar->viewport();
}

void CButton::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    // The frame must come before the caption: myLoc counts from the parent's corner, and outtext
    // moves the origin to the button.
    myDc->rect3d(myLoc, myStatus, NoColour);
    outtext();
}

void CButton::outtext() {
    if (!myDc) return;
    viewport();
    // From here the origin is the button's corner, so the caption sits at (5, 7) within it and is
    // cut at its edges.
    myDc->addviewport(myLoc);
    myDc->textstyle(0, 1);
    const char* text = caption();
    const CPoint<int> at(5, 7);
    switch (myStatus) {
    case StatusClosed: myDc->text(at, text, LightGrey, NoColour); break;
    case StatusOpen:
    case StatusPressed: myDc->text(at, text, Black, NoColour); break;
    case StatusEngraved: myDc->text(at, text, DarkGrey, White); break;
    default: break;
    }
}

// Uses myDc unchecked; getFocus and lostFocus test it first. Losing the focus does not restore the
// pixels but paints the same outline in LightGrey.
void CButton::focusMark(int colour) {
    DrawScope scope(*this);
    myDc->rect(myLoc.grow(1), NoColour, colour);
}

void CButton::getFocus() {
    if (!myDc) return;
    focusMark(Black);
    if (myGetFocusP) myGetFocusP(this);
}

void CButton::lostFocus() {
    if (!myDc) return;
    focusMark(LightGrey);
    if (myLostFocusP) myLostFocusP(this);
}

void CButton::onMouse(CPoint<int> aLoc) {
    // A press or release that comes with a movement is not the button's.
    if (myMouse->move()) return;
    if (myStatus == StatusClosed) return;
    click(1, aLoc);
    if (myMsP) myMsP(aLoc, this);
}

void CButton::offMouse() {
    if (myStatus == StatusClosed) return;
    click(0, CPoint<int>(0));
}

// A press sets myClickStat to 1, and only a release that finds it at 1 counts as a click. Leaving
// the button (aStat 0) sets it back to 0, so letting go after dragging away and back calls
// nothing.
void CButton::click(int aStat, CPoint<int>) {
    if (aStat == 0) {
        if (myStatus != StatusOpen) status(StatusOpen);
        myClickStat = 0;
    }
    if (myMouse->whatOn() == MouseLeftButton && myClickStat == 0) {
        status(StatusPressed);
        myClickStat = 1;
    }
    if (myMouse->whatOff() == MouseLeftButton && myClickStat == 1) {
        status(StatusOpen);
        myClickStat = 0;
        // Called last, when the button is open and ready again, because the callback may run for
        // long, as the launcher's does while a program runs.
        if (myMsClickP) myMsClickP(this);
    }
}

// The key callback sees each key first, Enter included; Enter then counts as a click without the
// pressed look.
void CButton::onKbhit(int aKey) {
    if (myKbP) myKbP(aKey, this);
    if (aKey == KeyEnter && myMsClickP) myMsClickP(this);
}

void CButton::caption(const char* aCap) {
    copyCaption(myCaption, aCap);
    draw();
}

// Gives out the buffer itself: writing through it changes the caption without a redraw, and there
// is room for 31 characters.
char* CButton::caption() { return reinterpret_cast<char*>(myCaption); }
void CButton::getFocusP(void (*p)(CButton*)) { myGetFocusP = p; }
void CButton::lostFocusP(void (*p)(CButton*)) { myLostFocusP = p; }
void CButton::OnMouseP(void (*p)(CPoint<int>, CButton*)) { myMsP = p; }
