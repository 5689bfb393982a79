#include "cpalitra.h"

#include "drawscope.h"
#include "mousedrv.h"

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
    DrawScope scope(*this);
    myDc->rect3d(myLoc, StatusPressed, NoColour);
    for (int i = 0; i < myColNum; ++i) myDc->rect3d(swatch(i, myLoc.origin), StatusOpen, i);
}

void CPalitra::click(int aStat, CPoint<int> aLoc) {
    if (aStat == 0) myClickStat = 0;
    if (myMouse->whatOn() == MouseLeftButton && myClickStat == 0) myClickStat = 1;
    if (myMouse->whatOff() == MouseLeftButton && myClickStat == 1) {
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
        // From the parent's area, not from whatever the last drawing left.
        DrawScope scope(*this);
        myDc->addviewport(myLoc);
        const CPoint<int> corner(0, 0);
        myDc->rect3d(swatch(old, corner), StatusOpen, old);
        myDc->rect3d(swatch(aNum, corner), StatusPressed, aNum);
    }
    if (myChCol) myChCol(this);
}

int CPalitra::getcolor() { return myColor; }
