/*
 * Runs the headless programs over scripts and gathers what they leave behind into a target tree.
 * The cars and the launcher shot are made in scratch folders and only carried over once the
 * program has ended well, while the sheet is made by a run in the target tree itself. Failures
 * travel as text: a step answers an empty string when it worked, and makeAll goes on only while
 * that holds. One table of cars feeds the drawing, the copying and the list of files.
 */
#include "pictures.h"

#include <cstdlib>
#include <filesystem>

#include "framebuffer.h"
#include "pngfile.h"
#include "scenes/picture.h"
#include "scenes/scenes.h"
#include "kit/editorkit.h"
#include "kit/programkit.h"

namespace pictures {

namespace {

namespace fs = std::filesystem;

// A car drawn in rows of cells: "." empty, a hex digit a colour number.
struct ExampleCar {
    // Serves as the stem of the file name both when the editor saves the car and when it is copied
    // out, so it has to be unique in the table.
    const char* name;
    // Fifteen rows of fifteen characters, top row first. draw() indexes them without looking at
    // their length, so a missing or short row would be read past its end.
    const char* rows[15];
};

const ExampleCar exampleCars[] = {
    {"sedan",
     {"...............", "...............", "...............", "...............",
      "...............", "....4444444....", "....4bb4bb4....", ".444444444444e.",
      ".4444444444444.", "...00.....00...", "...............", "...............",
      "...............", "...............", "..............."}},
    {"taxi",
     {"...............", "...............", "...............", "......000......",
      ".....eeeee.....", "....eebebbee...", "...eebbebbbee..", ".eeeeeeeeeeeeef",
      ".e0e0e0e0e0e0e.", "..000.....000..", "...0.......0...", "...............",
      "...............", "...............", "..............."}},
    {"truck",
     {"...............", "...............", "...............", "88888888.......",
      "8ffffff8.1111..", "8ffffff8.1bbb1.", "8ffffff8.1bbbb1", "88888888.11111e",
      "888888888888888", ".00.00....00...", ".00.00....00...", "...............",
      "...............", "...............", "..............."}},
    {"racer",
     {"...............", "...............", "...............", "...............",
      "...............", "...............", "......aa.......", "22...2bb2222...",
      "2222222222222ff", ".2222222222222.", "..00......00...", "...............",
      "...............", "...............", "..............."}},
    {"van",
     {"...............", "...............", "...............", "..ddddddddd....",
      ".ddbbbdbbbdd...", ".ddbbbdbbbddd..", ".ddddddddddddd.", ".5555555555555e",
      ".5555555555555.", "..000.....000..", "...0.......0...", "...............",
      "...............", "...............", "..............."}},
};

// Takes digits and lower-case letters only: '7' gives 7 and 'b' gives 11. An empty cell gives -1,
// which matches none of the colours 0 to 15 that draw() goes through, so it stays as the cleared
// mask left it.
int colourOf(char aCell) {
    if (aCell == '.') return -1;
    return aCell <= '9' ? aCell - '0' : aCell - 'a' + 10;
}

// Paints aCar on the cleared mask, colour by colour, a row's run of one
// colour in one stroke, and saves it under its name in the program's folder.
void draw(editor::Script& aScript, const ExampleCar& aCar) {
    for (int colour = 0; colour < 16; ++colour) {
        // The colour is picked at its first cell, so colours that the car does not use add no step
        // to the script.
        bool picked = false;
        for (int j = 0; j < 15; ++j) {
            for (int i = 0; i < 15; ++i) {
                if (colourOf(aCar.rows[j][i]) != colour) continue;
                if (!picked) aScript.pick(colour);
                picked = true;
                std::vector<Spot> run;
                // Gathers the neighbours of the same colour to the right. In the sedan's row
                // "....4bb4bb4....", colour 11 gives the runs 5 to 6 and 8 to 9, and colour 4
                // three runs of one cell.
                for (; i < 15 && colourOf(aCar.rows[j][i]) == colour; ++i) run.push_back({i, j});
                // The run ended one cell too far for the loop's own ++i, which would otherwise
                // skip a cell.
                --i;
                // A stroke paints every cell it enters but the first.
                aScript.paint(run[0].x, run[0].y);
                // The drag starts on the cell just painted and so fills the rest of the run; a run
                // of one cell is already done.
                if (run.size() > 1) aScript.drag(1, run);
            }
        }
    }
    aScript.press(editor::at::saveAs);
    aScript.name(std::string(aCar.name) + ".car");
    aScript.press(editor::at::saveOrOpen);
}

// A fresh folder below the system's, removed with what is in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/tmp/carpng-picturesXXXXXX";
        // mkdtemp fills in the name in place. When it fails the path stays empty, which callers
        // must check before they use the folder.
        if (mkdtemp(name)) myPath = name;
    }
    ~ScratchFolder() {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ignored;
        if (!myPath.empty()) fs::remove_all(myPath, ignored);
    }
    const std::string& path() const { return myPath; }

private:
    std::string myPath;
};

