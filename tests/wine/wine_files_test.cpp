// The Windows build's headless programs and carpng.exe under Wine, held
// byte for byte against the golden pictures and against the Linux build
// doing the same: pictures, car files, PNG files, messages and statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "colours.h"
#include "kit/editorkit.h"
#include "kit/files.h"
#include "kit/launcherspots.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"
#include "scenes/scenes.h"
#include "winekit.h"

namespace fs = std::filesystem;

namespace {

// Windows ends its text lines with CR LF; the words must be the same.
std::string unixLines(std::string aText) {
    aText.erase(std::remove(aText.begin(), aText.end(), '\r'), aText.end());
    return aText;
}

class WineFiles : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        if (!winekit::notBuilt().empty()) GTEST_SKIP() << winekit::notBuilt();
    }

    // A new folder in the test's own, with an empty tarmaq/ in it.
    std::string newFolder() {
        const std::string folder = root + "/" + std::to_string(++myFolders);
        fs::create_directories(folder + "/tarmaq");
        return folder;
    }

    programkit::Ending onWindows(const std::string& aProgram, const std::vector<std::string>& aArgs,
                                 const std::string& aFolder, const std::string& aScript = "") {
        return programkit::run(winekit::underWine(aProgram, aArgs), aFolder, aScript, winekit::environment(), 120);
    }
    programkit::Ending onLinux(const std::string& aProgram, std::vector<std::string> aArgs,
                               const std::string& aFolder, const std::string& aScript = "") {
        aArgs.insert(aArgs.begin(), aProgram);
        return programkit::run(aArgs, aFolder, aScript, {}, 120);
    }

    int myFolders = 0;
};

TEST_F(WineFiles, TheHeadlessScenesEqualTheGoldensByteForByte) {
    const std::string toolkit = newFolder(), editor = newFolder();
    const programkit::Ending played = onWindows("tests/wine/play_scenes.exe", {}, toolkit);
    ASSERT_TRUE(played.exitedWith(0)) << played.how() << played.output();
    EXPECT_TRUE(slurp(toolkit + "/desktop.png") == slurp(SOURCE_DIR "/tests/golden/desktop.png"))
        << "desktop.png differs from the golden picture";

    const programkit::Ending drawn = onWindows("pixwork-headless.exe", {}, editor, scenes::editorScript());
    ASSERT_TRUE(drawn.exitedWith(0)) << drawn.how() << drawn.output();
    EXPECT_TRUE(slurp(editor + "/editor.png") == slurp(SOURCE_DIR "/tests/golden/editor.png"))
        << "editor.png differs from the golden picture";
}

// A car drawn, saved, drawn on and saved over: the file is the Linux
// build's to the byte, and what a killed save left beside it is gone.
TEST_F(WineFiles, TheEditorSavesAndReplacesACarAsTheLinuxBuildDoes) {
    editor::Script s;
    s.press(editor::at::newCar);
    s.pick(Red);
    s.paint(3, 4);
    s.paint(11, 4);
    s.press(editor::at::saveAs);
    s.name("tarmaq\\mine.car");
    s.press(editor::at::saveOrOpen);
    s.pick(Yellow);
    s.paint(7, 7);
    s.press(editor::at::saveAs);
    s.name("tarmaq\\mine.car");
    s.press(editor::at::saveOrOpen);
    // A name with a letter beyond ASCII: code page 437's 0x84 is "ä", and
    // the file's name is the same on both.
    s.press(editor::at::saveAs);
    s.name("tarmaq\\b");
    s.key(0x0084);
    s.type("r.car");
    s.press(editor::at::saveOrOpen);

    const std::string windows = newFolder(), linux = newFolder();
    const std::string leftover = windows + "/tarmaq/.mine.car.Ab3dE9.carsave";
    spit(leftover, "CCar 1 2");
    const programkit::Ending ran = onWindows("pixwork-headless.exe", {}, windows, s.text());
    ASSERT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
    ASSERT_TRUE(onLinux(PIXWORK_HEADLESS, {}, linux, s.text()).exitedWith(0));
    EXPECT_EQ(slurp(windows + "/tarmaq/mine.car"), slurp(linux + "/tarmaq/mine.car"));
    EXPECT_EQ(slurp(windows + "/tarmaq/mine.car"), editor::carText(s.drawing));
    EXPECT_EQ(slurp(windows + "/tarmaq/bär.car"), slurp(linux + "/tarmaq/bär.car"));
    EXPECT_EQ(slurp(windows + "/tarmaq/bär.car"), editor::carText(s.drawing));
    EXPECT_EQ(listing(windows + "/tarmaq"), "bär.car mine.car ");
}

