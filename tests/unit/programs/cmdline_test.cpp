// Both programs asked about themselves on the command line: they answer and
// end without running (the headless host would need a closing key, and a
// program that ran would end with status 3 instead).
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
            if (name == "pixwork" && c.arguments[0] == "file.car") continue;  // its file, below
            std::vector<std::string> argv = {program};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            const programkit::Ending end = programkit::runSelfEnding(argv, root, "");
            const std::string what = name + " " + c.arguments[0];
            EXPECT_TRUE(end.exitedWith(c.status)) << what << ": " << end.how();
            if (c.arguments == std::vector<std::string>{"--version"}) {
                EXPECT_EQ(end.out, name + " 1.0\n") << what;
                continue;
            }
            std::string said = c.status == 0 ? "" : name + c.said;
            const std::size_t none = said.find("takes none.");
            if (name == "pixwork" && none != std::string::npos) said.replace(none + 6, 4, "one file");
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

// The editor takes one file, the launcher none; "--home" goes with either.
// What is refused is named, and starts nothing and makes nothing.
TEST_F(CommandLine, OneFileForTheEditorAndHomeAreAllThatIsTaken) {
    struct Case {
        std::vector<std::string> argv;
        std::string said;
    } cases[] = {
        {{HUBDECK_HEADLESS, "--home", "file.car"}, "hubdeck: unexpected argument 'file.car'; the program takes none.\n"},
        {{PIXWORK_HEADLESS, "a.car", "b.car"}, "pixwork: unexpected argument 'b.car'; the program takes one file.\n"},
        {{PIXWORK_HEADLESS, "--home", "-a.car"}, "pixwork: unknown option '-a.car'.\n"},
        {{PIXWORK_HEADLESS, "--help", "a.car"}, "pixwork: unexpected argument 'a.car'; the program takes one file.\n"},
    };
    for (const Case& c : cases) {
        const programkit::Ending end = programkit::runSelfEnding(c.argv, root, "", {"HOME=" + root});
        EXPECT_TRUE(end.exitedWith(2)) << c.said << end.how();
        EXPECT_EQ(end.err.rfind(c.said + "Usage: ", 0), 0u) << end.err;
    }
    EXPECT_EQ(listing(root), "");
    // Taken, the launcher runs until the host's closing F9 (status 3 here).
    const programkit::Ending home = programkit::runSelfEnding({HUBDECK_HEADLESS, "--home"}, "/", "", {"HOME=" + root});
    EXPECT_TRUE(home.exitedWith(3)) << home.how();
    EXPECT_EQ(listing(root), "tarmaq ");
}

}  // namespace
