// The Windows zip as a user unpacks it, under Wine on the test's own X
// display: hubdeck.exe's "Tarmaq" runs a DOS tarmaq.exe through the DOSBox
// that came in the zip, with nothing else installed. The game's file comes,
// no console window shows, nothing but the game's file is written into the
// folder nor any settings into the user's profile, and the menu comes
// back. A Wine prefix of its own, as the tests of one prefix share its X
// display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colours.h"
#include "kit/files.h"
#include "kit/launcherspots.h"
#include "kit/programkit.h"
#include "winekit.h"
#include "x11/desktop.h"

namespace fs = std::filesystem;

namespace {

using launcher::exitButton;
using launcher::menuBar;
constexpr int startMs = 30000;

// Every folder below aFolder, and every file with its size and time of
// change, one a line, sorted.
std::string tree(const std::string& aFolder) {
    std::vector<std::string> lines;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(aFolder)) {
        std::string line = fs::relative(e.path(), aFolder).string();
        struct stat s {};
        if (!e.is_directory() && stat(e.path().c_str(), &s) == 0)
            line += " " + std::to_string(s.st_size) + " " + std::to_string(s.st_mtim.tv_sec) + "." +
                    std::to_string(s.st_mtim.tv_nsec);
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Where DOSBox writes its settings at a first start: %LOCALAPPDATA%\DOSBox
// of each user of the Wine prefix.
std::vector<fs::path> settingsFolders(const std::string& aPrefix) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& user : fs::directory_iterator(aPrefix + "/drive_c/users"))
        folders.push_back(user.path() / "AppData/Local/DOSBox");
    return folders;
}

class WineDosbox : public Desktop {
protected:
    void SetUp() override {
        if (!winekit::notBuilt().empty()) GTEST_SKIP() << winekit::notBuilt();
        if (!fs::exists(WINDOWS_ZIP)) GTEST_SKIP() << "no " WINDOWS_ZIP "; bash scripts/windows.sh makes it";
    }
};

TEST_F(WineDosbox, TheZipsOwnDosboxRunsTheGameAndTheMenuComesBack) {
    ASSERT_TRUE(mySession->ok()) << "Xvfb did not start";
    const std::string top = newFolder();
    ASSERT_FALSE(top.empty());
    // A folder's name as users give them, which DOSBox must never read as
    // its commands.
    const std::string unpacked = top + "/Jo's 100% games";
    fs::create_directory(unpacked);
    const programkit::Ending unzipped = programkit::run({"unzip", "-q", WINDOWS_ZIP, "-d", unpacked}, unpacked, "", {}, 60);
    ASSERT_TRUE(unzipped.exitedWith(0)) << unzipped.how() << unzipped.output();
    const std::string folder = unpacked + "/" + fs::path(WINDOWS_ZIP).stem().string();
    fs::copy_file(STANDIN_GAME, folder + "/tarmaq.exe");
    const std::string car = slurp(SOURCE_DIR "/examples/cars/taxi.car");
    spit(folder + "/tarmaq/car00.car", car);
    const std::string before = tree(folder);
    const std::vector<fs::path> settings = settingsFolders(std::string(WINDOWS_BUILD) + "/wine-dosbox");
    for (const fs::path& f : settings) fs::remove_all(f);

    std::vector<std::string> env = mySession->environment();
    for (const std::string& v : winekit::environment("wine-dosbox")) env.push_back(v);
    Program program({"wine", folder + "/hubdeck.exe"}, env, folder);
    const std::string launcher = mySession->waitForWindow(program.pid(), startMs);
    ASSERT_FALSE(launcher.empty()) << "hubdeck.exe showed no window";
    mySession->focus(launcher);
    ASSERT_TRUE(comesTo(launcher, folder, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }))
        << "no menu in the launcher's window";

    // DOSBox's console, its status window, which Windows would name after
    // the program's file before DOSBox names it, stays unseen.
    std::set<std::string> seen;
    const auto look = [&] {
        for (const std::string& id : mySession->shownWindows()) seen.insert(mySession->windowName(id));
    };
    const std::string read = folder + "/tarmaq/READ.TXT";
    const auto clicked = std::chrono::steady_clock::now();
    ASSERT_TRUE(perform(Gestures(launcher).click(launcher::tarmaqButton)));
    ASSERT_TRUE(eventually([&] { look(); return fs::exists(read); }, startMs)) << "the game wrote nothing";
    std::cout << "the click to the game's file: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked).count()
              << " ms\n";
    EXPECT_TRUE(eventually([&] { look(); return slurp(read) == car; })) << "the game read something else";
    ASSERT_TRUE(eventually([&] { look(); return mySession->isVisible(launcher); }, startMs))
        << "the menu did not come back";
    for (const std::string& name : seen) {
        EXPECT_NE(name, "DOSBox Status Window");
        EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) << "a window: " << name;
    }

    mySession->focus(launcher);
    ASSERT_TRUE(perform(Gestures(launcher).click(menuBar)));
    ASSERT_TRUE(comesTo(launcher, folder, [](const RgbImage& s) { return colourAt(s, menuBar) == Blue; }))
        << "no menu after the game";
    std::string after = tree(folder);
    const size_t line = after.find("tarmaq/READ.TXT ");
    ASSERT_NE(line, std::string::npos);
    after.erase(line, after.find('\n', line) + 1 - line);
    EXPECT_EQ(after, before) << "DOSBox wrote into the game's folder";
    for (const fs::path& f : settings) EXPECT_FALSE(fs::exists(f)) << "DOSBox wrote its settings: " << f;

    ASSERT_TRUE(perform(Gestures(launcher).click(exitButton)));
    ASSERT_TRUE(program.waitExit(startMs)) << "\"Exit\" did not end the launcher";
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
