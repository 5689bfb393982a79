// The standard window: a window list with a raised frame, a caption bar
// across its top and a close box at the right end of the bar. The manager
// holds these as its top-level windows; the bar is blue while the window
// holds the manager's focus and dark grey otherwise.
#pragma once

#include "cbutton.h"
#include "clabel.h"
#include "colw.h"

class CSTDOLW : public COLW {
public:
    void (*myCloseP)(CSTDOLW*) = nullptr;
    CLabel* myLabel = nullptr;  // entry 0; the close box is entry 1

    // aStat StatusOpen makes the window open, StatusClosed closed; a null aCap
    // shows "WINDOW".
    CSTDOLW(CRect<int> aLoc, const char* aCap, void (*aCloseP)(CSTDOLW*), int aStat);
    ~CSTDOLW() override;

    void getFocus() override;
    void lostFocus() override;
    // Both ask the manager that holds the window; without one they do nothing.
    void close() override;
    void open() override;

    virtual void caption(const char* aCap);

private:
    // The bar in aBarColor, the close box over it again, and the focused
    // control told the news.
    void showActive(int aBarColor, bool aActive);
};

// The close box's click: closes the window that holds the box.
void CSTDOLW_BUTTON_CLOSE(CButton* b);
