// The drawing layer of an earlier commit (BENCH_BASE), linked beside this
// one: its files are compiled with every name that the two layers share
// given the prefix base_ (baselayerprelude.h), so that each keeps its own
// framebuffer, state and changed areas.
#pragma once
#include <cstdint>

#include "framebuffer.h"
#include "layer.h"

void base_initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void base_setviewport(int left, int top, int right, int bottom, int clip);
void base_setcolor(int color);
void base_setfillstyle(int pattern, int color);
void base_settextstyle(int font, int direction, int charsize);
void base_putpixel(int x, int y, int color);
void base_line(int x1, int y1, int x2, int y2);
void base_rectangle(int left, int top, int right, int bottom);
void base_bar(int left, int top, int right, int bottom);
void base_outtextxy(int x, int y, const char* text);
namespace machine {
const std::uint8_t* base_framebuffer();
int base_takeAreasToShow(Area* areas, bool aLost);
}  // namespace machine

inline constexpr Layer baseLayer{&base_initgraph,      &base_setviewport, &base_setcolor, &base_setfillstyle,
                                 &base_settextstyle,   &base_putpixel,    &base_line,     &base_rectangle,
                                 &base_bar,            &base_outtextxy,   &machine::base_framebuffer,
                                 &machine::base_takeAreasToShow};