// As a file manager's "Open with" starts it: the editor given a file that
// is no car says so, and its "Save" goes to the default name, never over
// that file, as on Linux.
TEST_F(WineFiles, TheEditorNeverSavesOverAGivenFileThatIsNoCar) {
    editor::Script s;
    s.press(editor::at::newCar);
    s.pick(Red);
    s.paint(6, 6);
    s.press(editor::at::saveAs);
    s.press(editor::at::saveOrOpen);
    const std::string windows = newFolder(), linux = newFolder();
    for (const std::string& folder : {windows, linux}) spit(folder + "/list.txt", "milk\neggs\n");
    const programkit::Ending ran = onWindows("pixwork-headless.exe", {"list.txt"}, windows, s.text());
    ASSERT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
    ASSERT_TRUE(onLinux(PIXWORK_HEADLESS, {"list.txt"}, linux, s.text()).exitedWith(0));
    EXPECT_EQ(slurp(windows + "/list.txt"), "milk\neggs\n");
    EXPECT_EQ(slurp(windows + "/tarmaq/car00.car"), editor::carText(s.drawing));
    EXPECT_EQ(slurp(windows + "/tarmaq/car00.car"), slurp(linux + "/tarmaq/car00.car"));
}

// The headless launcher in aFolder, copied to aOwn and with aBin on its
// PATH, presses aButton, then "Exit".
programkit::Ending pressInLauncher(Spot aButton, const std::string& aFolder, const std::string& aOwn,
                                   const std::string& aBin) {
    fs::copy_file(winekit::program("hubdeck-headless.exe"), aOwn + "/hubdeck.exe");
    programkit::ScriptText script;
    script.click(aButton.x, aButton.y);
    // "Exit"; the last move is handed over in the turn that ends the
    // launcher, and were it still running the script would run out.
    script.click(launcher::exitButton.x, launcher::exitButton.y).move(1, 1);
    std::vector<std::string> env = winekit::environment();
    env.push_back("WINEPATH=" + aBin);
    return programkit::runSelfEnding({"wine", aOwn + "/hubdeck.exe"}, aFolder, script.text(), env);
}

// The launcher's "Tarmaq" and "Pixwork" start the program they name, found
// in the current folder, along PATH or beside the launcher, with or
// without its ".exe". The stand-in is the scene player, which leaves
// desktop.png in the folder it runs in.
TEST_F(WineFiles, TheLauncherFindsItsProgramsInTheFolderAlongPathAndBesideItself) {
    const std::string player = winekit::program("tests/wine/play_scenes.exe");
    for (const std::string where : {"folder", "path", "beside"}) {
        for (const std::string file : {"pixwork.exe", "tarmaq.exe", "TARMAQ.EXE"}) {
            SCOPED_TRACE(where + " " + file);
            const std::string folder = newFolder(), bin = newFolder(), own = newFolder();
            const std::string at = where == "folder" ? folder : where == "path" ? bin : own;
            fs::copy_file(player, at + "/" + file);
            const Spot button = file == "pixwork.exe" ? launcher::pixworkButton : launcher::tarmaqButton;
            const programkit::Ending ran = pressInLauncher(button, folder, own, bin);
            EXPECT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
            EXPECT_TRUE(fs::exists(folder + "/desktop.png")) << "the program did not run";
        }
    }
}

