// The close box at the right end of a standard window's caption bar: a
// button without caption that never takes the focus.
#pragma once
#include "cbutton.h"

class CCloseButton : public CButton {
public:
    CCloseButton(CRect<int> aLoc, void (*aMsClickP)(CButton*));
    ~CCloseButton() override;

    void draw() override;
    void getFocus() override;
    void lostFocus() override;
};
