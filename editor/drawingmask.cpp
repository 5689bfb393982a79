/*
 * Sends a chosen cell to the tool in use: Pen paints through CMask, Fill replaces the whole grid
 * through setarrey, and Pick reports the cell's colour and returns to Pen.
 */
#include "drawingmask.h"

#include "cargrid.h"
#include "mousedrv.h"

DrawingMask::DrawingMask(CRect<int> aLoc, CPoint<int> aPreview, void (*aPicked)(int))
    : CMask(aLoc, aPreview, CAR_SIDE, CAR_SIDE), myPicked(aPicked) {}

void DrawingMask::move(CPoint<int> aLoc) {
    if (myTool == Tool::Pen) CMask::move(aLoc);
}

void DrawingMask::newcolor(int aI, int aJ, int aBut) {
    if (aI < 0 || aI >= myHor || aJ < 0 || aJ >= myVer) return;
    switch (myTool) {
    case Tool::Pen:
        CMask::newcolor(aI, aJ, aBut);
        if (myMirror && mirrorColumn(aI) != aI) CMask::newcolor(mirrorColumn(aI), aJ, aBut);
        break;
    case Tool::Fill: fill(aI, aJ, aBut); break;
    case Tool::Pick: pick(aI, aJ); break;
    }
}

void DrawingMask::fill(int aI, int aJ, int aBut) {
    if (aBut != MouseLeftButton && aBut != MouseRightButton) return;
    CarCells cells = filled(myColors, aI, aJ, aBut == MouseLeftButton ? myColor : NoColour);
    // Every changed cell holds the one fill value, so a mirrored cell met later in the loop just
    // writes it back: k = 31 (column 1) sets 43 (column 13).
    if (myMirror)
        for (int k = 0; k < CAR_CELLS; ++k)
            if (cells[k] != myColors[k]) cells[k - k % CAR_SIDE + mirrorColumn(k % CAR_SIDE)] = cells[k];
    setarrey(cells.data());
}

void DrawingMask::pick(int aI, int aJ) {
    const int colour = myColors[aJ * myHor + aI];
    // An empty cell ends the pick too, without a call to myPicked.
    myTool = Tool::Pen;
    if (colour != NoColour && myPicked) myPicked(colour);
}
