// The thousand drawing calls that stand for a busy screen: bars, rectangles,
// lines and lines of text, a quarter each, in windows within windows that
// clip them, the same thousand every time. The benchmarks draw them beside
// the same pixels written by a plain program; the plain timer draws them
// natively and in the browser's engine.
#pragma once
#include <vector>

#include "graphics.h"
#include "layer.h"

namespace mixed {

enum Kind { All, Bar, Rectangle, Line, Text };

struct Primitive {
    Kind kind;
    int x, y, x2, y2, colour;   // Text: the text's place in x, y
    const viewporttype* view;  // the window it is drawn in
};

// What each line of text says.
extern const char text32[];

// The kind of that name (all, bar, rectangle, line, text), or false when
// there is none.
bool kindNamed(const char* name, Kind& kind);

// The thousand, or those of one kind (All: every one).
std::vector<Primitive> workload(Kind kind = All);

// Draws them on a layer; its graphics mode must be on.
template <const Layer& layer>
void drawOn(const std::vector<Primitive>& list) {
    const viewporttype* view = nullptr;
    for (const Primitive& p : list) {
        if (p.view != view) {
            view = p.view;
            layer.setviewport(view->left, view->top, view->right, view->bottom, view->clip);
        }
        layer.setcolor(p.colour);
        switch (p.kind) {
        case Bar:
            layer.setfillstyle(SOLID_FILL, p.colour);
            layer.bar(p.x, p.y, p.x2, p.y2);
            break;
        case Rectangle: layer.rectangle(p.x, p.y, p.x2, p.y2); break;
        case Line: layer.line(p.x, p.y, p.x2, p.y2); break;
        default: layer.outtextxy(p.x, p.y, text32); break;
        }
    }
}

// Draws them on the layer this program is built with.
inline void draw(const std::vector<Primitive>& list) { drawOn<linkedLayer>(list); }

}  // namespace mixed
