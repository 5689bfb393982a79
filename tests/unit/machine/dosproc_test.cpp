#include "dosproc.h"

#include <signal.h>
#include <sys/stat.h>

#include "headless.h"
#include "kit/tempfolder.h"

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

}  // namespace
