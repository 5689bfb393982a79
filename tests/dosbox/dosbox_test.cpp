#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "dosproc.h"
#include "headless.h"
#include "kit/tempfolder.h"

namespace {

namespace fs = std::filesystem;

const std::string car = "CCar\nthe stand-in reads this\n";

// The real DOSBox, found on PATH, run by the launcher's own start from a
// folder of the test's, with a home of its own so that what it writes
// there is seen.
class RealDosbox : public PathTest {
protected:
    void SetUp() override {
        const char* dosbox = searchpath("dosbox");
        ASSERT_TRUE(dosbox) << "no dosbox installed (scripts/install-deps.sh installs it)";
        const std::string found = dosbox;
        PathTest::SetUp();
        fs::create_directory("bin");
        fs::create_directory("home");
        fs::create_symlink(found, "bin/dosbox");
        setPath("@/bin");
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        spit("victim.txt", "keep me");
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        PathTest::TearDown();
    }

    // A folder below the test's with the game's stand-in and the car it reads.
    static void gameFolder(const std::string& aFolder, const char* aGame = STANDIN_GAME) {
        fs::create_directories(aFolder + "/tarmaq");
        fs::copy_file(aGame, aFolder + "/tarmaq.exe");
        spit(aFolder + "/tarmaq/car00.car", car);
    }

    // Nothing of the test's folder changed but what the game writes.
    void expectNothingElse() {
        EXPECT_EQ(slurp(root + "/victim.txt"), "keep me");
        EXPECT_TRUE(fs::is_empty(root + "/home")) << "DOSBox wrote into the home";
    }
};

// A name of every byte but the separator, in parts that a folder's name
// may be.
std::string everyByte() {
    std::string low, high;
    for (int byte = 1; byte < 128; ++byte)
        if (byte != '/') low += char(byte);
    for (int byte = 128; byte < 256; ++byte) high += char(byte);
    return low + "/" + high;
}

TEST_F(RealDosbox, RunsTheGameInTheCurrentFolderWhateverItsName) {
    // A sibling that a name read as commands or variables would reach.
    gameFolder("sib");
    const std::string names[] = {
        "x\nmount e ..\ndel e:\\victim.txt\nrem ",
        "sib%Q%",
        "50% off",
        "say \"hi\"",
        std::string(200, 'y') + "/" + std::string(200, 'z'),
        everyByte(),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        gameFolder(name);
        ASSERT_EQ(chdir(name.c_str()), 0);
        EXPECT_EQ(runprogram("tarmaq.exe"), 0);
        EXPECT_EQ(slurp("tarmaq/READ.TXT"), car) << "the game did not run here";
        ASSERT_EQ(chdir(root.c_str()), 0);
        EXPECT_FALSE(fs::exists("sib/tarmaq/READ.TXT")) << "the sibling's game ran";
        expectNothingElse();
    }
}

TEST_F(RealDosbox, RunsAGameAlongPathFromAFolderOfAnyNameItCanSay) {
    // All but the separators of folders and of PATH, and the quotes.
    std::string printable, high;
    for (int byte = ' '; byte < 0x7f; ++byte)
        if (byte != '/' && byte != ':' && byte != '"' && byte != '\'') printable += char(byte);
    for (int byte = 128; byte < 256; ++byte) high += char(byte);
    fs::create_directories("work/tarmaq");
    spit("work/tarmaq/car00.car", car);
    ASSERT_EQ(chdir("work"), 0);
    for (const std::string& name : {printable, high}) {
        SCOPED_TRACE(name);
        const std::string folder = root + "/" + name;
        fs::create_directory(folder);
        fs::copy_file(STANDIN_GAME, folder + "/tarmaq.exe");
        setenv("PATH", (root + "/bin:" + folder).c_str(), 1);
        EXPECT_EQ(runprogram("tarmaq.exe"), 0);
        EXPECT_EQ(slurp("tarmaq/READ.TXT"), car) << "the game did not run";
        std::remove("tarmaq/READ.TXT");
        fs::remove_all(folder);
    }
    expectNothingElse();
}

TEST_F(RealDosbox, AGameCannotMountAFolderOfItsOwn) {
    gameFolder("game", STANDIN_ESCAPE);
    ASSERT_EQ(chdir("game"), 0);
    EXPECT_EQ(runprogram("tarmaq.exe"), 0);
    EXPECT_FALSE(fs::exists(root + "/ESCAPED.TXT")) << "the game wrote above its drive";
    expectNothingElse();
}

}  // namespace
