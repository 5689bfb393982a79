// The drawing surface every window paints through: colours, text at a fixed
// pitch, points, lines, rectangles, 3-D frames and a viewport that narrows
// step by step. Coordinates of drawing operations are relative to the
// current viewport; NoColour as a colour means none.
#pragma once
#include "colours.h"
#include "crect.h"

class CScreen {
public:
    int myFrontcolor = White;
    int myBackcolor = LightGrey;
    int myFillstyle = 1;
    int myFont = 0;
    int myFontSize = 1;
    CRect<int> mySavedVP;

    virtual ~CScreen() {}
    virtual int frontcolor() = 0;
    virtual int backcolor() = 0;
    virtual void frontcolor(int aColor) = 0;
    virtual void backcolor(int aColor) = 0;
    virtual int font() = 0;
    virtual int fontsize() = 0;
    virtual void font(int aFont) = 0;
    virtual void fontsize(int aSize) = 0;
    virtual int widthoftext(const char* aStr) = 0;
    virtual int heightoftext(const char* aStr) = 0;
    virtual void point(CPoint<int> aLoc, int aFrontcolor) = 0;
    virtual void Line(CRect<int> aLoc, int aFrontcolor) = 0;
    virtual void rect(CRect<int> aLoc, int aBackcolor, int aFrontcolor) = 0;
    virtual void text(CPoint<int> aLoc, const char* aText, int aFrontcolor, int aBackcolor) = 0;
    virtual void rect3d(CRect<int> aLoc, int status, int aColor) = 0;
    virtual void fillstyle(int aPattern, int aColor) = 0;
    virtual void fillback(int aBackcolor) = 0;
    virtual void textstyle(int aFont, int aSize) = 0;
    virtual int maxx() = 0;
    virtual int maxy() = 0;
    virtual int maxz() = 0;
    virtual void viewport(CRect<int> aLoc, int aClip) = 0;
    virtual void saveviewport() = 0;
    virtual void loadviewport() = 0;
    virtual void addviewport(CRect<int> aLoc) = 0;
    virtual CRect<int> getviewport() = 0;
    virtual void clip(int aClip) = 0;
};
