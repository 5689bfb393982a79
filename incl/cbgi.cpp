/*
 * Draws through BGI calls, which work only between the constructor, where graphics mode starts,
 * and the destructor, where it ends. Colours, fill pattern and font are kept in members, and
 * several drawing methods fall back on them when they are passed NoColour. Coordinates count from
 * the current viewport: viewport() sets one and remembers it in myVPLoc, and addviewport() then
 * nests a smaller one inside it. The font setters also measure myCharWidth, because text() places
 * its characters by it.
 */
#include "cbgi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colours.h"
#include "cstatus.h"
#include "graphics.h"

// A gDrive of 0 is BGI's DETECT, which has initgraph choose the driver and mode itself. It writes
// its choice into these by-value parameters, so the caller does not see it.
int startBGIgraph(int gDrive, int gMode) {
    const char* path = std::getenv("BGI");
    initgraph(&gDrive, &gMode, path ? path : "");
    return graphresult();
}

void stopBGIgraph() { closegraph(); }

CBGIScreen::CBGIScreen(int gDrive, int gMode) {
    myFrontcolor = White;
    myBackcolor = LightGrey;
    myFillstyle = SOLID_FILL;
    if (startBGIgraph(gDrive, gMode) != 0) {
        std::printf("Can't init graphics");
        std::exit(1);
    }
    // Measured only now, since textwidth needs graphics mode to be running.
    myCharWidth = textwidth("A");
}

CBGIScreen::~CBGIScreen() { stopBGIgraph(); }

int CBGIScreen::frontcolor() { return myFrontcolor; }
int CBGIScreen::backcolor() { return myBackcolor; }
void CBGIScreen::frontcolor(int aColor) { myFrontcolor = aColor; }
void CBGIScreen::backcolor(int aColor) { myBackcolor = aColor; }
int CBGIScreen::font() { return myFont; }
int CBGIScreen::fontsize() { return myFontSize; }

void CBGIScreen::font(int aFont) {
    myFont = aFont;
    settextstyle(myFont, HORIZ_DIR, myFontSize);
    myCharWidth = textwidth("\xA4");
}

void CBGIScreen::fontsize(int aSize) {
    myFontSize = aSize;
    settextstyle(myFont, HORIZ_DIR, myFontSize);
    myCharWidth = textwidth("A");
}

void CBGIScreen::textstyle(int aFont, int aSize) {
    myFont = aFont;
    myFontSize = aSize;
    // The style has to be in force before the measuring, or myCharWidth would belong to the old
    // font.
    settextstyle(aFont, HORIZ_DIR, aSize);
    myCharWidth = textwidth("A");
}

int CBGIScreen::widthoftext(const char* aStr) { return textwidth(aStr); }
int CBGIScreen::heightoftext(const char* aStr) { return textheight(aStr); }

int CBGIScreen::maxx() { return getmaxx(); }
int CBGIScreen::maxy() { return getmaxy(); }
int CBGIScreen::maxz() { return 0; }

// NoColour means the surface's own front colour here; nothing is drawn only when that is NoColour
// too.
void CBGIScreen::point(CPoint<int> aLoc, int aFrontcolor) {
    int colour = aFrontcolor != NoColour ? aFrontcolor : myFrontcolor;
    if (colour != NoColour) putpixel(aLoc.x, aLoc.y, colour);
}

void CBGIScreen::Line(CRect<int> aLoc, int aFrontcolor) {
    int colour = aFrontcolor != NoColour ? aFrontcolor : myFrontcolor;
    if (colour == NoColour) return;
    setcolor(colour);
    line(aLoc.x(), aLoc.y(), aLoc.x2(), aLoc.y2());
}

// Here NoColour leaves out the face or the frame, with no fallback to the members. The frame comes
// second because the bar covers the same edge lines.
void CBGIScreen::rect(CRect<int> aLoc, int aBackcolor, int aFrontcolor) {
    if (aBackcolor != NoColour) {
        setfillstyle(myFillstyle, aBackcolor);
        bar(aLoc.x(), aLoc.y(), aLoc.x2(), aLoc.y2());
    }
    if (aFrontcolor != NoColour) {
        setcolor(aFrontcolor);
        rectangle(aLoc.x(), aLoc.y(), aLoc.x2(), aLoc.y2());
    }
}

// aBackcolor is no box behind the text but a shadow: the whole string is drawn first one pixel
// right and down, then again on top in the front colour. Each character goes out alone on a fixed
// grid, so with a myCharWidth of 8 the third one starts at x + 16.
void CBGIScreen::text(CPoint<int> aLoc, const char* aText, int aFrontcolor, int aBackcolor) {
    const size_t length = std::strlen(aText);
    char ch[2] = {0, 0};
    if (aBackcolor != NoColour) {
        setcolor(aBackcolor);
        for (size_t i = 0; i < length; ++i) {
            ch[0] = aText[i];
            outtextxy(aLoc.x + int(i) * myCharWidth + 1, aLoc.y + 1, ch);
        }
    }
    if (aFrontcolor != NoColour)
        setcolor(aFrontcolor);
    else if (myFrontcolor != NoColour)
        setcolor(myFrontcolor);
    for (size_t i = 0; i < length; ++i) {
        ch[0] = aText[i];
        outtextxy(aLoc.x + int(i) * myCharWidth, aLoc.y, ch);
    }
}

