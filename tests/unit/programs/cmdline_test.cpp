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
        const char* launcherSays;
        const char* editorSays;  // null where the editor takes them: its file, below
    } cases[] = {
        {{"--help"}, 0, "", ""},
        {{"--version"}, 0, "", ""},
        {{"--bogus"}, 2, "hubdeck: unknown option '--bogus'.\n", "pixwork: unknown option '--bogus'.\n"},
        {{"-h"}, 2, "hubdeck: unknown option '-h'.\n", "pixwork: unknown option '-h'.\n"},
        {{"file.car"}, 2, "hubdeck: unexpected argument 'file.car'; the program takes none.\n", nullptr},
        {{"--help", "more"}, 2, "hubdeck: unexpected argument 'more'; the program takes none.\n",
         "pixwork: unexpected argument 'more'; the program takes one file.\n"},
        {{"--version", "-v"}, 2, "hubdeck: unknown option '-v'.\n", "pixwork: unknown option '-v'.\n"},
    };
    for (const char* program : {PIXWORK_HEADLESS, HUBDECK_HEADLESS}) {
        const std::string path = program;
        const std::string name = path.substr(path.rfind('/') + 1, path.find("-headless") - path.rfind('/') - 1);
        for (const Case& c : cases) {
            const char* says = name == "pixwork" ? c.editorSays : c.launcherSays;
            if (!says) continue;
            std::vector<std::string> argv = {program};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            const programkit::Ending end = programkit::runSelfEnding(argv, root, "");
            const std::string what = name + " " + c.arguments[0];
            EXPECT_TRUE(end.exitedWith(c.status)) << what << ": " << end.how();
            if (c.arguments == std::vector<std::string>{"--version"}) {
                EXPECT_EQ(end.out, name + " 1.0\n") << what;
                continue;
            }
            const std::string& usage = c.status == 0 ? end.out : end.err;
            EXPECT_EQ(usage.rfind(says + std::string("Usage: ") + name, 0), 0u) << what << ":\n" << usage;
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

// What is refused comes back as the user typed it, but for what would work
// their terminal or split the line: escaped, in double quotes. So does the
// home folder the environment names.
TEST_F(CommandLine, RefusalsShowControlCharactersEscaped) {
    struct Case {
        std::vector<std::string> argv;
        std::vector<std::string> env;
        std::string said;
    } cases[] = {
        {{PIXWORK_HEADLESS, "a.car", "evil\x1B]0;PWNED\a\x1B[2J.car"}, {},
         "pixwork: unexpected argument \"evil\\x1B]0;PWNED\\x07\\x1B[2J.car\"; the program takes one file.\n"},
        {{HUBDECK_HEADLESS, "two\nlines"}, {}, "hubdeck: unexpected argument \"two\\x0Alines\"; the program takes none.\n"},
        {{HUBDECK_HEADLESS, "-\xC2\x9B" "2J"}, {}, "hubdeck: unknown option \"-\\xC2\\x9B2J\".\n"},
        {{PIXWORK_HEADLESS, "--\xC0\xAF"}, {}, "pixwork: unknown option \"--\\xC0\\xAF\".\n"},
        {{HUBDECK_HEADLESS, "--home"}, {"HOME=" + root + "/no\x1B[2Jne"},
         "hubdeck: can't enter the home folder \"" + root + "/no\\x1B[2Jne\": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const programkit::Ending end = programkit::runSelfEnding(c.argv, root, "", c.env);
        EXPECT_TRUE(end.exitedWith(c.argv[1] == "--home" ? 1 : 2)) << c.said << end.how();
        EXPECT_EQ(end.err.substr(0, c.said.size()), c.said);
    }
}

}  // namespace
