#include "cpalitra.h"

CPalitra::CPalitra(CRect<int> aLoc, int aNumCol, void (*aP)(CPalitra*))
    : CButton(aLoc, "", nullptr, nullptr),
      myColNum(aNumCol),
      myColW(aLoc.width() / aNumCol),
      myChCol(aP) {}

CPalitra::CPalitra() {}

CPalitra::~CPalitra() {}

CRect<int> CPalitra::swatch(int aNum, CPoint<int> aCorner) const {
    return CRect<int>(aCorner.x + myColW * aNum + 1, aCorner.y + 1, myColW - 2, myLoc.height() - 2);
}

void CPalitra::draw() {
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->rect3d(myLoc, 2, -1);
    for (int i = 0; i < myColNum; ++i) myDc->rect3d(swatch(i, myLoc.origin), 1, i);
    myMouse->show();
}

void CPalitra::click(int aStat, CPoint<int> aLoc) {
    if (aStat == 0) myClickStat = 0;
    if (myMouse->whatOn() == 1 && myClickStat == 0) myClickStat = 1;
    if (myMouse->whatOff() == 1 && myClickStat == 1) {
        myClickStat = 0;
        // The strip's right edge line, and whatever lies past the last
        // swatch of a strip that is not a multiple of its count wide, name
        // no colour.
        if (myColW <= 0) return;
        const int number = (aLoc.x - myLoc.x()) / myColW;
        if (number >= 0 && number < myColNum) newcolor(number);
    }
}

void CPalitra::newcolor(int aNum) {
    const int old = myColor;
    myColor = aNum;
    if (myDc) {
        myMouse->hide();
        // From the parent's area, not from whatever the last drawing left.
        viewport();
        myDc->addviewport(myLoc);
        const CPoint<int> corner(0, 0);
        myDc->rect3d(swatch(old, corner), 1, old);
        myDc->rect3d(swatch(aNum, corner), 2, aNum);
        myMouse->show();
    }
    if (myChCol) myChCol(this);
}

int CPalitra::getcolor() { return myColor; }
