/*
 * Keeps a window's links, rectangle and status, and answers tree, focus and command calls with
 * defaults that derived windows can override.
 */
#include "cwindow.h"

// Null keeps the surface already set.
void CWindow::dc(CScreen* aDc) {
    if (aDc) myDc = aDc;
}

void CWindow::mouse(CMouse* aMs) {
    if (aMs) myMouse = aMs;
}

void CWindow::location(CRect<int> aLoc) { myLoc = aLoc; }
CRect<int> CWindow::location() { return myLoc; }
int CWindow::status() { return myStatus; }

void CWindow::status(int aStat) {
    // Stored before draw(), so that the painting can go by the new status.
    myStatus = std::int16_t(aStat);
    draw();
}

void CWindow::parent(CWindow* w) { myPar = w; }
CWindow* CWindow::parent() { return myPar; }
int CWindow::contain(CPoint<int> aLoc) { return myLoc.contain(aLoc); }
int CWindow::enableFocus() { return myEnableFocus; }
void CWindow::connectnextlevel() {}
void CWindow::nextFocus(int) {}
int CWindow::onCommand(int aCommand) { return aCommand; }
void CWindow::close() {}
void CWindow::open() {}
void CWindow::closewindow(CWindow*) {}
void CWindow::openwindow(CWindow*) {}
