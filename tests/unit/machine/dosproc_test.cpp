#include "dosproc.h"

#include <signal.h>
#include <sys/stat.h>

#include "dosbox.h"
#include "headless.h"
#include "kit/tempfolder.h"
#include "programkind.h"

namespace {

// Programs in a fresh folder, with PATH and the current folder restored after.
class ProgramTest : public PathTest {
protected:
    void TearDown() override {
        unsetenv("PROBE_MARK");
        PathTest::TearDown();
    }

    // A shell script at aPath that runs aBody.
    static void script(const std::string& aPath, const std::string& aBody, mode_t aMode = 0755) {
        spit(aPath, "#!/bin/sh\n" + aBody + "\n");
        ASSERT_EQ(chmod(aPath.c_str(), aMode), 0);
    }
};

TEST_F(ProgramTest, SearchesTheCurrentFolderThenPathInOrder) {
    for (const char* folder : {"a", "b", "c", "a/folder", "b/dir"}) ASSERT_EQ(mkdir(folder, 0777), 0);
    script("tool", "");
    script("a/tool", "");
    script("a/only", "");
    script("b/only", "");
    script("b/last", "");
    script("a/game", "");  // the host program of game.exe
    script("b/game.exe", "");
    script("c/both", "");
    script("c/both.exe", "");
    script("a/plain", "", 0644);
    script("b/plain", "");
    script("b/folder", "");
    script("b/dir/tool", "");

    struct Case {
        const char* path;  // null: PATH unset
        const char* name;
        const char* found;  // below the test's folder; null: not found
    } cases[] = {
        {"@/a:@/b", "tool", "tool"},
        {"@/a:@/b", "tool.exe", "tool"},
        {"@/a:@/b", "only", "a/only"},
        {"@/b:@/a", "only", "b/only"},
        {"@/a:@/b", "last", "b/last"},
        {"@/a:@/b", "game.exe", "a/game"},  // each folder in full before the next
        {"@/b:@/a", "game.exe", "b/game.exe"},
        {"@/a:@/b", "GAME.EXE", "a/game"},
        {"@/c", "both.exe", "c/both.exe"},  // the name as written first
        {"@/b", "game", nullptr},           // ".exe" is only ever dropped
        {"@/a:@/b", "plain", "b/plain"},    // not executable
        {"@/a", "plain", nullptr},
        {"@/a:@/b", "folder", "b/folder"},  // a folder is no program
        {"@/a", "folder", nullptr},
        {"@/a/:@/b/", "last", "b/last"},
        {"a:b", "last", "b/last"},  // relative to the current folder
        {"@/nosuch:@/b", "last", "b/last"},
        {"::@/b:", "last", "b/last"},
        {"", "only", nullptr},
        {":", "only", nullptr},
        {nullptr, "only", nullptr},
        {nullptr, "tool.exe", "tool"},
        {"@/a:@/b", "nothing", nullptr},
        {"@/a:@/b", "", nullptr},
        {"@/a:@/b", "b\\dir\\tool", "b/dir/tool"},  // a name with a folder is looked for only there
        {"@/a:@/b", "B\\DIR\\TOOL.EXE", "b/dir/tool"},
        {"@/a:@/b", "c/both.exe", "c/both.exe"},
        {"@/a:@/b", "nosuch\\tool", nullptr},
        {"@/a:@/b", "b\\dir\\only", nullptr},
    };
    for (const Case& c : cases) {
        if (c.path)
            setPath(c.path);
        else
            unsetenv("PATH");
        const char* found = searchpath(c.name);
        std::string where = std::string("PATH ") + (c.path ? c.path : "unset") + ", " + c.name;
        if (c.found)
            EXPECT_STREQ(found, (root + "/" + c.found).c_str()) << where;
        else
            EXPECT_EQ(found, nullptr) << where << " found " << (found ? found : "");
    }
}

TEST_F(ProgramTest, RunsTheProgramDirectlyWithTheCallersFolderAndEnvironment) {
    ASSERT_EQ(mkdir("bin", 0777), 0);
    ASSERT_EQ(mkdir("work", 0777), 0);
    // A name that a shell would read as two commands.
    ASSERT_EQ(symlink(PROGRAM_PROBE, "bin/my probe;touch x"), 0);
    setPath("@/bin");
    ASSERT_EQ(chdir("work"), 0);
    setenv("PROBE_MARK", "$HOME `id`", 1);
    int before = headless::programRuns();
    EXPECT_EQ(runprogram("my probe;touch x.exe"), 0);
    EXPECT_EQ(headless::programRuns(), before + 1);
    EXPECT_EQ(slurp("ran.txt"), "1|my probe;touch x|" + root + "/work|$HOME `id`\n");
    EXPECT_EQ(listing("."), "ran.txt ");
}

TEST_F(ProgramTest, AnswersHowTheProgramEnded) {
    script("three", "exit 3");
    script("killed", "kill -KILL $$");
    spit("broken", "#!/nosuch/interpreter\n");
    ASSERT_EQ(chmod("broken", 0755), 0);
    script("plain", "echo ran > ran.txt", 0644);
    struct Case {
        const char* name;
        int status;
        int runs;
    } cases[] = {
        {"three.exe", 3, 1},   {"killed", 128 + 9, 1}, {"broken", -1, 1},  // found, but cannot be started
        {"plain", -1, 0},                                                  // not executable: nothing is run
        {"nosuch.exe", -1, 0},
    };
    for (const Case& c : cases) {
        int before = headless::programRuns();
        EXPECT_EQ(runprogram(c.name), c.status) << c.name;
        EXPECT_EQ(headless::programRuns(), before + c.runs) << c.name;
    }
    EXPECT_EQ(listing("."), "broken killed plain three ");
}

}  // namespace

