#include "dosproc.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The headers of other systems' programs: a whole MZ header, and where it
// points at 0x3c a "PE" header for Windows.
std::string dosProgram() {
    // 64 bytes, all in one page, two paragraphs of them the header.
    std::string bytes = "MZ" + std::string("\x40\0\x01\0\0\0\x02\0", 8) + std::string(0x36, '\x90');
    return bytes.replace(0x3c, 4, std::string("\xff\x00\x00\x00", 4));
}
std::string windowsProgram() { return "MZ" + std::string(0x3a, '\0') + std::string("\x40\0\0\0PE\0\0", 8); }

TEST(ProgramKind, IsToldByTheHeadersAlone) {
    using programfiles::ProgramKind;
    // A DOS header whose stated size is aPages pages with aLast bytes of
    // the last used, aParagraphs of them the header, in a file of aSize.
    auto header = [](unsigned aLast, unsigned aPages, unsigned aParagraphs, size_t aSize) {
        std::string bytes = dosProgram();
        bytes.resize(std::max<size_t>(aSize, 0x40), '\x90');
        bytes[2] = char(aLast & 0xff), bytes[3] = char(aLast >> 8);
        bytes[4] = char(aPages), bytes[5] = 0;
        bytes[8] = char(aParagraphs), bytes[9] = 0;
        return bytes.substr(0, aSize);
    };
    const struct {
        const char* what;
        std::string bytes;
        ProgramKind kind;
    } cases[] = {
        {"empty", "", ProgramKind::Native},
        {"a script", "#!/bin/sh\n", ProgramKind::Native},
        {"lower-case mz", "mz" + dosProgram().substr(2), ProgramKind::Native},
        {"a whole DOS program", dosProgram(), ProgramKind::Dos},
        {"more in the file than the header states", dosProgram() + "overlay", ProgramKind::Dos},
        {"a page and a half", header(256, 2, 2, 768), ProgramKind::Dos},
        {"whole pages", header(0, 2, 2, 1024), ProgramKind::Dos},
        {"MZ alone", "MZ", ProgramKind::CutShort},
        {"a header cut short", dosProgram().substr(0, 0x1b), ProgramKind::CutShort},
        {"stating more than the file holds", header(0x41, 1, 2, 0x40), ProgramKind::CutShort},
        {"stating a page more", header(0, 3, 2, 1024), ProgramKind::CutShort},
        {"no pages", header(0, 0, 2, 0x40), ProgramKind::CutShort},
        {"a last page past 511", header(600, 1, 2, 0x40), ProgramKind::CutShort},
        {"a header larger than the file it states", header(0x40, 1, 5, 0x40), ProgramKind::CutShort},
        {"a header too small to be one", header(0x40, 1, 1, 0x40), ProgramKind::CutShort},
        {"MZ pointing at PE without its zeros", windowsProgram().substr(0, 0x42) + "xx", ProgramKind::CutShort},
        {"MZ pointing at NE (16-bit Windows)",
         dosProgram().substr(0, 0x3c) + std::string("\x40\0\0\0NE\0\0", 8), ProgramKind::Dos},
        {"MZ pointing at PE", windowsProgram(), ProgramKind::Windows},
    };
    for (const auto& c : cases) {
        spit("/tmp/pixwork-kind", c.bytes);
        EXPECT_EQ(programfiles::programKind("/tmp/pixwork-kind"), c.kind) << c.what;
    }
    std::remove("/tmp/pixwork-kind");
    EXPECT_EQ(programfiles::programKind("/nosuch/file"), ProgramKind::Unreadable);
}

