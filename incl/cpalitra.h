// The colour palette: a strip of equal swatches, swatch i showing colour i.
// A left click on a swatch makes its colour the current one, draws it
// pressed in and tells the program through the change callback.
#pragma once
#include "cbutton.h"

class CPalitra : public CButton {
public:
    int myColNum = 16;
    int myColor = Black;
    int myColW = 1;
    void (*myChCol)(CPalitra*) = nullptr;

    CPalitra(CRect<int> aLoc, int aNumCol, void (*aP)(CPalitra*));
    CPalitra();
    ~CPalitra() override;

    void draw() override;
    void click(int aStat, CPoint<int> aLoc) override;

    virtual void newcolor(int aNum);
    virtual int getcolor();

private:
    // Swatch aNum of a strip whose top-left corner is at aCorner.
    CRect<int> swatch(int aNum, CPoint<int> aCorner) const;
};
