#include "cbutton.h"

#include <cstring>

void copyCaption(unsigned char* buffer, const char* caption) {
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
    myMouse->hide();
    viewport();
    myDc->rect3d(myLoc, myStatus, -1);
    outtext();
    myMouse->show();
}

void CButton::outtext() {
    if (!myDc) return;
    viewport();
    myDc->addviewport(myLoc);
    myDc->textstyle(0, 1);
    const char* text = caption();
    const CPoint<int> at(5, 7);
    switch (myStatus) {
    case 0: myDc->text(at, text, 7, -1); break;
    case 1:
    case 2: myDc->text(at, text, 0, -1); break;
    case 3: myDc->text(at, text, 8, 15); break;
    default: break;
    }
}

void CButton::focusMark(int colour) {
    myMouse->hide();
    viewport();
    myDc->rect(myLoc.grow(1), -1, colour);
    myMouse->show();
}

void CButton::getFocus() {
    if (!myDc) return;
    focusMark(0);
    if (myGetFocusP) myGetFocusP(this);
}

void CButton::lostFocus() {
    if (!myDc) return;
    focusMark(7);
    if (myLostFocusP) myLostFocusP(this);
}

void CButton::onMouse(CPoint<int> aLoc) {
    // A press or release that comes with a movement is not the button's.
    if (myMouse->move()) return;
    if (myStatus == 0) return;
    click(1, aLoc);
    if (myMsP) myMsP(aLoc, this);
}

void CButton::offMouse() {
    if (myStatus == 0) return;
    click(0, CPoint<int>(0));
}

void CButton::click(int aStat, CPoint<int>) {
    if (aStat == 0) {
        if (myStatus != 1) status(1);
        myClickStat = 0;
    }
    if (myMouse->whatOn() == 1 && myClickStat == 0) {
        status(2);
        myClickStat = 1;
    }
    if (myMouse->whatOff() == 1 && myClickStat == 1) {
        status(1);
        myClickStat = 0;
        if (myMsClickP) myMsClickP(this);
    }
}

void CButton::onKbhit(int aKey) {
    if (myKbP) myKbP(aKey, this);
    if (aKey == 0x1C0D && myMsClickP) myMsClickP(this);
}

void CButton::caption(const char* aCap) {
    copyCaption(myCaption, aCap);
    draw();
}

char* CButton::caption() { return reinterpret_cast<char*>(myCaption); }
void CButton::getFocusP(void (*p)(CButton*)) { myGetFocusP = p; }
void CButton::lostFocusP(void (*p)(CButton*)) { myLostFocusP = p; }
void CButton::OnMouseP(void (*p)(CPoint<int>, CButton*)) { myMsP = p; }
