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

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs body in a child process and answers how it ended and what it wrote
// to standard output: for the paths that end the program.
struct ChildResult {
    int status;  // the raw wait status
    std::string out;
};

inline ChildResult runChild(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        body();
        std::fflush(stdout);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {status, out};
}
