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

#include "bioskeys.h"
#include "colours.h"
#include "editorpictures.h"
#include "kit/editorkit.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"
#include "kit/testkit.h"

namespace {

struct Cell {
    int column, row, colour;
};
const Cell drawing[] = {{0, 0, Red}, {14, 14, LightRed}, {7, 3, Blue}, {3, 10, White}, {9, 9, Black}};

// The car file of the drawing, as the editor writes it.
std::string drawingFile() {
    std::vector<int> cells(editor::cells, NoColour);
    for (const Cell& c : drawing) cells[c.row * editor::columns + c.column] = c.colour;
    return editor::carText(cells);
}

// What a file under the name held before the save.
const std::string oldFile = editor::carText(std::vector<int>(editor::cells, Green));

// Replaces the name in the save window's field with aName: the field, its
// end, and back over the text.
void retype(editor::Script& aScript, const std::string& aName) {
    aScript.press(editor::at::field);
    aScript.key(KeyEnd);
    aScript.keys(KeyBackspace, 32);
    aScript.type(aName);
}

// Draws, saves under aName, shoots the screen, then saves under good.car
// without opening the save window again, and leaves through "Exit".
std::string session(const std::string& aName) {
    editor::Script s;
    s.press(editor::at::newCar);
    for (const Cell& c : drawing) {
        s.pick(c.colour);
        s.paint(c.column, c.row);
    }
    s.press(editor::at::saveAs);
    retype(s, aName);
    s.press(editor::at::saveOrOpen);
    s.shot("fault.png");
    retype(s, "good.car");
    s.press(editor::at::saveOrOpen);
    s.press(editor::at::closeButton);
    s.press(editor::at::exitButton);
    s.move(editor::at::exitButton.x, editor::at::exitButton.y);
    return s.text();
}

class SaveFaultTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(mkdir("disk", 0777), 0);
        ASSERT_EQ(mkdir("tarmaq", 0777), 0);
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
    EXPECT_EQ(listing("."), "disk fault.png good.car tarmaq ");
}

}  // namespace