// A DOS tarmaq.exe goes to DOSBox, whichever of its builds is found along
// PATH, beside the launcher or where its installer puts it, with the
// launcher's folder as drive C:. The stand-in for DOSBox notes how it was
// called in ran.txt; without one nothing runs.
TEST_F(WineFiles, TheLauncherRunsADosTarmaqThroughTheDosboxItFinds) {
    const std::string drive = std::string(WINDOWS_BUILD) + "/wine/drive_c/";
    const struct {
        const char* where;  // "path", "beside", or a folder of drive C:
        const char* file;
    } cases[] = {
        {"path", "dosbox.exe"},
        {"beside", "dosbox-x.exe"},
        {"Program Files/DOSBox Staging", "dosbox.exe"},
        {"DOSBox-X", "dosbox-x.exe"},
        {"Program Files (x86)/DOSBox-0.74-3", "DOSBox.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string folder = newFolder(), bin = newFolder(), own = newFolder();
        fs::copy_file(STANDIN_GAME, folder + "/tarmaq.exe");
        const std::string where = c.where;
        const bool onDrive = where != "path" && where != "beside";
        const std::string installed = where == "path" ? bin : where == "beside" ? own : drive + where;
        fs::create_directories(installed);
        fs::copy_file(winekit::program("tests/wine/dosbox.exe"), installed + "/" + c.file);
        const programkit::Ending ran = pressInLauncher(launcher::tarmaqButton, folder, own, bin);
        // Drive C: is the Wine prefix's, which other tests share.
        if (onDrive) fs::remove_all(installed);
        EXPECT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
        std::string windowsFolder = "Z:" + folder;
        std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
        // DOSBox is called by the name looked for, whatever its file's case.
        std::string called = c.file;
        std::transform(called.begin(), called.end(), called.begin(), ::tolower);
        EXPECT_EQ(unixLines(slurp(folder + "/ran.txt")),
                  "16|" + called + "|-conf|NUL|-conf|dosbox.conf|-noautoexec|-c|mount c .|-c|c:|-c|config -securemode|"
                                   "-c|tarmaq.exe|-c|exit|" + windowsFolder + "|(unset)\n");
    }
    // And with none, nothing.
    const std::string folder = newFolder(), bin = newFolder(), own = newFolder();
    fs::copy_file(STANDIN_GAME, folder + "/tarmaq.exe");
    const programkit::Ending ran = pressInLauncher(launcher::tarmaqButton, folder, own, bin);
    EXPECT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
    EXPECT_EQ(listing(folder), "tarmaq tarmaq.exe ");
}

// The window programs open no console of their own, carpng does.
TEST_F(WineFiles, OnlyCarpngIsAConsoleProgram) {
    // The subsystem of a Windows program is a field of its PE header.
    auto subsystem = [](const std::string& aName) {
        const std::string bytes = slurp(winekit::program(aName));
        if (bytes.size() < 0x40) return -1;
        const size_t header = size_t(static_cast<unsigned char>(bytes[0x3C])) |
                              size_t(static_cast<unsigned char>(bytes[0x3D])) << 8;
        const size_t field = header + 24 + 68;  // past the signature and the file header
        if (bytes.size() < field + 2 || bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0) return -1;
        return int(static_cast<unsigned char>(bytes[field]));
    };
    constexpr int window = 2, console = 3;
    EXPECT_EQ(subsystem("hubdeck.exe"), window);
    EXPECT_EQ(subsystem("pixwork.exe"), window);
    EXPECT_EQ(subsystem("carpng/carpng.exe"), console);
}

// A name Windows keeps for a device and a write-protected file: the editor
// says so as the Linux build says it of a folder and a write-protected
// file, and nothing is written.
TEST_F(WineFiles, TheEditorRefusesADeviceNameAndAWriteProtectedFile) {
    const std::string kept = slurp(SOURCE_DIR "/examples/cars/taxi.car");
    for (const std::string name : {"con.car", "Aux.txt", "locked.car"}) {
        SCOPED_TRACE(name);
        editor::Script s;
        s.press(editor::at::newCar);
        s.pick(Red);
        s.paint(5, 5);
        s.press(editor::at::saveAs);
        s.name("tarmaq\\" + name);
        s.press(editor::at::saveOrOpen);
        s.shot("refused.png");

        const std::string windows = newFolder(), linux = newFolder();
        const bool locked = name == "locked.car";
        if (locked) {
            for (const std::string& folder : {windows, linux}) {
                spit(folder + "/tarmaq/" + name, kept);
                chmod((folder + "/tarmaq/" + name).c_str(), 0444);
            }
        } else {
            // On Linux the name is an ordinary one; a folder under it is
            // refused with the same message.
            fs::create_directory(linux + "/tarmaq/" + name);
        }
        const programkit::Ending ran = onWindows("pixwork-headless.exe", {}, windows, s.text());
        ASSERT_TRUE(ran.exitedWith(0)) << ran.how() << ran.output();
        ASSERT_TRUE(onLinux(PIXWORK_HEADLESS, {}, linux, s.text()).exitedWith(0));
        const std::string shot = slurp(windows + "/refused.png");
        EXPECT_FALSE(shot.empty());
        EXPECT_TRUE(shot == slurp(linux + "/refused.png")) << "the editor's answer differs from Linux's";
        if (locked) {
            EXPECT_EQ(slurp(windows + "/tarmaq/" + name), kept);
            EXPECT_EQ(listing(windows + "/tarmaq"), name + " ");
        } else {
            EXPECT_EQ(listing(windows + "/tarmaq"), "");
        }
    }
}

TEST_F(WineFiles, CarpngMakesThePicturesOfEveryExampleCarAsTheLinuxBuildDoes) {
    const std::string folder = newFolder();
    int cars = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(SOURCE_DIR "/examples/cars")) {
        if (e.path().extension() != ".car") continue;
        ++cars;
        const std::string car = e.path().filename();
        SCOPED_TRACE(car);
        fs::copy_file(e.path(), folder + "/" + car);
        for (const std::string scale : {"1", "4"}) {
            const programkit::Ending win =
                onWindows("carpng/carpng.exe", {"export", car, "win.png", "--scale", scale}, folder);
            ASSERT_TRUE(win.exitedWith(0)) << win.how() << win.output();
            ASSERT_TRUE(onLinux(CARPNG, {"export", car, "linux.png", "--scale", scale}, folder).exitedWith(0));
            EXPECT_TRUE(slurp(folder + "/win.png") == slurp(folder + "/linux.png")) << "at scale " << scale;
        }
        // And back: the picture gives the car file it came from.
        ASSERT_TRUE(onWindows("carpng/carpng.exe", {"import", "win.png", "back.car"}, folder).exitedWith(0));
        EXPECT_EQ(slurp(folder + "/back.car"), slurp(e.path()));
        fs::remove(folder + "/back.car");
    }
    EXPECT_GE(cars, 5);
    const std::string cars_ = newFolder();
    fs::copy(SOURCE_DIR "/examples/cars", cars_ + "/cars");
    // Names beyond ASCII, in the folder and on the command line.
    fs::copy_file(SOURCE_DIR "/examples/cars/taxi.car", cars_ + "/cars/bär.car");
    ASSERT_TRUE(onWindows("carpng/carpng.exe", {"export", "cars/bär.car", "wä.png"}, cars_).exitedWith(0));
    ASSERT_TRUE(onLinux(CARPNG, {"export", "cars/bär.car", "lä.png"}, cars_).exitedWith(0));
    EXPECT_TRUE(slurp(cars_ + "/wä.png") == slurp(cars_ + "/lä.png"));
    ASSERT_TRUE(onWindows("carpng/carpng.exe", {"sheet", "cars", "win.png"}, cars_).exitedWith(0));
    ASSERT_TRUE(onLinux(CARPNG, {"sheet", "cars", "linux.png"}, cars_).exitedWith(0));
    EXPECT_TRUE(slurp(cars_ + "/win.png") == slurp(cars_ + "/linux.png")) << "the sheets differ";
}

