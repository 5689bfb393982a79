#include "cmask.h"

#include <new>

#include "cassert.h"

namespace {

// The column or row under a pixel offset; -1 left of or above the grid, and
// for cells of no size, so that the caller's range check rejects it.
int cellIndex(int aOffset, int aCellSize) {
    if (aCellSize <= 0 || aOffset < 0) return -1;
    return aOffset / aCellSize;
}

}  // namespace

CMask::CMask(CRect<int> aLoc, CPoint<int> aP, int aHor, int aVer)
    : CButton(aLoc, "", nullptr, nullptr),
      myPrevLoc(aP),
      myHor(aHor),
      myVer(aVer),
      myColW(aLoc.width() / aHor),
      myColH(aLoc.height() / aVer) {
    allocate();
}

CMask::CMask() { allocate(); }

CMask::~CMask() { delete[] myColors; }

void CMask::allocate() {
    myColors = new (std::nothrow) int[myHor * myVer];
    STD_ASSERT(myColors, "INCL\\CMASK");
    for (int k = 0; k < myHor * myVer; ++k) myColors[k] = -1;
}

void CMask::drawCell(CRect<int> aCell, int aValue) {
    if (aValue == -1)
        myDc->rect(aCell, 7, 0);
    else
        myDc->rect(aCell, aValue, -1);
}

void CMask::draw() {
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->rect3d(myLoc, 2, -1);
    for (int j = 0; j < myVer; ++j)
        for (int i = 0; i < myHor; ++i)
            drawCell(CRect<int>(myLoc.x() + myColW * i, myLoc.y() + myColH * j, myColW, myColH),
                     myColors[j * myHor + i]);
    drawpreview();
    myMouse->show();
}

void CMask::drawpreview() {
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->rect3d(CRect<int>(myPrevLoc.x, myPrevLoc.y, myHor, myVer), 2, -1);
    for (int k = 0; k < myHor * myVer; ++k)
        if (myColors[k] != -1)
            myDc->point(CPoint<int>(myPrevLoc.x + k % myHor, myPrevLoc.y + k / myHor), myColors[k]);
    myMouse->show();
}

void CMask::onMouse(CPoint<int> aLoc) {
    if (!myMouse->move() && myStatus != 0)
        click(1, aLoc);
    else
        move(aLoc);
}

void CMask::offMouse() {}

void CMask::click(int, CPoint<int> aLoc) {
    const int released = myMouse->whatOff();
    if (released == 1 || released == 2) changeAt(aLoc, released);
    myClickStat = 0;
}

void CMask::move(CPoint<int> aLoc) {
    if (myMouse->buttons() != 0) changeAt(aLoc, myMouse->buttons());
}

void CMask::changeAt(CPoint<int> aLoc, int aBut) {
    newcolor(cellIndex(aLoc.x - myLoc.x(), myColW), cellIndex(aLoc.y - myLoc.y(), myColH), aBut);
}

void CMask::newcolor(int aI, int aJ, int aBut) {
    // The right and bottom edge lines of the mask give column myHor and row
    // myVer: no cell, and nothing to do.
    if (aI < 0 || aI >= myHor || aJ < 0 || aJ >= myVer) return;
    int& cell = myColors[aJ * myHor + aI];
    if (aBut == 1) cell = myColor;
    if (aBut == 2) cell = -1;
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->addviewport(myLoc);
    if (aBut == 1 || aBut == 2) drawCell(CRect<int>(myColW * aI, myColH * aJ, myColW, myColH), cell);
    drawpreview();
    myMouse->show();
}

int* CMask::getarrey() { return myColors; }

void CMask::setarrey(int* aMass) {
    for (int k = 0; k < myHor * myVer; ++k) myColors[k] = aMass ? aMass[k] : -1;
    draw();
}

void CMask::setcolor(int aColor) { myColor = aColor; }

void CMask::ring(int aColour) {
    if (!myDc) return;
    myMouse->hide();
    viewport();
    myDc->rect(myLoc.grow(2), -1, aColour);
    myMouse->show();
}

void CMask::getFocus() { ring(0); }
void CMask::lostFocus() { ring(7); }