namespace {

TEST_F(ProgramTest, TakesPathEntriesAsWrittenAndPrefersTheExactName) {
    for (const char* folder : {"a", "b", "Up", "up", "back\\slash"}) ASSERT_EQ(mkdir(folder, 0777), 0);
    script("a/Tool", "");
    script("b/tool", "");
    script("Up/upper", "");
    script("back\\slash/odd", "");
    ASSERT_EQ(mkdir("back", 0777), 0);
    ASSERT_EQ(mkdir("back/slash", 0777), 0);
    script("back/slash/bent", "");
    struct Case {
        const char* path;
        const char* name;
        const char* found;  // below the test's folder; null: not found
    } cases[] = {
        {"@/a:@/b", "tool", "b/tool"},       // the exact name, though later on PATH
        {"@/a:@/b", "tool.exe", "b/tool"},
        {"@/a", "tool", "a/Tool"},           // else a name that differs in case only
        {"@/a:@/b", "TOOL.EXE", "a/Tool"},   // no exact name anywhere: PATH in order
        {"@/up", "upper", nullptr},          // the folder as written, not "Up"
        {"@/UP", "upper", nullptr},
        {"@/Up", "upper", "Up/upper"},
        {"@/back\\slash", "odd", "back\\slash/odd"},  // a backslash is part of the name
        {"@/back\\slash", "bent", nullptr},
    };
    for (const Case& c : cases) {
        setPath(c.path);
        const char* found = searchpath(c.name);
        std::string where = std::string("PATH ") + c.path + ", " + c.name;
        if (c.found)
            EXPECT_STREQ(found, (root + "/" + c.found).c_str()) << where;
        else
            EXPECT_EQ(found, nullptr) << where << " found " << (found ? found : "");
    }
}

TEST_F(ProgramTest, FindsProgramsBesideTheRunningOneLast) {
    const std::string probe = PROGRAM_PROBE;
    const std::string name = probe.substr(probe.rfind('/') + 1);
    setPath("");
    EXPECT_STREQ(searchpath(name.c_str()), probe.c_str());
    // Anything on the way before wins.
    script(name, "");
    EXPECT_STREQ(searchpath(name.c_str()), (root + "/" + name).c_str());
}

TEST_F(ProgramTest, InterruptAndQuitFromTheTerminalAreTheStartedProgramsAlone) {
    // Were the keys the caller's too, this test would end right here.
    script("interrupts", "kill -INT $PPID; kill -QUIT $PPID; sleep 0.1; kill -INT $$; echo alive > alive.txt");
    EXPECT_EQ(runprogram("interrupts"), 128 + SIGINT);
    EXPECT_EQ(listing("."), "interrupts ");
    // And the caller's own handling is back as it was.
    struct sigaction now;
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// The headers of other systems' programs: "MZ", and where it points at 0x3c
// a "PE" header for Windows.
std::string dosProgram() { return "MZ" + std::string(0x3a, '\x90') + std::string("\xff\x00\x00\x00", 4); }
std::string windowsProgram() { return "MZ" + std::string(0x3a, '\0') + std::string("\x40\0\0\0PE\0\0", 8); }

TEST(ProgramKind, IsToldByTheHeadersAlone) {
    using programfiles::ProgramKind;
    const struct {
        const char* what;
        std::string bytes;
        ProgramKind kind;
    } cases[] = {
        {"empty", "", ProgramKind::Native},
        {"a script", "#!/bin/sh\n", ProgramKind::Native},
        {"lower-case mz", "mz" + dosProgram().substr(2), ProgramKind::Native},
        {"MZ alone", "MZ", ProgramKind::Dos},
        {"MZ, its pointer cut short", "MZ" + std::string(0x3a, '\0') + "\x40", ProgramKind::Dos},
        {"MZ pointing past the end", dosProgram(), ProgramKind::Dos},
        {"MZ pointing at PE without its zeros", windowsProgram().substr(0, 0x42) + "xx", ProgramKind::Dos},
        {"MZ pointing at NE (16-bit Windows)", "MZ" + std::string(0x3a, '\0') + std::string("\x40\0\0\0NE\0\0", 8),
         ProgramKind::Dos},
        {"MZ pointing at PE", windowsProgram(), ProgramKind::Windows},
    };
    for (const auto& c : cases) {
        spit("/tmp/pixwork-kind", c.bytes);
        EXPECT_EQ(programfiles::programKind("/tmp/pixwork-kind"), c.kind) << c.what;
    }
    std::remove("/tmp/pixwork-kind");
    EXPECT_EQ(programfiles::programKind("/nosuch/file"), ProgramKind::Native);
}

TEST(DosboxArguments, MountTheFolderAsCAndAProgramFromElsewhereAsD) {
    const std::vector<std::string> start{"-noautoexec", "-c", "mount c \"/home/u/my game\""};
    const std::vector<std::string> end{"-c", "exit"};
    const struct {
        const char* program;
        const char* folder;
        std::vector<std::string> middle;  // between start and end; empty: no arguments at all
    } cases[] = {
        {"/home/u/my game/TARMAQ.EXE", "/home/u/my game", {"-c", "c:", "-c", "TARMAQ.EXE"}},
        {"/home/u/my game/tarmaq.exe", "/home/u/my game/", {"-c", "c:", "-c", "tarmaq.exe"}},
        {"/opt/games/tarmaq.exe", "/home/u/my game",
         {"-c", "mount d \"/opt/games/\"", "-c", "c:", "-c", "d:\\tarmaq.exe"}},
        {"/home/u/tarmaq.exe", "/home/u/my game", {"-c", "mount d \"/home/u/\"", "-c", "c:", "-c", "d:\\tarmaq.exe"}},
        // A quote would end the name and the rest be read as commands.
        {"/home/u/my game/tarmaq.exe", "/home/u/my\" > x", {}},
        {"/home/\"u\"/tarmaq.exe", "/home/u/my game", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        if (!c.middle.empty()) {
            expected = start;
            expected[2] = std::string("mount c \"") + c.folder + "\"";
            expected.insert(expected.end(), c.middle.begin(), c.middle.end());
            expected.insert(expected.end(), end.begin(), end.end());
        }
        EXPECT_EQ(programfiles::dosboxArguments(c.program, c.folder), expected) << c.program << " in " << c.folder;
    }
    // At the root, the drive is the root itself.
    EXPECT_EQ(programfiles::dosboxArguments("/tarmaq.exe", "/"),
              (std::vector<std::string>{"-noautoexec", "-c", "mount c \"/\"", "-c", "c:", "-c", "tarmaq.exe", "-c", "exit"}));
}

// Programs of other systems, run by emulators that stand in for DOSBox and
// Wine: the probe, which notes how it was called.
class OtherSystemsProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* folder : {"bin", "games", "tarmaq"}) ASSERT_EQ(mkdir(folder, 0777), 0);
        setPath("@/bin:@/games");
    }
    void emulator(const char* aName) { ASSERT_EQ(symlink(PROGRAM_PROBE, (std::string("bin/") + aName).c_str()), 0); }
    static std::string lastNote() { return headless::notes().empty() ? "" : headless::notes().back(); }
};