TEST_F(WineFiles, CarpngRefusesWithTheLinuxBuildsMessagesAndStatuses) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"export"},
        {"export", "good.car"},
        {"frobnicate", "good.car", "x.png"},
        {"export", "good.car", "x.png", "--scale", "0"},
        {"export", "good.car", "x.png", "--scale", "65"},
        {"export", "missing.car", "x.png"},
        {"export", "bad.car", "x.png"},
        {"export", "good.car", "good.car"},
        {"export", "good.car", "folder"},
        {"export", "good.car", "locked.png"},
        {"import", "missing.png", "x.car"},
        {"import", "good.car", "x.car"},
        {"import", "locked.png", "locked.car"},
        {"sheet", "missing", "x.png"},
        // What the user typed comes back escaped where it would work the terminal.
        {"thumbnail", "\x1B[2J", "good.car", "x.png"},
        {"export", "good.car", "x.png", "--scale", "\xC2\x9B" "2"},
        {"export", "cars/\x1B]0;X\a.car", "x.png"},
    };
    for (const std::vector<std::string>& args : refused) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        SCOPED_TRACE(line);
        std::string outputs[2];
        int codes[2];
        for (int windows : {0, 1}) {
            const std::string folder = newFolder();
            fs::copy_file(SOURCE_DIR "/examples/cars/taxi.car", folder + "/good.car");
            spit(folder + "/bad.car", "not a car");
            fs::create_directory(folder + "/folder");
            ASSERT_TRUE(onLinux(CARPNG, {"export", "good.car", "locked.png"}, folder).exitedWith(0));
            fs::copy_file(folder + "/good.car", folder + "/locked.car");
            chmod((folder + "/locked.png").c_str(), 0444);
            chmod((folder + "/locked.car").c_str(), 0444);
            const programkit::Ending e =
                windows ? onWindows("carpng/carpng.exe", args, folder) : onLinux(CARPNG, args, folder);
            ASSERT_TRUE(e.exited) << e.how();
            codes[windows] = e.code;
            outputs[windows] = unixLines(e.output());
            EXPECT_EQ(slurp(folder + "/locked.png").substr(0, 4), "\x89PNG");
            EXPECT_FALSE(fs::exists(folder + "/x.png") || fs::exists(folder + "/x.car"));
        }
        EXPECT_NE(codes[0], 0);
        EXPECT_EQ(codes[1], codes[0]);
        EXPECT_EQ(outputs[1], outputs[0]);
    }
}

