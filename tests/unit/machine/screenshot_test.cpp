// F12's screenshots, written as every file a user keeps is: never through a
// link to a new place, never over an earlier shot, and nothing left behind
// when the write fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pngfile.h"
#include "kit/child.h"
#include "kit/tempfolder.h"

namespace {

class Screenshot : public TempFolderTest {};

bool isPng(const std::string& aPath) { return slurp(aPath).compare(0, 8, "\x89PNG\r\n\x1A\n") == 0; }

// A name like a shot's that is a link to a file not there yet is taken: a
// shot through it would make a file wherever the link leads.
TEST_F(Screenshot, PassesOverEveryNameTakenAndNeverFollowsALinkToANewPlace) {
    ASSERT_EQ(mkdir("here", 0777), 0);
    ASSERT_EQ(chdir("here"), 0);
    spit("screen000.png", "an earlier shot");
    ASSERT_EQ(symlink("../elsewhere.png", "screen001.png"), 0);
    ASSERT_EQ(symlink("screen000.png", "screen002.png"), 0);

    EXPECT_EQ(machine::saveScreenshot(), "screen003.png");
    EXPECT_TRUE(isPng("screen003.png"));
    EXPECT_EQ(access("../elsewhere.png", F_OK), -1) << "written through the link";
    EXPECT_EQ(slurp("screen000.png"), "an earlier shot");
    EXPECT_EQ(listing("."), "screen000.png screen001.png screen002.png screen003.png ");
    EXPECT_EQ(listing(".."), "here ");
}

// Programs taking shots in one folder at once (two windows, F12 held):
// each shot gets a name of its own.
TEST_F(Screenshot, ShotsTakenAtOnceNeverShareAName) {
    constexpr int programs = 4, shots = 25;
    pid_t children[programs];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < shots; ++i) failed += machine::saveScreenshot().empty();
            _exit(failed);
        }
        ASSERT_GT(child, 0);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed shots: " << WEXITSTATUS(status);
    }
    std::string expected;
    for (int n = 0; n < programs * shots; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%03d.png", n);
        expected += std::string(name) + " ";
        EXPECT_TRUE(isPng(name)) << name;
    }
    EXPECT_EQ(listing("."), expected);
}

// A disk that fills up half way (here, a limit on the size of files).
TEST_F(Screenshot, AShotThatCannotBeWrittenLeavesNothing) {
    const programkit::Ending ending = programkit::runChild(
        [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {100, 100};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::fputs(machine::saveScreenshot().c_str(), stdout);
        },
        20);
    EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
    EXPECT_EQ(ending.out, "");
    EXPECT_EQ(listing("."), "");
}

}  // namespace
