/*
 * Edits one line of at most TEXT_LONG characters, drawn at a fixed pitch. onKbhit() and edit()
 * both feed keys to myEdit(), which measures the text afresh and hands the key to a small editing
 * method. newText is the text being edited, oldText its state before the current change, so that
 * only differing cells are repainted, and veryold the text last set or entered, which Esc brings
 * back. The editing methods keep the bytes after the end of newText zero, since painting goes
 * through all the cells.
 */
#include "ctext.h"

#include <cstdio>
#include <cstring>

#include "bioskbd.h"
#include "bioskeys.h"
#include "graphics.h"
#include "cassert.h"
#include "drawscope.h"

namespace {

char* chars(unsigned char* aBuf) { return reinterpret_cast<char*>(aBuf); }

int length(unsigned char* aBuf) { return int(std::strlen(chars(aBuf))); }

}  // namespace

CText::CText(CRect<int> aLoc, const char* aText, int aFont, int aSize, void (*aInputP)(CText*))
    : myIns(0), myFont(aFont), myFontSize(aSize), myShift(0), myInputP(aInputP) {
    myLoc = aLoc;
    setText(aText);
    myWidth = textwidth("A");
    myHeight = textheight("A");
}

CText::~CText() {}

void CText::setText(const char* aText) {
    std::memset(veryold, 0, sizeof veryold);
    std::memset(oldText, 0, sizeof oldText);
    std::memset(newText, 0, sizeof newText);
    // strncpy leaves no terminator on a text of TEXT_LONG or more characters; the zeroed byte
    // behind them serves as one.
    std::strncpy(chars(newText), aText, TEXT_LONG);
    std::memcpy(veryold, newText, sizeof veryold);
    myLong = myPos = length(newText);
}

void CText::text(const char* aText, int aDraw) {
    setText(aText);
    if (aDraw) draw();
}

char* CText::text() { return chars(newText); }

// Mouse: a click only gives the focus, which the window list does.
void CText::onMouse(CPoint<int>) {}
void CText::offMouse() {}

void CText::onKbhit(int aKey) { myEdit(aKey); }

// Sets the parent's area, not the field's; print() and cursorLine() add myLoc themselves.
void CText::viewport() {
    if (myPar) myPar->viewport();
}

// Drawing
void CText::draw() {
    if (!myDc) return;
    DrawScope scope(*this);
    if (myStatus != StatusClosed) {
        myDc->rect3d(myLoc, StatusPressed, White);
        print(0);
    }
}

void CText::getFocus() {
    if (!myDc) return;
    // The cursor narrows the area to the field; the mark around the field
    // needs the parent's area again.
    DrawScope scope(*this, DrawScope::NoArea);
    drawcurs(-1);
    viewport();
    myDc->rect(myLoc.grow(1), NoColour, Black);
}

void CText::lostFocus() {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->rect(myLoc.grow(1), NoColour, LightGrey);
}

void CText::print(int aBuf) {
    if (!myDc) return;
    DrawScope scope(*this);
    myDc->addviewport(myLoc);
    myDc->textstyle(myFont, myFontSize);
    if (aBuf) {
        myBufprint();
    } else {
        for (int i = 0; i < TEXT_LONG; ++i) glyph(i, newText[i], Black);
    }
}

// Inserting x after the a of abc leaves cell 0 alone and repaints cells 1 to 3.
void CText::myBufprint() {
    for (int i = 0; i < TEXT_LONG; ++i) {
        if (newText[i] == oldText[i]) continue;
        glyph(i, oldText[i], White);  // white on the white face: erases it
        glyph(i, newText[i], Black);
    }
}

void CText::glyph(int aCell, unsigned char aChar, int aColor) {
    const char one[2] = {char(aChar), 0};
    myDc->text(CPoint<int>(3 + aCell * myWidth, 3), one, aColor, NoColour);
}

// Cursor
void CText::drawcurs(int aPos) {
    // -1 stands for myPos and passes this test, which matters after typing at the end, when myPos
    // is already one past the not yet refreshed myLong.
    if (!myDc || aPos > myLong) return;
    cursorLine(aPos, Black);
}

void CText::hidecurs(int aPos) {
    if (!myDc) return;
    cursorLine(aPos, White);
}

