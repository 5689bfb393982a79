#include "drawscope.h"

#include "cwindow.h"

// A window not connected to the tree yet has no mouse, and no pointer to hide.
DrawScope::DrawScope(CWindow& aWindow, Area aArea) : myMouse(aWindow.myMouse) {
    if (myMouse) myMouse->hide();
    switch (aArea) {
    case OwnArea: aWindow.viewport(); break;
    case ParentArea:
        if (aWindow.myPar) aWindow.myPar->viewport();
        break;
    case NoArea: break;
    }
}

DrawScope::~DrawScope() {
    if (myMouse) myMouse->show();
}