std::string failed(const programkit::Ending& aEnding, const std::string& aWhat) {
    return aWhat + ": " + aEnding.how() + "\n" + aEnding.output();
}

// Draws all the cars in a single run of the editor, then copies them into aFolder, which must
// exist by then.
std::string makeCars(const std::string& aFolder) {
    ScratchFolder scratch;
    if (scratch.path().empty()) return "no scratch folder";
    editor::Script script;
    script.press(editor::at::newCar);
    for (const ExampleCar& car : exampleCars) {
        // The mask still holds the car drawn before, and draw() paints only the filled cells.
        script.clearAll();
        draw(script, car);
    }
    const programkit::Ending ending = programkit::runProgram(PIXWORK_HEADLESS, scratch.path(), script);
    if (!ending.exitedWith(0)) return failed(ending, "drawing the example cars");
    for (const ExampleCar& car : exampleCars) {
        const std::string name = std::string(car.name) + ".car";
        std::error_code error;
        fs::copy_file(scratch.path() + "/" + name, aFolder + "/" + name,
                      fs::copy_options::overwrite_existing, error);
        if (error) return "copying " + name + ": " + error.message();
    }
    return "";
}

std::string saveShot(const scenes::Picture& aPicture, const std::string& aPath) {
    // An empty picture is how readPicture and the scenes report failure; savePng gets only a
    // pointer and could not tell.
    if (aPicture.size() != size_t(machine::screenWidth) * machine::screenHeight)
        return "no picture for " + aPath;
    return machine::savePng(aPath.c_str(), aPicture.data()) ? "" : "cannot write " + aPath;
}

std::string makeLauncher(const std::string& aPath) {
    ScratchFolder scratch;
    if (scratch.path().empty()) return "no scratch folder";
    const programkit::Ending ending =
        programkit::runProgram(HUBDECK_HEADLESS, scratch.path(), programkit::ScriptText().shot("launcher.png"));
    if (!ending.exitedWith(0)) return failed(ending, "the launcher");
    // The shot is read back as colour numbers and written anew, so one with a colour outside the
    // palette is refused here.
    return saveShot(scenes::readPicture(scratch.path() + "/launcher.png"), aPath);
}

// Takes the picture from the scene of that name, so the README shows the same drawing as the
// golden picture.
std::string makeEditor(const std::string& aPath) {
    for (const scenes::Scene& scene : scenes::all())
        if (std::string(scene.name) == "editor") return saveShot(scene.render(), aPath);
    return "no editor scene";
}

// The sheet of the example cars below aRoot, with the names as a user
// would give them there.
std::string makeSheet(const std::string& aRoot) {
    const programkit::Ending ending =
        programkit::run({CARPNG, "sheet", "examples/cars", "docs/cars.png", "--scale", "6"}, aRoot, "");
    // Anything on the error stream counts as a failure, even with exit status 0.
    return ending.exitedWith(0) && ending.err.empty() ? "" : failed(ending, "carpng sheet");
}

}  // namespace

std::vector<std::string> files() {
    std::vector<std::string> names;
    // The cars come from the table, but the picture names below are written out again in makeAll
    // and makeSheet and have to agree with them.
    for (const ExampleCar& car : exampleCars) names.push_back("examples/cars/" + std::string(car.name) + ".car");
    for (const char* picture : {"docs/launcher.png", "docs/editor.png", "docs/cars.png"}) names.push_back(picture);
    return names;
}

std::string makeAll(const std::string& aRoot) {
    const std::string cars = aRoot + "/examples/cars";
    std::error_code error;
    fs::create_directories(cars, error);
    fs::create_directories(aRoot + "/docs", error);
    if (error) return "cannot make the folders below " + aRoot + ": " + error.message();
    std::string problem = makeCars(cars);
    if (problem.empty()) problem = makeLauncher(aRoot + "/docs/launcher.png");
    if (problem.empty()) problem = makeEditor(aRoot + "/docs/editor.png");
    // Comes after makeCars, since the sheet is made from the car files in examples/cars.
    if (problem.empty()) problem = makeSheet(aRoot);
    return problem;
}

}  // namespace pictures