void CText::cursorLine(int aPos, int aColor) {
    if (aPos == -1) aPos = myPos;
    DrawScope scope(*this);
    myDc->addviewport(myLoc);
    myDc->rect(CRect<int>(aPos * myWidth + 1, myHeight + 6, myWidth, 0), NoColour, aColor);
}

// Editing
int CText::myEdit(int newKey) {
    STD_ASSERT(myPos >= 0 && myPos <= TEXT_LONG, "INCL\\CTEXT");
    // Inserting and deleting leave myLong alone; the next key corrects it here.
    myLong = length(newText);
    myShift = bioskey(2) & AnyShift;
    const int scan = scanOf(newKey);
    if (scan >= ScanF1 && scan <= ScanScrollLock) return -1;  // F1-F10, Num Lock, Scroll Lock
    switch (newKey) {
    case KeyEsc: esc(); return KeyEsc;
    case KeyBackspace: backspace(); return -1;
    case KeyTab: return -1;
    case KeyEnter: enter(); return KeyEnter;
    case KeyHome: home(); return -1;
    case KeyUp: return -1;
    case KeyPageUp: return -1;
    case KeyLeft: left(); return -1;
    case KeyRight: right(); return -1;
    case KeyEnd: end(); return -1;
    case KeyDown: return -1;
    case KeyPageDown: return -1;
    case KeyInsert: myIns = myIns == 0 ? 1 : 0; return -1;
    case KeyDelete: del(); return -1;
    default:
        // Shift, Ctrl or Alt with a function key, Alt with a letter and
        // the like type no character: a zero in the text would cut the name.
        if (charOf(newKey) != 0) newinput(newKey);
        return newKey;
    }
}

void CText::newinput(int newKey) {
    if (myPos == TEXT_LONG) return;
    // print(1) compares against oldText and hidecurs() erases at myPos, so both lines must run
    // before the text and the position change.
    std::memcpy(oldText, newText, sizeof oldText);
    hidecurs(-1);
    const unsigned char ch = static_cast<unsigned char>(charOf(newKey));
    // A nonzero myIns overwrites; zero, the start value, inserts.
    if (myIns) {
        newText[myPos++] = ch;
    } else {
        if (myLong == TEXT_LONG) {
            // The cursor was erased above, so a refused key has to put it back.
            drawcurs(-1);
            return;
        }
        // Byte 31 drops out; byte 32 stays the terminator.
        std::memmove(newText + myPos + 1, newText + myPos, TEXT_LONG - 1 - myPos);
        newText[myPos++] = ch;
    }
    drawcurs(-1);
    print(1);
}

void CText::del() {
    std::memcpy(oldText, newText, sizeof oldText);
    hidecurs(-1);
    closeGap();
    drawcurs(-1);
    print(1);
}

void CText::backspace() {
    if (myPos == 0) return;
    std::memcpy(oldText, newText, sizeof oldText);
    hidecurs(-1);
    --myPos;
    closeGap();
    drawcurs(-1);
    print(1);
}

// In abcd with myPos 1, 31 bytes move left and leave acd; at the end of the text only zeros move.
void CText::closeGap() {
    // Pulls the terminator at index 32 in from the right.
    std::memmove(newText + myPos, newText + myPos + 1, TEXT_LONG - myPos);
}

void CText::moveCursor(int aPos) {
    hidecurs(-1);
    myPos = aPos;
    drawcurs(-1);
}

void CText::home() { moveCursor(0); }
void CText::end() { moveCursor(myLong); }

void CText::left() {
    if (myPos > 0) moveCursor(myPos - 1);
}

void CText::right() {
    if (myPos != TEXT_LONG && myPos + 1 <= myLong) moveCursor(myPos + 1);
}

void CText::esc() {
    // strcpy stops at the terminator, so without this the tail of a longer text would remain and
    // be drawn.
    std::memset(newText, 0, sizeof newText);
    std::strcpy(chars(newText), chars(veryold));
    myLong = myPos = length(newText);
    draw();
    drawcurs(-1);
}

void CText::enter() {
    // Committed before the callback runs, so Esc from then on restores this text.
    std::memcpy(veryold, newText, sizeof veryold);
    hidecurs(-1);
    if (myInputP) myInputP(this);
}

// Both results point into this object's own buffers, so later editing can change them.
char* CText::edit() {
    for (;;) {
        const int result = myEdit(bioskey(0));
        if (result == KeyEsc) return chars(veryold);
        if (result == KeyEnter) return chars(newText);
    }
}
