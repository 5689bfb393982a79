// The toolkit's golden scene played by the headless host of the Windows
// build: writes desktop.png into the current folder, for the Wine tests to
// hold against the golden picture.
#include <cstdio>

#include "framebuffer.h"
#include "pngfile.h"
#include "scenes.h"

int main() {
    const scenes::Picture picture = scenes::desktopScene();
    if (picture.size() != size_t(machine::screenWidth) * machine::screenHeight ||
        !machine::savePng("desktop.png", picture.data())) {
        std::fprintf(stderr, "play_scenes: no picture written\n");
        return 1;
    }
    return 0;
}