TEST_F(OtherSystemsProgramTest, ADosProgramRunsThroughDosboxWithTheCurrentFolderAsC) {
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox"));
    struct Case {
        const char* file;  // the game, never executable
        const char* name;
        const char* commands;  // DOSBox's, after the current folder's mount
        int argc;
    } cases[] = {
        {"TARMAQ.EXE", "tarmaq.exe", "-c|c:|-c|TARMAQ.EXE", 10},
        {"tarmaq.exe", "TARMAQ.EXE", "-c|c:|-c|tarmaq.exe", 10},
        {"games/Tarmaq.Exe", "tarmaq.exe", "-c|mount d \"@/games/\"|-c|c:|-c|d:\\Tarmaq.Exe", 12},
    };
    for (const Case& c : cases) {
        spit(c.file, dosProgram());
        ASSERT_EQ(chmod(c.file, 0644), 0);
        EXPECT_STREQ(searchpath(c.name), (root + "/" + c.file).c_str()) << c.file;
        EXPECT_EQ(runprogram(c.name), 0) << c.file;
        std::string commands = c.commands;
        if (commands.find('@') != std::string::npos) commands.replace(commands.find('@'), 1, root);
        EXPECT_EQ(slurp("ran.txt"), std::to_string(c.argc) + "|dosbox|-noautoexec|-c|mount c \"" + root + "\"|" +
                                        commands + "|-c|exit|" + root + "|(unset)\n")
            << c.file;
        std::remove(c.file);
        std::remove("ran.txt");
    }
}

