// The one-line text field: at most TEXT_LONG characters, typed in insert or
// overwrite mode, committed with Enter and given up with Esc. It keeps the
// committed text, the text as last shown and the text being edited, so that
// each key redraws only the character cells that changed.
#pragma once
#include "cwindow.h"

constexpr int TEXT_LONG = 32;

class CText : public CWindow {
public:
    unsigned char veryold[TEXT_LONG + 1];
    unsigned char oldText[TEXT_LONG + 1];
    unsigned char newText[TEXT_LONG + 1];
    int myIns;
    int myPos;
    int myFont;
    int myFontSize;
    int myWidth;
    int myHeight;
    int myLong;
    int myShift;
    void (*myInputP)(CText*);

    // Measures the character cell in the BGI text style current now, so a
    // field is made while graphics mode is on and its font is selected.
    CText(CRect<int> aLoc, const char* aText, int aFont, int aSize, void (*aInputP)(CText*));
    ~CText() override;

    void onMouse(CPoint<int> aLoc) override;
    void offMouse() override;
    void onKbhit(int aKey) override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void viewport() override;

    // aPos -1 is the cursor position.
    virtual void drawcurs(int aPos);
    virtual void hidecurs(int aPos);
    virtual void del();
    virtual void backspace();
    // aBuf non-zero redraws only the cells that changed since oldText.
    virtual void print(int aBuf);
    virtual void myBufprint();
    virtual void newinput(int newKey);
    virtual void home();
    virtual void end();
    virtual void left();
    virtual void right();
    virtual void esc();
    virtual void enter();
    // Handles one key; answers KeyEsc for Esc, KeyEnter for Enter, -1 for the
    // other keys it knows and the key itself for a typed character.
    virtual int myEdit(int newKey);
    // Reads keys itself until Esc or Enter; answers the text then in force.
    virtual char* edit();
    // Texts longer than TEXT_LONG keep their first TEXT_LONG characters.
    virtual void text(const char* aText, int aDraw);
    virtual char* text();

private:
    void setText(const char* aText);
    void glyph(int aCell, unsigned char aChar, int aColor);
    void cursorLine(int aPos, int aColor);
    // Removes the byte at the cursor, moving the rest of the buffer left.
    void closeGap();
    void moveCursor(int aPos);
};