// Editors saving at once in one folder, two of them to each name: each
// clears what killed saves left there, and none takes another's new file,
// still being written, for such a leftover. A save that failed would leave
// its message in the editor's last picture, which the Linux build, saving
// alone, shows without one.
TEST_F(WineFiles, SavesRacingInOneFolderAllSucceed) {
    constexpr int editors = 4, saves = 60;
    const std::string windows = newFolder(), linux = newFolder();
    std::vector<std::string> scripts;
    for (int e = 0; e < editors; ++e) {
        editor::Script s;
        s.press(editor::at::newCar);
        s.pick(Red);
        s.paint(e, e);
        s.press(editor::at::saveAs);
        s.name("tarmaq\\car" + std::to_string(e % 2) + ".car");
        s.press(editor::at::saveOrOpen);
        for (int i = 1; i < saves; ++i) {
            s.press(editor::at::saveAs);
            s.press(editor::at::saveOrOpen);
        }
        s.shot("last" + std::to_string(e) + ".png");
        scripts.push_back(s.text());
    }
    std::vector<programkit::Ending> endings(editors);
    std::vector<std::thread> running;
    for (int e = 0; e < editors; ++e)
        running.emplace_back([&, e] { endings[e] = onWindows("pixwork-headless.exe", {}, windows, scripts[e]); });
    for (std::thread& t : running) t.join();
    for (int e = 0; e < editors; ++e) {
        SCOPED_TRACE("editor " + std::to_string(e));
        ASSERT_TRUE(endings[e].exitedWith(0)) << endings[e].how() << endings[e].output();
        ASSERT_TRUE(onLinux(PIXWORK_HEADLESS, {}, linux, scripts[e]).exitedWith(0));
        const std::string last = "/last" + std::to_string(e) + ".png";
        EXPECT_TRUE(slurp(windows + last) == slurp(linux + last)) << "a save failed";
    }
    EXPECT_EQ(listing(windows + "/tarmaq"), "car0.car car1.car ");
}

