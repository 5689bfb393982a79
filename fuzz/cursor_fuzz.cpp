// Any bytes as a cursor file: loading never crashes, and whatever it loaded
// saves and loads back to the same shape.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmouse.h"

namespace {

// A plain array: the folder is removed at exit, when strings may be gone.
char folder[] = "/tmp/cursorfuzzXXXXXX";

void removeFolder() {
    const std::string dir = folder;
    unlink((dir + "/in.cur").c_str());
    unlink((dir + "/out.cur").c_str());
    rmdir(folder);
}

std::string scratch(const char* name) {
    static const bool made = [] {
        if (!mkdtemp(folder)) std::abort();
        std::atexit(removeFolder);
        return true;
    }();
    (void)made;
    return std::string(folder) + "/" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string in = scratch("in.cur"), out = scratch("out.cur");
    std::FILE* f = std::fopen(in.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CCursor loaded;
    if (loaded.load(in.c_str()) != 1) std::abort();
    if (loaded.save(out.c_str()) != 1) std::abort();
    CCursor again;
    again.hotspot(CPoint<int>(12345, 54321));
    if (again.load(out.c_str()) != 1) std::abort();
    if (std::memcmp(again.myMass, loaded.myMass, sizeof loaded.myMass) != 0) std::abort();
    if (again.hotspot() != loaded.hotspot()) std::abort();
    return 0;
}
