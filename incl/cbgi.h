// The drawing surface on BGI graphics.
#pragma once
#include "cscreen.h"

// Enters graphics mode with the driver files of the folder named by the BGI
// variable (the current folder when it is not set); answers graphresult().
int startBGIgraph(int gDrive, int gMode);
void stopBGIgraph();

class CBGIScreen : public CScreen {
public:
    CRect<int> myVPLoc;
    int myCharWidth = 8;

    // Enters graphics mode, or prints "Can't init graphics" and exits with 1.
    CBGIScreen(int gDrive, int gMode);
    ~CBGIScreen() override;

    int frontcolor() override;
    int backcolor() override;
    void frontcolor(int aColor) override;
    void backcolor(int aColor) override;
    int font() override;
    int fontsize() override;
    void font(int aFont) override;
    void fontsize(int aSize) override;
    int widthoftext(const char* aStr) override;
    int heightoftext(const char* aStr) override;
    void point(CPoint<int> aLoc, int aFrontcolor) override;
    void Line(CRect<int> aLoc, int aFrontcolor) override;
    void rect(CRect<int> aLoc, int aBackcolor, int aFrontcolor) override;
    void text(CPoint<int> aLoc, const char* aText, int aFrontcolor, int aBackcolor) override;
    void rect3d(CRect<int> aLoc, int status, int aColor) override;
    void fillstyle(int aPattern, int aColor) override;
    void fillback(int aBackcolor) override;
    void textstyle(int aFont, int aSize) override;
    int maxx() override;
    int maxy() override;
    int maxz() override;
    void viewport(CRect<int> aLoc, int aClip) override;
    void saveviewport() override;
    void loadviewport() override;
    void addviewport(CRect<int> aLoc) override;
    CRect<int> getviewport() override;
    void clip(int aClip) override;

    void LeftTopRectangle(CRect<int> aLoc, int aColor);
    void RightDownRectangle(CRect<int> aLoc, int aColor);
};