// The zip's size as docs/windows.md and the zip's own README.txt tell it:
// "about N MB", true to a tenth of a megabyte.
TEST_F(WineFiles, TheReadmesTellTheZipsTrueSize) {
    std::uintmax_t size = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(SOURCE_DIR "/build/dist")) {
        const std::string name = e.path().filename();
        if (name.size() > 10 && name.compare(name.size() - 10, 10, "-win64.zip") == 0) size = e.file_size();
    }
    if (size == 0) GTEST_SKIP() << "no zip in build/dist; bash scripts/windows.sh makes it";
    const struct {
        const char* file;
        const char* after;  // the words the size follows
    } readmes[] = {{SOURCE_DIR "/docs/windows.md", "-win64.zip` ("}, {SOURCE_DIR "/docs/windows-readme.txt", "The zip "}};
    for (const auto& r : readmes) {
        SCOPED_TRACE(r.file);
        const std::string text = slurp(r.file);
        const size_t about = text.find("about ", text.find(r.after));
        ASSERT_NE(about, std::string::npos) << "no size told";
        const double told = std::atof(text.c_str() + about + 6);
        EXPECT_EQ(text.compare(text.find(' ', about + 6), 3, " MB"), 0) << text.substr(about, 20);
        EXPECT_NEAR(told, double(size) / 1e6, 0.1) << "the zip is " << size << " bytes";
    }
}

// The longest names the file system takes, new and over a file that is
// there: the new file beside it never makes its name too long.
TEST_F(WineFiles, CarpngWritesTheLongestNamesNewAndOverAFile) {
    const std::string folder = newFolder();
    fs::remove(folder + "/tarmaq");
    fs::copy_file(SOURCE_DIR "/examples/cars/taxi.car", folder + "/good.car");
    ASSERT_TRUE(onLinux(CARPNG, {"export", "good.car", "linux.png"}, folder).exitedWith(0));
    for (size_t length : {240, 254, 255}) {
        const std::string out = std::string(length - 4, 'n') + ".png";
        for (bool there : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (there ? " over a file" : " new"));
            if (there) spit(folder + "/" + out, "old");
            const programkit::Ending e = onWindows("carpng/carpng.exe", {"export", "good.car", out}, folder);
            EXPECT_TRUE(e.exitedWith(0)) << e.how() << e.output();
            EXPECT_TRUE(slurp(folder + "/" + out) == slurp(folder + "/linux.png"));
        }
        fs::remove(folder + "/" + out);
    }
    EXPECT_EQ(listing(folder), "good.car linux.png ");
}

// A picture under a name Windows keeps for a device is refused as a folder
// is, and never written to the device.
TEST_F(WineFiles, CarpngRefusesADeviceNameAsItRefusesAFolder) {
    const std::string folder = newFolder();
    fs::copy_file(SOURCE_DIR "/examples/cars/taxi.car", folder + "/good.car");
    fs::create_directory(folder + "/folder");
    const programkit::Ending device = onWindows("carpng/carpng.exe", {"export", "good.car", "nul.png"}, folder);
    const programkit::Ending asFolder = onWindows("carpng/carpng.exe", {"export", "good.car", "folder"}, folder);
    ASSERT_TRUE(device.exited && asFolder.exited);
    EXPECT_NE(asFolder.code, 0);
    EXPECT_EQ(device.code, asFolder.code) << device.output();
    EXPECT_FALSE(fs::exists(folder + "/nul.png"));
}

}  // namespace
