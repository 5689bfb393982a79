/*
 * Edits a grid of coloured cells with the mouse and shows it a second time as a preview with one
 * pixel per cell. Both pictures come from myColors, which holds the rows one after another, cell
 * (i, j) at j * myHor + i. Clicks and drags meet in changeAt, which turns a position into a cell
 * for newcolor to change and repaint. The mask owns the array and frees it in its destructor.
 */
#include "cmask.h"

#include <new>

#include "cassert.h"
#include "drawscope.h"
#include "mousedrv.h"

namespace {

// The column or row under a pixel offset; -1 left of or above the grid, and
// for cells of no size, so that the caller's range check rejects it.
int cellIndex(int aOffset, int aCellSize) {
    // Negative offsets need their own test, because division rounds toward zero: -3 / 10 is 0 and
    // would hit the first column.
    if (aCellSize <= 0 || aOffset < 0) return -1;
    return aOffset / aCellSize;
}

}  // namespace

// aHor and aVer must not be 0, as the cell size is divided by them. The division drops the
// remainder: 100 pixels for 32 columns give cells 3 wide, and the last 4 pixels belong to no
// column.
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
    // The nothrow form answers null when memory runs out, so that the assertion below can report
    // it.
    myColors = new (std::nothrow) int[myHor * myVer];
    STD_ASSERT(myColors, "INCL\\CMASK");
    for (int k = 0; k < myHor * myVer; ++k) myColors[k] = NoColour;
}

// An empty cell gets a black outline, which makes the grid; a coloured one fills its box without
// any. The box counts from the current origin: the parent's corner in draw, the mask's own in
// newcolor.
void CMask::drawCell(CRect<int> aCell, int aValue) {
    if (aValue == NoColour)
        myDc->rect(aCell, LightGrey, Black);
    else
        myDc->rect(aCell, aValue, NoColour);
}

void CMask::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->rect3d(myLoc, StatusPressed, NoColour);
    for (int j = 0; j < myVer; ++j)
        for (int i = 0; i < myHor; ++i)
            drawCell(CRect<int>(myLoc.x() + myColW * i, myLoc.y() + myColH * j, myColW, myColH),
                     myColors[j * myHor + i]);
    drawpreview();
}

void CMask::drawpreview() {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->rect3d(CRect<int>(myPrevLoc.x, myPrevLoc.y, myHor, myVer), StatusPressed, NoColour);
    // Cell k lies in column k % myHor and row k / myHor: with 32 columns, cell 70 is column 6 of
    // row 2. Empty cells are skipped because point() takes NoColour as the surface's front colour.
    for (int k = 0; k < myHor * myVer; ++k)
        if (myColors[k] != NoColour)
            myDc->point(CPoint<int>(myPrevLoc.x + k % myHor, myPrevLoc.y + k / myHor), myColors[k]);
}

void CMask::onMouse(CPoint<int> aLoc) {
    if (!myMouse->move() && myStatus != StatusClosed)
        click(1, aLoc);
    else
        move(aLoc);
    if (myMsP) myMsP(aLoc, this);
}

void CMask::offMouse() {}

void CMask::click(int, CPoint<int> aLoc) {
    // Unlike a button, a cell changes when the mouse button is released, not when it is pressed.
    const int released = myMouse->whatOff();
    if (released == MouseLeftButton || released == MouseRightButton) changeAt(aLoc, released);
    myClickStat = 0;
}

void CMask::move(CPoint<int> aLoc) {
    // Dragging with a button held paints the cell under each reported position.
    if (myMouse->buttons() != 0) changeAt(aLoc, myMouse->buttons());
}

void CMask::changeAt(CPoint<int> aLoc, int aBut) {
    newcolor(cellIndex(aLoc.x - myLoc.x(), myColW), cellIndex(aLoc.y - myLoc.y(), myColH), aBut);
}

void CMask::newcolor(int aI, int aJ, int aBut) {
    // The right and bottom edge lines of the mask give column myHor and row
    // myVer: no cell, and nothing to do.
    if (aI < 0 || aI >= myHor || aJ < 0 || aJ >= myVer) return;
    // A reference, so the drawing below uses the value just stored. The left button sets the
    // chosen colour, the right one empties the cell; the change is kept even without a surface.
    int& cell = myColors[aJ * myHor + aI];
    if (aBut == MouseLeftButton) cell = myColor;
    if (aBut == MouseRightButton) cell = NoColour;
    if (!myDc) return;
    DrawScope scope(*this);
    // Moves the origin to the mask's corner, so the cell's box needs no myLoc added. Only this
    // cell and the preview are repainted, not the whole grid.
    myDc->addviewport(myLoc);
    if (aBut == MouseLeftButton || aBut == MouseRightButton)
        drawCell(CRect<int>(myColW * aI, myColH * aJ, myColW, myColH), cell);
    drawpreview();
}

// The live array of myHor * myVer values, still owned by the mask; changes made through it show at
// the next draw.
int* CMask::getarrey() { return myColors; }

// Copies the values, so the caller keeps its array, which must hold myHor * myVer of them. Null
// empties the mask.
void CMask::setarrey(int* aMass) {
    for (int k = 0; k < myHor * myVer; ++k) myColors[k] = aMass ? aMass[k] : NoColour;
    draw();
}

void CMask::setcolor(int aColor) { myColor = aColor; }

// Lies two pixels outside the mask, where a button's mark is one pixel out; LightGrey paints it
// over again.
void CMask::ring(int aColour) {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->rect(myLoc.grow(2), NoColour, aColour);
}

void CMask::getFocus() { ring(Black); }
void CMask::lostFocus() { ring(LightGrey); }
