// Included before each file of the earlier commit's drawing layer: what it
// includes of the library and of the machine outside the layer first, as
// they are, then every name the layers share renamed base_NAME, so that
// the earlier layer's own headers and files declare and define those.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "font.h"
#include "host.h"

#define initgraph base_initgraph
#define graphresult base_graphresult
#define closegraph base_closegraph
#define getmaxx base_getmaxx
#define getmaxy base_getmaxy
#define setviewport base_setviewport
#define getviewsettings base_getviewsettings
#define setcolor base_setcolor
#define getcolor base_getcolor
#define setfillstyle base_setfillstyle
#define cleardevice base_cleardevice
#define putpixel base_putpixel
#define getpixel base_getpixel
#define line base_line
#define rectangle base_rectangle
#define bar base_bar
#define settextstyle base_settextstyle
#define outtextxy base_outtextxy
#define textwidth base_textwidth
#define textheight base_textheight
#define framebuffer base_framebuffer
#define markChanged base_markChanged
#define markFrameChanged base_markFrameChanged
#define frameChanged base_frameChanged
#define changedTiles base_changedTiles
#define takeChangedAreas base_takeChangedAreas
#define takeAreasToShow base_takeAreasToShow
