// A built headless program handed a script it cannot read ends at once
// with the host's own status and says why; it never takes a folder for an
// empty script nor reads a device without end.
#include <sys/stat.h>
#include <unistd.h>

#include "kit/child.h"
#include "kit/files.h"
#include "kit/tempfolder.h"

namespace {

class HeadlessScript : public TempFolderTest {};

TEST_F(HeadlessScript, OneThatCannotBeReadEndsTheProgramWithItsOwnStatus) {
    ASSERT_EQ(mkdir("folder", 0777), 0);
    ASSERT_EQ(mkdir("tarmaq", 0777), 0);
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    spit("bad", "move 1 2\njump 3\n");
    spit("close", "close yes\nclose maybe\n");
    spit("hold", "hold shift ctrl\nhold caps\n");
    spit("record", "record\n");
    spit("drop", "drop /tmp/a car.car\ndrop\n");
    const struct {
        std::string script, reason;
    } cases[] = {
        {"folder", "no regular file that can be read"},
        {"/dev/zero", "no regular file that can be read"},
        {"pipe", "no regular file that can be read"},
        {"missing", "no regular file that can be read"},
        {"bad", "line 2: jump 3"},
        {"close", "line 2: close maybe"},
        {"hold", "line 2: hold caps"},
        {"record", "line 1: record"},
        {"drop", "line 2: drop"},
    };
    for (const auto& c : cases) {
        const programkit::Ending end = programkit::runChild(
            [&] {
                setenv("HEADLESS_SCRIPT", c.script.c_str(), 1);
                execl(PIXWORK_HEADLESS, PIXWORK_HEADLESS, static_cast<char*>(nullptr));
                _exit(127);
            },
            20);
        EXPECT_TRUE(end.exitedWith(4)) << c.script << ": " << end.how();
        EXPECT_EQ(end.err, "headless: cannot read script " + c.script + ": " + c.reason + "\n");
    }
}

}  // namespace
