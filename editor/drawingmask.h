// The editor's pixel mask, with the tools of a pixel editor over the plain
// pen: a fill, a colour picker, and a mirror that paints each cell's
// left-right twin too. The pen is the mask as it always was; the other
// tools act on a click's release, never on a drag.
#pragma once
#include "cmask.h"

class DrawingMask : public CMask {
public:
    enum class Tool { Pen, Fill, Pick };

    // A mask of a car's cells, with its preview at aPreview. aPicked is
    // told the colour a pick took.
    DrawingMask(CRect<int> aLoc, CPoint<int> aPreview, void (*aPicked)(int aColour));

    void move(CPoint<int> aLoc) override;
    void newcolor(int aI, int aJ, int aBut) override;

    Tool tool() const { return myTool; }
    void tool(Tool aTool) { myTool = aTool; }
    bool mirror() const { return myMirror; }
    void mirror(bool aOn) { myMirror = aOn; }

private:
    // The fill from the cell aI, aJ, with the colour for aBut; with the
    // mirror on, each filled cell's twin takes it too.
    void fill(int aI, int aJ, int aBut);
    // A pick takes the colour of a cell that has one, then the pen is back.
    void pick(int aI, int aJ);

    Tool myTool = Tool::Pen;
    bool myMirror = false;
    void (*myPicked)(int) = nullptr;
};
