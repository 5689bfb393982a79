/*
 * Shows a line of text on an optional plain face and hands pointer events straight to a callback.
 * The setters for caption, colours and status store the value and redraw at once, while draw
 * paints the face in the parent's coordinates and leaves the text to outtext. All drawing goes
 * through the label's own myDc, which dc() sets; until then, changes are stored but not shown.
 */
#include "clabel.h"

#include "cbutton.h"
#include "drawscope.h"

namespace {

// Shares the button's copying, so aBuffer must have the 32 bytes that copyCaption clears.
void copyLabelCaption(char* aBuffer, const char* aCaption) {
    copyCaption(reinterpret_cast<unsigned char*>(aBuffer), aCaption);
}

}  // namespace

CLabel::CLabel(CRect<int> aLoc, const char* aCaption, int aColor, int aFontColor, int aFont,
               int aFontSize, void (*aMsP)(CPoint<int>, CLabel*))
    : myColor(std::int16_t(aColor)),
      myFont(std::int16_t(aFont)),
      myFontSize(std::int16_t(aFontSize)),
      myFontColor(std::int16_t(aFontColor)),
      myMsP(aMsP) {
    myLoc = aLoc;
    // Keeps the label out of the focus order; the empty getFocus and lostFocus below fit this.
    myEnableFocus = 0;
    copyLabelCaption(myCaption, aCaption);
}

CLabel::CLabel() {
    myEnableFocus = 0;
    copyLabelCaption(myCaption, "Button");
}

CLabel::~CLabel() {}

// Sets the member declared in CLabel, which hides the inherited one of the same name. Code that
// reaches a label as a CWindow and reads myDc there sees the other one.
void CLabel::dc(CScreen* aDc) { myDc = aDc; }

void CLabel::viewport() {
    if (myPar) myPar->viewport();
}

// Drawing ---------------------------------------------------------------

void CLabel::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    // The face wipes the old caption before the new one is drawn. With NoColour, or when the label
    // is closed, the caption goes straight onto whatever lies below.
    if (myStatus != StatusClosed && myColor != NoColour) myDc->rect(myLoc, myColor, myColor);
    outtext();
}

void CLabel::outtext() {
    if (!myDc) return;
    viewport();
    // Makes the label's corner the origin, so the text starts 4 pixels in from it and is cut at
    // the label's edges.
    myDc->addviewport(myLoc);
    // Always the 8 x 8 font at size 1, whatever myFont says.
    myDc->textstyle(0, 1);
    const CPoint<int> at(4, 4);
    switch (myStatus) {
    case StatusClosed: myDc->text(at, myCaption, LightGrey, NoColour); break;
    case StatusOpen:
    // myFontColor counts only in these two states; closed and engraved labels have fixed colours.
    case StatusPressed: myDc->text(at, myCaption, myFontColor, NoColour); break;
    case StatusEngraved: myDc->text(at, myCaption, DarkGrey, White); break;
    default: break;
    }
}

void CLabel::firstdraw() {
    if (!myDc) return;
    myDc->font(myFont);
    myDc->fontsize(myFontSize);
    draw();
}

// Status ----------------------------------------------------------------

// A label going out of sight has its list look for the next entry that may
// take the focus.
void CLabel::status(int aStat) {
    myStatus = std::int16_t(aStat);
    draw();
    // Comes after the new status is stored, so the parent's search already finds this label
    // closed. A label without a parent has no list to search.
    if (aStat == StatusClosed && myPar) myPar->nextFocus(0);
}

// Fields ----------------------------------------------------------------

void CLabel::caption(const char* aCap) {
    copyLabelCaption(myCaption, aCap);
    draw();
}

char* CLabel::caption() { return myCaption; }

// NoColour takes the face away from the next drawing on, and only the caption is drawn.
void CLabel::color(int aColor) {
    myColor = std::int16_t(aColor);
    draw();
}

int CLabel::color() { return myColor; }

void CLabel::fontcolor(int aColor) {
    myFontColor = std::int16_t(aColor);
    draw();
}

int CLabel::fontcolor() { return myFontColor; }

void CLabel::font(int aFont) {
    if (!myDc) return;
    myDc->font(aFont);
    draw();
}

int CLabel::font() { return myDc ? myDc->font() : 0; }

void CLabel::fontsize(int aSize) {
    if (!myDc) return;
    myDc->fontsize(aSize);
    draw();
}

int CLabel::fontsize() { return myDc ? myDc->fontsize() : 0; }

// Input -----------------------------------------------------------------

void CLabel::onMouse(CPoint<int> aLoc) {
    // Passes on movements as well as clicks, and does so in any status, unlike a button, which
    // filters both.
    if (myMsP) myMsP(aLoc, this);
}

// Nothing to undo here, as a label remembers no press.
void CLabel::offMouse() {}
void CLabel::onKbhit(int) {}
void CLabel::getFocus() {}
void CLabel::lostFocus() {}
