// Writes the golden pictures: every scene, as NAME.png, into the folder
// given on the command line or into tests/golden/ of the source tree.
// The tests only ever read them.
#include <cstdio>
#include <string>

#include "framebuffer.h"
#include "pngfile.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : SOURCE_DIR "/tests/golden";
    int failures = 0;
    for (const scenes::Scene& scene : scenes::all()) {
        const std::string path = folder + "/" + scene.name + ".png";
        const scenes::Picture picture = scene.render();
        if (picture.size() != size_t(machine::screenWidth) * machine::screenHeight) {
            std::fprintf(stderr, "scene %s gave no picture\n", scene.name);
            ++failures;
        } else if (machine::savePng(path.c_str(), picture.data())) {
            std::printf("wrote %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