void CBGIScreen::LeftTopRectangle(CRect<int> aLoc, int aColor) {
    Line(aLoc.left(), aColor);
    Line(aLoc.top(), aColor);
}

void CBGIScreen::RightDownRectangle(CRect<int> aLoc, int aColor) {
    Line(aLoc.right(), aColor);
    Line(aLoc.bottom(), aColor);
}

// Light and dark edges make the depth: white at left and top looks raised, black there looks
// pushed in. StatusClosed paints nothing at all, so what was on the screen stays.
void CBGIScreen::rect3d(CRect<int> aLoc, int status, int aColor) {
    if (aColor == NoColour) aColor = myBackcolor;
    if (status != StatusClosed) rect(aLoc, aColor, aColor);
    switch (status) {
    case StatusOpen:
        LeftTopRectangle(aLoc, White);
        RightDownRectangle(aLoc, Black);
        break;
    case StatusPressed:
        LeftTopRectangle(aLoc, Black);
        RightDownRectangle(aLoc, White);
        break;
    case StatusEngraved:
        LeftTopRectangle(aLoc, White);
        RightDownRectangle(aLoc, DarkGrey);
        break;
    default:
        break;
    }
}

// The colour becomes the general back colour, so it is also the face rect3d takes when it is given
// NoColour.
void CBGIScreen::fillstyle(int aPattern, int aColor) {
    myFillstyle = aPattern;
    myBackcolor = aColor;
}

// Counted from the current viewport, so this fills the whole screen only while the viewport is the
// whole screen.
void CBGIScreen::fillback(int aBackcolor) { rect(CRect<int>(0, 0, maxx(), maxy()), aBackcolor, aBackcolor); }

// A rectangle for which !aLoc holds selects the whole screen, clipped whatever aClip says.
// Otherwise BGI gets the edges limited to the screen, while myVPLoc keeps the rectangle as it was
// given.
void CBGIScreen::viewport(CRect<int> aLoc, int aClip) {
    if (!aLoc) {
        myVPLoc = CRect<int>(0, 0, maxx(), maxy());
        setviewport(0, 0, maxx(), maxy(), 1);
        return;
    }
    int left = aLoc.x() < 0 ? 0 : aLoc.x();
    int top = aLoc.y() < 0 ? 0 : aLoc.y();
    int right = aLoc.x2() >= maxx() ? maxx() - 1 : aLoc.x2();
    int bottom = aLoc.y2() >= maxy() ? maxy() - 1 : aLoc.y2();
    setviewport(left, top, right, bottom, aClip);
    myVPLoc = aLoc;
}

// aLoc counts from the corner of myVPLoc and is cut at its right and bottom edges. Inside (150,
// 150, 220, 220), a box (50, 50, 100, 20) becomes (200, 200, 100, 20). A box starting beyond those
// edges leaves the viewport unchanged. The result replaces myVPLoc, so a second call nests deeper;
// call viewport() first to start again from a known base.
void CBGIScreen::addviewport(CRect<int> aLoc) {
    const CRect<int> v = myVPLoc;
    if (aLoc.x() > v.width() || aLoc.y() > v.height()) return;
    int right = aLoc.x2() < v.width() ? aLoc.x2() : v.width();
    int bottom = aLoc.y2() < v.height() ? aLoc.y2() : v.height();
    myVPLoc = CRect<int>(v.x() + aLoc.x(), v.y() + aLoc.y(), right - aLoc.x(), bottom - aLoc.y());
    viewport(myVPLoc, 1);
}

// There is one slot, so a second save overwrites the first. Only BGI's setting is saved and put
// back; myVPLoc is left alone by both methods.
void CBGIScreen::saveviewport() {
    viewporttype vp;
    getviewsettings(&vp);
    mySavedVP.x(vp.left);
    mySavedVP.y(vp.top);
    mySavedVP.x2(vp.right);
    mySavedVP.y2(vp.bottom);
}

void CBGIScreen::loadviewport() {
    setviewport(mySavedVP.x(), mySavedVP.y(), mySavedVP.x2(), mySavedVP.y2(), 1);
}

// Asks BGI rather than myVPLoc, so the answer is the rectangle after viewport() limited it to the
// screen.
CRect<int> CBGIScreen::getviewport() {
    viewporttype vp;
    getviewsettings(&vp);
    return CRect<int>(vp.left, vp.top, vp.right - vp.left, vp.bottom - vp.top);
}

void CBGIScreen::clip(int aClip) { viewport(myVPLoc, aClip); }
