/*
 * Paints a small framed "x" in place of a caption and leaves all click handling to CButton.
 */
#include "closebut.h"

#include "drawscope.h"

CCloseButton::CCloseButton(CRect<int> aLoc, void (*aMsClickP)(CButton*))
    : CButton(aLoc, "", aMsClickP, nullptr) {
    myEnableFocus = 0;
}

CCloseButton::~CCloseButton() {}

void CCloseButton::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->rect3d(myLoc, myStatus, NoColour);
    if (myStatus != StatusClosed) {
        myDc->textstyle(0, 1);
        // No viewport of its own is set here, so the spot counts from the parent's corner, as
        // myLoc does.
        myDc->text(CPoint<int>(myLoc.x() + 1, myLoc.y() + 1), "x", Black, NoColour);
    }
}

void CCloseButton::getFocus() {}
void CCloseButton::lostFocus() {}
