// The window list: a window holding other windows in a fixed number of
// slots. It owns its entries, draws itself and then them, routes pointer
// events to the entries under the pointer (telling the one it last saw when
// the pointer has left it), hands keys to the entry holding its focus and
// searches for the next entry that may take the focus.
#pragma once
#include <cstdint>

#include "cwindow.h"

class COLW : public CWindow {
public:
    CWindow** myWins = nullptr;
    CWindow* myPFW = nullptr;
    std::int16_t myNumOfWin = 0;
    std::int16_t myCounter = 0;
    std::int16_t myFCounter = 0;
    std::int16_t myTmpFCount = 0;

    COLW(CRect<int> aLoc, int aNum);
    COLW();
    ~COLW() override;

    void onMouse(CPoint<int> aLoc) override;
    void offMouse() override;
    void onKbhit(int aKey) override;
    void draw() override;
    void getFocus() override;
    void lostFocus() override;
    void viewport() override;
    int status() override;
    void status(int aStat) override;
    void connectnextlevel() override;
    void nextFocus(int aNum) override;
    int onCommand(int aCommand) override;

    virtual void myGiveFocus(int aNum);
    virtual CWindow* add(CWindow* aWin);
    virtual void remove(CWindow* aWin);

protected:
    // The index of the first entry that is aWin, or -1.
    int indexOf(const CWindow* aWin) const;
};

// Prints aMessage on standard output and ends the program at once through
// abort(): for conditions the program cannot go on from.
[[noreturn]] void stopProgram(const char* aMessage);
