// The BGI graphics calls the toolkit draws with, on a 640 x 480 framebuffer of
// colour numbers. Corners are inclusive, coordinates are relative to the
// viewport, and nothing is ever written outside the buffer.
#pragma once

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grFontNotFound = -8,
    grError = -11
};
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum font_names { DEFAULT_FONT = 0 };
enum directions { HORIZ_DIR = 0 };

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();
int getmaxx();
int getmaxy();

void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void cleardevice();

void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);

void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);
