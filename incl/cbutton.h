// The push button: a 3-D frame with a caption that reports a completed
// left click, or Enter while it holds the focus, through a callback. Its
// press-and-release protocol (onMouse/offMouse feeding click) is also the
// base of the palette and the pixel mask.
#pragma once
#include "cwindow.h"

class CButton : public CWindow {
public:
    unsigned char myCaption[32];
    int myClickStat = 0;
    void (*myMsP)(CPoint<int>, CButton*) = nullptr;
    void (*myKbP)(int, CButton*) = nullptr;
    void (*myGetFocusP)(CButton*) = nullptr;
    void (*myLostFocusP)(CButton*) = nullptr;
    void (*myMsClickP)(CButton*) = nullptr;

    CButton(CRect<int> aLoc, const char* aCaption, void (*aMsClickP)(CButton*),
            void (*aKbP)(int, CButton*));
    CButton();
    ~CButton() override;

    void onMouse(CPoint<int> aLoc) override;
    void offMouse() override;
    void onKbhit(int aKey) override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void viewport() override;

    virtual void outtext();
    virtual void click(int aStat, CPoint<int> aLoc);
    virtual void caption(const char* aCap);
    virtual char* caption();
    virtual void getFocusP(void (*p)(CButton*));
    virtual void lostFocusP(void (*p)(CButton*));
    virtual void OnMouseP(void (*p)(CPoint<int>, CButton*));

protected:
    // The mark one pixel outside the button, in colour.
    void focusMark(int colour);
};

// Copies a caption into a 32-byte buffer, keeping at most 31 characters so
// that it always ends with a zero.
void copyCaption(unsigned char* buffer, const char* caption);
