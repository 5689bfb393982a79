// The sprite editor run as a whole program for a test: headless, in the
// test's fresh folder, over a script; its shots and files read back.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <algorithm>

#include "colours.h"
#include "kit/editorkit.h"
#include "kit/tempfolder.h"
#include "scenes/picture.h"

class PixworkFlow : public TempFolderTest {
protected:
    // Runs the editor over the script in the test's folder; it must end by
    // itself, normally and silently but for the start's word on a folder
    // with no tarmaq in it and what the test expects besides (alsoSaid).
    programkit::Ending run(const editor::Script& aScript, const std::vector<std::string>& aArguments = {},
                           const std::vector<std::string>& aEnv = {}, const std::string& aFolder = "") {
        std::vector<std::string> argv{PIXWORK_HEADLESS};
        argv.insert(argv.end(), aArguments.begin(), aArguments.end());
        const std::string folder = aFolder.empty() ? root : aFolder;
        // At home the editor makes its tarmaq, or says what is in the way.
        const bool home = std::find(aArguments.begin(), aArguments.end(), "--home") != aArguments.end();
        const std::string said =
            home || access((folder + "/tarmaq").c_str(), F_OK) == 0 ? "" : noCarFolder(folder);
        const programkit::Ending ending = programkit::run(argv, folder, aScript.text(), aEnv, 60);
        EXPECT_FALSE(ending.timedOut);
        EXPECT_TRUE(ending.exited) << ending.err;
        EXPECT_EQ(ending.code, 0) << ending.err;
        EXPECT_EQ(ending.err, said + alsoSaid);
        return ending;
    }
    // What the editor says, at the start or at a save, in a folder without tarmaq.
    static std::string noCarFolder(const std::string& aFolder) {
        return "pixwork: there is no folder tarmaq here, which car files are kept in (" + aFolder + ")\n";
    }
    std::string alsoSaid;
    scenes::Picture shot(const std::string& aName) const { return scenes::readPicture(root + "/" + aName); }
    bool exists(const std::string& aName) const { return access((root + "/" + aName).c_str(), F_OK) == 0; }
    static void makeFolder(const char* aName) { ASSERT_EQ(mkdir(aName, 0777), 0); }
    // The start shot as start.png, then a new car with one red cell, saved
    // under the name the save window offers.
    static editor::Script startedThenSavedAsOffered() {
        editor::Script s;
        s.shot("start.png");
        s.press(editor::at::newCar);
        s.pick(Red);
        s.paint(7, 7);
        s.press(editor::at::saveAs);
        s.press(editor::at::saveOrOpen);
        return s;
    }
};

