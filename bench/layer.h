// The drawing calls of one graphics layer, as a constant table, so that the
// same workload runs on the layer this build links and, in the layers'
// timer, on the layer of an earlier commit linked beside it. Taken as a
// template argument, the table's calls are direct calls.
#pragma once
#include <cstdint>

#include "framebuffer.h"
#include "graphics.h"

struct Layer {
    void (*initgraph)(int* graphdriver, int* graphmode, const char* pathtodriver);
    void (*setviewport)(int left, int top, int right, int bottom, int clip);
    void (*setcolor)(int color);
    void (*setfillstyle)(int pattern, int color);
    void (*settextstyle)(int font, int direction, int charsize);
    void (*putpixel)(int x, int y, int color);
    void (*line)(int x1, int y1, int x2, int y2);
    void (*rectangle)(int left, int top, int right, int bottom);
    void (*bar)(int left, int top, int right, int bottom);
    void (*outtextxy)(int x, int y, const char* text);
    const std::uint8_t* (*framebuffer)();
    int (*takeAreasToShow)(machine::Area* areas, bool aLost);
};

// The layer this program is built with.
inline constexpr Layer linkedLayer{&initgraph,      &setviewport, &setcolor, &setfillstyle,
                                   &settextstyle,   &putpixel,    &line,     &rectangle,
                                   &bar,            &outtextxy,   &machine::framebuffer,
                                   &machine::takeAreasToShow};
