// Writes the example cars and the README's pictures into the source tree,
// or below the folder given on the command line. The tests only read them.
#include <cstdio>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : SOURCE_DIR;
    const std::string problem = pictures::makeAll(root);
    if (!problem.empty()) {
        std::fprintf(stderr, "make_pictures: %s\n", problem.c_str());
        return 1;
    }
    for (const std::string& file : pictures::files()) std::printf("wrote %s/%s\n", root.c_str(), file.c_str());
    return 0;
}
