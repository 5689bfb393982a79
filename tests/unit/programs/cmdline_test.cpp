// Both programs asked about themselves on the command line: they answer and
// end without running (the headless host would need a closing key, and a
// program that ran would end with status 3 instead).
#include <gtest/gtest.h>

#include "kit/programkit.h"
#include "kit/tempfolder.h"

namespace {

class CommandLine : public TempFolderTest {};

TEST_F(CommandLine, HelpAndVersionAnswerAndAnythingElseIsRefused) {
    // The help goes to stdout when asked for, to stderr when refusing.
    // A refusal names the argument first.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{"--bogus"}, 2, ": unknown option '--bogus'.\n"},
        {{"-h"}, 2, ": unknown option '-h'.\n"},
        {{"file.car"}, 2, ": unexpected argument 'file.car'; the program takes none.\n"},
        {{"--help", "more"}, 2, ": unexpected argument 'more'; the program takes none.\n"},
        {{"--version", "-v"}, 2, ": unknown option '-v'.\n"},
    };
    for (const char* program : {PIXWORK_HEADLESS, HUBDECK_HEADLESS}) {
        const std::string path = program;
        const std::string name = path.substr(path.rfind('/') + 1, path.find("-headless") - path.rfind('/') - 1);
        for (const Case& c : cases) {
            std::vector<std::string> argv = {program};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            const programkit::Ending end = programkit::runSelfEnding(argv, root, "");
            const std::string what = name + " " + c.arguments[0];
            EXPECT_TRUE(end.exitedWith(c.status)) << what << ": " << end.how();
            if (c.arguments == std::vector<std::string>{"--version"}) {
                EXPECT_EQ(end.out, name + " 1.0\n") << what;
                continue;
            }
            const std::string said = c.status == 0 ? "" : name + c.said;
            const std::string& usage = c.status == 0 ? end.out : end.err;
            EXPECT_EQ(usage.rfind(said + "Usage: " + name, 0), 0u) << what << ":\n" << usage;
            // Where the launcher looks, in the order it looks there.
            if (name == "hubdeck") {
                EXPECT_NE(usage.find("current folder, else along PATH, else beside hubdeck itself.\n"),
                          std::string::npos) << usage;
            }
            for (const char* key : {"F9", "F10", "F12", "Alt+Enter", "tarmaq"})
                EXPECT_NE(usage.find(key), std::string::npos) << what << " says nothing of " << key;
            EXPECT_EQ((c.status == 0 ? end.err : end.out), "") << what;
        }
    }
}

}  // namespace
