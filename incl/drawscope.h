// The frame of a window's drawing operation: the pointer hidden from its
// start to its end, so that it never leaves a trace in the picture, and the
// window's drawing area selected at the start. Made after the caller has
// checked for a surface; the pointer comes back when the scope ends.
#pragma once

class CMouse;
class CWindow;

class DrawScope {
public:
    // Which area the scope selects after hiding the pointer.
    enum Area {
        OwnArea,     // the window's own viewport()
        ParentArea,  // its parent's, for a list that paints its own frame
        NoArea       // none: the operation selects it itself, later
    };

    explicit DrawScope(CWindow& aWindow, Area aArea = OwnArea);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    CMouse* const myMouse;
};
