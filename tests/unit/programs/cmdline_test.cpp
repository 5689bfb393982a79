// Both programs asked about themselves on the command line: they answer and
// end without running (the headless host would need a closing key, and a
// program that ran would end with status 3 instead).
#include <gtest/gtest.h>

#include "kit/programkit.h"
#include "kit/tempfolder.h"

namespace {

class CommandLine : public TempFolderTest {};

// The editor takes a car file's name besides (pixwork_flow_test); the
// launcher takes nothing.
TEST_F(CommandLine, HelpAndVersionAnswerAndAnythingElseIsRefused) {
    // The help goes to stdout when asked for, to stderr when refusing.
    struct Case {
        const char* argument;
        int status;
    } cases[] = {{"--help", 0}, {"--version", 0}, {"--bogus", 2}, {"file.car", 2}};
    for (const char* program : {PIXWORK_HEADLESS, HUBDECK_HEADLESS}) {
        const std::string path = program;
        const std::string name = path.substr(path.rfind('/') + 1, path.find("-headless") - path.rfind('/') - 1);
        for (const Case& c : cases) {
            if (name == "pixwork" && std::string(c.argument) == "file.car") continue;
            const programkit::Ending end = programkit::runSelfEnding({program, c.argument}, root, "");
            const std::string what = name + " " + c.argument;
            EXPECT_TRUE(end.exitedWith(c.status)) << what << ": " << end.how();
            if (std::string(c.argument) == "--version") {
                EXPECT_EQ(end.out, name + " 1.0\n") << what;
                continue;
            }
            const std::string& usage = c.status == 0 ? end.out : end.err;
            EXPECT_EQ(usage.rfind("Usage: " + name, 0), 0u) << what << ":\n" << usage;
            for (const char* key : {"F9", "F10", "F12", "Alt+Enter", "tarmaq"})
                EXPECT_NE(usage.find(key), std::string::npos) << what << " says nothing of " << key;
            EXPECT_EQ((c.status == 0 ? end.err : end.out), "") << what;
        }
    }
}

}  // namespace
