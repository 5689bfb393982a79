// What the tests share: the machine in a known state and its picture.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "cbgi.h"
#include "framebuffer.h"
#include "headless.h"

// The colour number at (x, y) of the screen.
inline int pixel(int x, int y) { return machine::framebuffer()[y * machine::screenWidth + x]; }

// The number of pixels of colour in the screen rectangle with inclusive corners.
inline int countColour(int colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) n += pixel(x, y) == colour;
    return n;
}

// A fresh headless machine in graphics mode, with an empty script.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::play(headless::Script());
        screen = new CBGIScreen(0, 0);
    }
    void TearDown() override { delete screen; }
    CBGIScreen* screen = nullptr;
};
