// The abstract window: everything on the screen derives from it. It holds a
// window's place in the tree, the shared surface and mouse, its rectangle
// (in its parent's coordinates), whether it may take the focus, and its
// status (a WindowStatus).
#pragma once
#include <cstdint>

#include "cmouse.h"
#include "cstatus.h"
#include "crect.h"
#include "cscreen.h"

class CWindow {
public:
    CWindow* myPar = nullptr;
    CScreen* myDc = nullptr;
    CMouse* myMouse = nullptr;
    CRect<int> myLoc;
    std::int16_t myEnableFocus = 1;
    std::int16_t myStatus = StatusOpen;

    CWindow() {}
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    virtual ~CWindow() {}
    virtual void onMouse(CPoint<int> aLoc) = 0;
    virtual void offMouse() = 0;
    virtual void onKbhit(int aKey) = 0;
    virtual void draw() = 0;
    virtual void getFocus() = 0;
    virtual void lostFocus() = 0;
    virtual void viewport() = 0;
    virtual void dc(CScreen* aDc);
    virtual void mouse(CMouse* aMs);
    virtual void location(CRect<int> aLoc);
    virtual CRect<int> location();
    virtual int status();
    virtual void status(int aStat);
    virtual void parent(CWindow* w);
    virtual CWindow* parent();
    virtual int contain(CPoint<int> aLoc);
    virtual int enableFocus();
    virtual void connectnextlevel();
    virtual void nextFocus(int aNum);
    virtual int onCommand(int aCommand);
    virtual void close();
    virtual void open();
    virtual void closewindow(CWindow* aWin);
    virtual void openwindow(CWindow* aWin);
};