TEST_F(OtherSystemsProgramTest, AWindowsProgramRunsThroughWine) {
    ASSERT_NO_FATAL_FAILURE(emulator("wine"));
    spit("games/tarmaq.exe", windowsProgram());
    EXPECT_EQ(runprogram("tarmaq.exe"), 0);
    EXPECT_EQ(slurp("ran.txt"), "2|wine|" + root + "/games/tarmaq.exe|" + root + "|(unset)\n");
}

TEST_F(OtherSystemsProgramTest, WithoutItsEmulatorAProgramIsNotFoundAndTheNoteSaysWhatToInstall) {
    // Each emulator is there for the other system's programs only.
    ASSERT_NO_FATAL_FAILURE(emulator("wine"));
    spit("tarmaq.exe", dosProgram());
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox-x"));
    ASSERT_EQ(unlink("bin/dosbox-x"), 0);
    spit("games/pixwork.exe", "#!/bin/sh\n");  // neither executable nor another system's
    const struct {
        const char* name;
        const char* note;
    } cases[] = {
        {"tarmaq.exe", "tarmaq.exe is a DOS program: install dosbox to run it"},
        {"TARMAQ.EXE", "TARMAQ.EXE is a DOS program: install dosbox to run it"},
        {"pixwork.exe", "pixwork not found"},  // by the name looked for here
    };
    const int runs = headless::programRuns();
    for (const auto& c : cases) {
        EXPECT_EQ(searchpath(c.name), nullptr) << c.name;
        notfound(c.name);
        EXPECT_EQ(lastNote(), c.note);
        EXPECT_EQ(runprogram(c.name), -1) << c.name;
    }
    spit("tarmaq.exe", windowsProgram());
    ASSERT_EQ(unlink("bin/wine"), 0);
    notfound("tarmaq.exe");
    EXPECT_EQ(lastNote(), "tarmaq.exe is a Windows program: install wine to run it");
    EXPECT_EQ(headless::programRuns(), runs);
    EXPECT_EQ(listing("."), "bin games tarmaq tarmaq.exe ");
}

// DOS runs a program only by a name ending in .exe or .com, so DOSBox
// would only say its command is wrong.
TEST_F(OtherSystemsProgramTest, ADosProgramWithoutItsExtensionGetsANoteNotDosbox) {
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox"));
    spit("games/tarmaq", dosProgram());
    ASSERT_EQ(chmod("games/tarmaq", 0755), 0);
    const int runs = headless::programRuns();
    for (const char* name : {"tarmaq.exe", "tarmaq"}) {
        EXPECT_EQ(searchpath(name), nullptr) << name;
        notfound(name);
        EXPECT_EQ(lastNote(), "tarmaq is a DOS program: DOSBox runs it only by a name ending in .exe or .com") << name;
        EXPECT_EQ(runprogram(name), -1) << name;
    }
    EXPECT_EQ(headless::programRuns(), runs);
    spit("games/tarmaq.com", dosProgram());
    ASSERT_EQ(chmod("games/tarmaq.com", 0755), 0);
    EXPECT_EQ(runprogram("tarmaq.com"), 0);
}

TEST(DosboxRunsName, OnlyAnExeOrComInAnyCase) {
    for (const char* name : {"tarmaq.exe", "/g/TARMAQ.EXE", "c:\\x\\Tarmaq.Com", "a.b.exe"})
        EXPECT_TRUE(programfiles::dosboxRunsName(name)) << name;
    for (const char* name : {"tarmaq", "/g.exe/tarmaq", "tarmaq.bat", ".exe", "tarmaq.exe.txt", "tarmaq."})
        EXPECT_FALSE(programfiles::dosboxRunsName(name)) << name;
}

TEST_F(OtherSystemsProgramTest, DosboxFindsNoFolderNamedWithAQuote) {
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox"));
    spit("games/tarmaq.exe", dosProgram());
    ASSERT_EQ(mkdir("say \"hi\"", 0777), 0);
    ASSERT_EQ(chdir("say \"hi\""), 0);
    EXPECT_EQ(searchpath("tarmaq.exe"), nullptr);
    notfound("tarmaq.exe");
    EXPECT_EQ(lastNote(), "tarmaq.exe is a DOS program: DOSBox cannot run it from a folder with \" in its name");
    EXPECT_EQ(listing("."), "");
}

}  // namespace
