// Saving from the editor where it cannot be done: on a full disk, in a
// folder that may not be written, under a name that is a folder, in a
// folder that does not exist. The message window says so, the save window
// stays open, the drawing survives to be saved under a good name right
// after, and a file under the name is left as it was, byte for byte.
// The disks are tmpfs mounts in a mount namespace of the program's own.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editorpictures.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"
#include "kit/testkit.h"

namespace {

struct Cell {
    int column, row, colour;
};
const Cell drawing[] = {{0, 0, 4}, {14, 14, 12}, {7, 3, 1}, {3, 10, 15}, {9, 9, 0}};

// The car file of the drawing, as the editor writes it.
std::string drawingFile() {
    std::vector<int> cells(225, -1);
    for (const Cell& c : drawing) cells[c.row * 15 + c.column] = c.colour;
    std::string text = "CCar ";
    for (int value : cells) text += std::to_string(value) + " ";
    return text;
}

// What a file under the name held before the save.
const std::string oldFile = [] {
    std::string text = "CCar ";
    for (int k = 0; k < 225; ++k) text += "2 ";
    return text;
}();

// Replaces the name in the save window's field with aName.
std::string retype(const std::string& aName) {
    std::string steps = "click 480 45\nkey 0x4F00\n";  // the field, its end
    for (int i = 0; i < 32; ++i) steps += "key 0x0E08\n";
    return steps + "type " + aName + "\n";
}

// Draws, saves under aName, shoots the screen, then saves under good.car
// without opening the save window again, and leaves through "Exit".
std::string session(const std::string& aName) {
    std::string steps = "click 70 60\n";  // New car
    for (const Cell& c : drawing) {
        steps += "click " + std::to_string(20 + 18 * c.colour + 9) + " 50\n";  // its swatch
        steps += "click " + std::to_string(20 + 17 * c.column + 8) + " ";     // the cell
        steps += std::to_string(70 + 17 * c.row + 8) + "\n";
    }
    steps += "click 70 380\n";  // Save as...
    steps += retype(aName) + "click 430 190\nshot fault.png\n";
    steps += retype("good.car") + "click 430 190\n";
    return steps + "click 180 380\nclick 70 285\nmove 70 285\n";  // Close, Exit
}

class SaveFaultTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(mkdir("disk", 0777), 0);
    }

    // Runs the session and checks what every fault shares. With aSetup
    // and aAfter (shell commands), the program runs between them in a
    // mount namespace of its own.
    void save(const std::string& aName, const char* aMessage, const std::string& aSetup = "",
              const std::string& aAfter = "") {
        std::vector<std::string> command = {PIXWORK_HEADLESS};
        if (!aSetup.empty())
            command = {"unshare", "--mount", "--propagation", "private", "sh", "-c",
                       aSetup + " && \"$0\"; status=$?; " + aAfter + "; exit $status", PIXWORK_HEADLESS};
        const programkit::Ending run = programkit::runSelfEnding(command, root, session(aName), {"OLD=" + oldFile});
        ASSERT_TRUE(run.exitedWith(0)) << run.how() << "\n" << run.output();
        EXPECT_EQ(run.output(), "");
        EXPECT_TRUE(editor::showsMessage("fault.png", aMessage));
        // The save window was still there to save the drawing, unchanged.
        EXPECT_EQ(slurp("good.car"), drawingFile());
    }

    // Whether the disk can be mounted: as root, in a namespace of our own.
    bool canMount() {
        return programkit::runSelfEnding({"unshare", "--mount", "--propagation", "private", "sh", "-c",
                           "mount -t tmpfs -o size=8k tmpfs disk"},
                          root, "")
            .exitedWith(0);
    }
};

const std::string mountDisk = "mount -t tmpfs -o size=8k tmpfs disk && printf %s \"$OLD\" > disk/car.car";
const std::string keepDisk = "cp disk/car.car kept.car; ls -A disk > listing.txt";

TEST_F(SaveFaultTest, AFullDisk) {
    if (!canMount()) GTEST_SKIP() << "no mount namespace";
    save("disk\\car.car", "Can't save this file.",
         mountDisk + " && { head -c 65536 /dev/zero > disk/filler 2>/dev/null; true; }", keepDisk);
    EXPECT_EQ(slurp("kept.car"), oldFile);
    EXPECT_EQ(slurp("listing.txt"), "car.car\nfiller\n");
}

TEST_F(SaveFaultTest, AFolderThatMayNotBeWritten) {
    if (!canMount()) GTEST_SKIP() << "no mount namespace";
    save("disk\\car.car", "Can't open this file.", mountDisk + " && mount -o remount,ro disk", keepDisk);
    EXPECT_EQ(slurp("kept.car"), oldFile);
    EXPECT_EQ(slurp("listing.txt"), "car.car\n");
}

TEST_F(SaveFaultTest, ANameThatIsAFolder) {
    save("disk", "Can't open this file.");
    EXPECT_EQ(listing("disk"), "");
}

TEST_F(SaveFaultTest, AFolderThatDoesNotExist) {
    save("nosuch\\car00.car", "Can't open this file.");
    EXPECT_EQ(listing("."), "disk fault.png good.car ");
}

}  // namespace
