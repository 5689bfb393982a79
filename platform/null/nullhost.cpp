// The smallest complete host, the one to copy when writing another: it
// opens at once, shows nothing and reads no input.
//
// Supports: every call of host.h, each doing the least that host.h allows.
// Lacks: a display (nothing is shown, no notes, no title), input of any kind (a
// program that waits for a key waits for ever), touch, a keyboard on
// request, screenshots, starting programs.
//
// The benchmarks time the drawing alone on it.
#include "host.h"

namespace {

class NullHost : public machine::Host {
public:
    bool open(const char*) override { return true; }
    void close() override {}
    void pump(bool) override {}
    bool runsPrograms() override { return false; }
    int runProgram(const char*, char* const[]) override { return -1; }
    void note(const char*) override {}
    void title(const char*) override {}
};

}  // namespace

namespace machine {

Host& host() {
    static NullHost instance;
    return instance;
}

}  // namespace machine
