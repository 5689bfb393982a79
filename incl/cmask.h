// The pixel mask: a grid of cells, each shown as a filled rectangle, with a
// preview beside it at one pixel per cell. The left button paints cells in
// the current colour, the right one empties them (NoColour), and dragging
// with a button held paints or empties every cell the pointer passes. The
// cells are kept row-major, top row first: the layout of the car file.
// The mouse callback (OnMouseP) hears of every pointer event the mask has
// handled, moves too, so that a program can follow the drawing as it
// changes.
#pragma once
#include "cbutton.h"

class CMask : public CButton {
public:
    CPoint<int> myPrevLoc;
    int* myColors = nullptr;
    int myColor = Black;
    int myHor = 1;
    int myVer = 1;
    int myColW = 1;
    int myColH = 1;

    CMask(CRect<int> aLoc, CPoint<int> aP, int aHor, int aVer);
    CMask();
    ~CMask() override;

    void onMouse(CPoint<int> aLoc) override;
    void offMouse() override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void click(int aStat, CPoint<int> aLoc) override;

    virtual void move(CPoint<int> aLoc);
    virtual void newcolor(int aI, int aJ, int aBut);
    virtual void drawpreview();
    virtual int* getarrey();
    virtual void setarrey(int* aMass);
    virtual void setcolor(int aColor);

private:
    // The cell array, every cell empty.
    void allocate();
    // Paints or empties the cell under aLoc (parent coordinates) as aBut says.
    void changeAt(CPoint<int> aLoc, int aBut);
    // An empty cell is light grey with a black outline; any other value
    // fills the cell with its colour.
    void drawCell(CRect<int> aCell, int aValue);
    // The outline two pixels outside the mask, in aColour.
    void ring(int aColour);
};
