// The scenes of the golden pictures: each builds windows on the headless
// machine, plays its input through the real event loop and answers the
// finished picture. The golden test compares them with tests/golden/; the
// make_goldens tool writes them there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace scenes {

// 640 x 480 colour numbers, row by row.
using Picture = std::vector<std::uint8_t>;

struct Scene {
    const char* name;  // the file is tests/golden/NAME.png
    Picture (*render)();
};

const std::vector<Scene>& all();

// The scenes one by one: the toolkit's own, played in this process on the
// headless host it links (it needs no other program, so a build for
// another system plays it too), and the editor's as a headless script,
// whose "shot" saves the picture as editor.png in the program's folder.
Picture desktopScene();
std::string editorScript();

}  // namespace scenes
