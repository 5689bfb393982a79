#include "closebut.h"

CCloseButton::CCloseButton(CRect<int> aLoc, void (*aMsClickP)(CButton*))
    : CButton(aLoc, "", aMsClickP, nullptr) {
    myEnableFocus = 0;
}

CCloseButton::~CCloseButton() {}

void CCloseButton::draw() {
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->rect3d(myLoc, myStatus, -1);
    if (myStatus != 0) {
        myDc->textstyle(0, 1);
        myDc->text(CPoint<int>(myLoc.x() + 1, myLoc.y() + 1), "x", 0, -1);
    }
    myMouse->show();
}

void CCloseButton::getFocus() {}
void CCloseButton::lostFocus() {}
