// The label: a rectangle with an optional coloured face and a one-line
// caption. It never takes the focus and ignores keys; pointer events over it
// go to an optional callback. The standard window's caption bar is one.
#pragma once
#include <cstdint>

#include "cwindow.h"

class CLabel : public CWindow {
public:
    char myCaption[32];
    // The label's own surface; the one it inherits is never set.
    CScreen* myDc = nullptr;
    std::int16_t myColor = LightGrey;  // NoColour: no face
    std::int16_t myFont = 0;
    std::int16_t myFontSize = 1;
    std::int16_t myFontColor = Black;
    void (*myMsP)(CPoint<int>, CLabel*) = nullptr;

    CLabel(CRect<int> aLoc, const char* aCaption, int aColor, int aFontColor, int aFont,
           int aFontSize, void (*aMsP)(CPoint<int>, CLabel*));
    CLabel();
    ~CLabel() override;

    void onMouse(CPoint<int> aLoc) override;
    void offMouse() override;
    void onKbhit(int aKey) override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void viewport() override;
    void dc(CScreen* aDc) override;
    using CWindow::status;
    void status(int aStat) override;

    virtual void outtext();
    virtual void firstdraw();
    virtual void caption(const char* aCap);
    virtual char* caption();
    virtual void color(int aColor);
    virtual int color();
    virtual void fontcolor(int aColor);
    virtual int fontcolor();
    // The font operations act on the surface, not on myFont and
    // myFontSize; without a surface they do nothing and answer 0.
    virtual void font(int aFont);
    virtual int font();
    virtual void fontsize(int aSize);
    virtual int fontsize();
};
