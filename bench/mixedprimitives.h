// The thousand drawing calls that stand for a busy screen: bars, rectangles,
// lines and lines of text, a quarter each, in windows within windows that
// clip them, the same thousand every time. The benchmarks draw them beside
// the same pixels written by a plain program; the plain timer draws them
// natively and in the browser's engine.
#pragma once
#include <vector>

#include "graphics.h"

namespace mixed {

enum Kind { All, Bar, Rectangle, Line, Text };

struct Primitive {
    Kind kind;
    int x, y, x2, y2, colour;   // Text: the text's place in x, y
    const viewporttype* view;  // the window it is drawn in
};

// What each line of text says.
extern const char text32[];

// The thousand, or those of one kind (All: every one).
std::vector<Primitive> workload(Kind kind = All);

// Draws them; graphics mode must be on.
void draw(const std::vector<Primitive>& list);

}  // namespace mixed