// DOSBox reads each -c as a line of a batch file, where a line break
// starts a new command and % a variable: whatever the folders are called,
// it is told to mount and run, and nothing else.
TEST(DosboxArguments, MountTheCurrentFolderUnnamedAndAProgramFromElsewhereByAName) {
    const std::vector<std::string> start{"-conf", "/dev/null", "-conf", "dosbox.conf", "-noautoexec",
                                         "-c", "mount c ."};
    const std::vector<std::string> end{"-c", "c:", "-c", "config -securemode"};
    const struct {
        const char* program;
        const char* folder;
        std::vector<std::string> middle;  // between start and end, then the command
        const char* command;
    } cases[] = {
        {"/home/u/my game/TARMAQ.EXE", "/home/u/my game", {}, "TARMAQ.EXE"},
        {"/home/u/my game/tarmaq.exe", "/home/u/my game/", {}, "tarmaq.exe"},
        {"/opt/games/tarmaq.exe", "/home/u/my game", {"-c", "mount d \"/opt/games/\""}, "d:\\tarmaq.exe"},
        {"/home/u/tarmaq.exe", "/home/u/my game", {"-c", "mount d \"/home/u/\""}, "d:\\tarmaq.exe"},
        {"/tarmaq.exe", "/", {}, "tarmaq.exe"},
        // The current folder's name never reaches DOSBox.
        {"/x\nmount e ~\ndel e:\\v.txt\nrem /tarmaq.exe", "/x\nmount e ~\ndel e:\\v.txt\nrem ", {}, "tarmaq.exe"},
        {"/sib%Q%/\"50% off\"/tarmaq.exe", "/sib%Q%/\"50% off\"", {}, "tarmaq.exe"},
        // A percent sign is said twice to stand for itself.
        {"/g/50% off/tarmaq.exe", "/home/u", {"-c", "mount d \"/g/50%% off/\""}, "d:\\tarmaq.exe"},
        {"/g/sib%Q%/tarmaq.exe", "/home/u", {"-c", "mount d \"/g/sib%%Q%%/\""}, "d:\\tarmaq.exe"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected = start;
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.insert(expected.end(), end.begin(), end.end());
        expected.insert(expected.end(), {"-c", c.command, "-c", "exit"});
        const programfiles::DosboxStart got = programfiles::dosboxArguments(c.program, c.folder);
        EXPECT_EQ(got.arguments, expected) << c.program << " in " << c.folder;
        EXPECT_EQ(got.why, "") << c.program;
    }
}

TEST(DosboxArguments, AFolderElsewhereThatCannotBeSaidIsRefusedWithTheReason) {
    const std::string folder = "/home/u";
    // Every byte in the name of a program's folder: said as it is, or refused.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string name = "/g/a" + std::string(1, char(byte)) + "b/";
        const programfiles::DosboxStart got = programfiles::dosboxArguments(name + "tarmaq.exe", folder);
        const bool control = byte < 0x20 || byte == 0x7f, quote = byte == '"' || byte == '\'';
        if (control || quote) {
            EXPECT_TRUE(got.arguments.empty()) << byte;
            EXPECT_EQ(got.why, std::string("DOSBox cannot take the name of its folder, which holds ") +
                                   (quote ? "a quote" : "a line break or another control character"))
                << byte;
            continue;
        }
        // '/' splits the folder in two, which DOSBox takes as well.
        const std::string said = byte == '%' ? "%%" : std::string(1, char(byte));
        ASSERT_GE(got.arguments.size(), 9u) << byte;
        EXPECT_EQ(got.arguments[8], "mount d \"/g/a" + said + "b/\"") << byte;
        EXPECT_EQ(got.why, "") << byte;
    }
    const std::string longest = "/" + std::string(198, 'x') + "/";
    EXPECT_EQ(programfiles::dosboxArguments(longest + "tarmaq.exe", folder).why, "");
    EXPECT_EQ(programfiles::dosboxArguments("/x" + longest + "tarmaq.exe", folder).why,
              "DOSBox cannot take the name of its folder, which holds more than 200 bytes");
    // The program's own name is said unquoted.
    for (const char* odd : {"/g/tar maq.exe", "/g/t>q.exe", "/g/t%q.exe", "/g/t\nq.exe", "tarmaq.exe\""})
        EXPECT_EQ(programfiles::dosboxArguments(odd, folder).why, "DOSBox cannot take its name") << odd;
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
        {"TARMAQ.EXE", "tarmaq.exe", "-c|TARMAQ.EXE", 16},
        {"tarmaq.exe", "TARMAQ.EXE", "-c|tarmaq.exe", 16},
        {"games/Tarmaq.Exe", "tarmaq.exe", "-c|d:\\Tarmaq.Exe", 18},
    };
    for (const Case& c : cases) {
        spit(c.file, dosProgram());
        ASSERT_EQ(chmod(c.file, 0644), 0);
        EXPECT_STREQ(searchpath(c.name), (root + "/" + c.file).c_str()) << c.file;
        EXPECT_EQ(runprogram(c.name), 0) << c.file;
        const std::string commands = c.commands;
        const std::string drive = c.argc == 18 ? "-c|mount d \"" + root + "/games/\"|" : "";
        EXPECT_EQ(slurp("ran.txt"), std::to_string(c.argc) +
                                        "|dosbox|-conf|/dev/null|-conf|dosbox.conf|-noautoexec|-c|mount c .|" + drive +
                                        "-c|c:|-c|config -securemode|" + commands + "|-c|exit|" + root + "|(unset)\n")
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

// The current folder is never named to DOSBox, so any name does; a game's
// folder elsewhere must be named, and a name that DOSBox would read as more
// than a name is refused.
TEST_F(OtherSystemsProgramTest, ADosProgramRunsFromAnyCurrentFolderButNotFromAFolderDosboxCannotName) {
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox"));
    const std::string odd = "x\nmount e ~\nrem ", here = "say \"hi\" at 50% off\nrem ";
    for (const std::string& folder : {odd, here}) ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    spit(odd + "/tarmaq.exe", dosProgram());
    spit(here + "/tarmaq.exe", dosProgram());
    setPath("@/bin:@/" + odd);
    notfound("tarmaq.exe");
    EXPECT_EQ(lastNote(), "tarmaq.exe is a DOS program: DOSBox cannot take the name of its folder, which holds a line "
                          "break or another control character");
    EXPECT_EQ(runprogram("tarmaq.exe"), -1);
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_STREQ(searchpath("tarmaq.exe"), (root + "/" + here + "/tarmaq.exe").c_str());
    EXPECT_EQ(runprogram("tarmaq.exe"), 0);
    EXPECT_NE(slurp("ran.txt").find("|-c|mount c .|-c|c:|"), std::string::npos) << slurp("ran.txt");
}

// DOSBox would wait at its prompt for a program it cannot load, and a file
// that cannot be read cannot be told a DOS program at all.
TEST_F(OtherSystemsProgramTest, AProgramThatIsNoWholeDosProgramOrCannotBeReadGetsANoteThatSaysSo) {
    ASSERT_NO_FATAL_FAILURE(emulator("dosbox"));
    const int runs = headless::programRuns();
    for (const std::string& bytes : {std::string("MZ"), dosProgram().substr(0, 0x30)}) {
        spit("tarmaq.exe", bytes);
        EXPECT_EQ(searchpath("tarmaq.exe"), nullptr);
        notfound("tarmaq.exe");
        EXPECT_EQ(lastNote(), "tarmaq.exe begins like a DOS program but is not a whole one");
        EXPECT_EQ(runprogram("tarmaq.exe"), -1);
    }
    EXPECT_EQ(headless::programRuns(), runs);
    // Permissions bind everyone but the superuser, so the check runs as nobody.
    spit("tarmaq.exe", dosProgram());
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    for (const mode_t mode : {mode_t(0200), mode_t(0111)}) {
        ASSERT_EQ(chmod("tarmaq.exe", mode), 0);
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
            notfound("tarmaq.exe");
            _exit(searchpath("tarmaq.exe") == nullptr && runprogram("tarmaq.exe") == -1 &&
                          lastNote() == "tarmaq.exe is there, but it may not be read"
                      ? 0
                      : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "mode " << std::oct << mode;
    }
}

}  // namespace
