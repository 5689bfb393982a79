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
    struct Case {
        const char* argument;
        int status;
    } cases[] = {{"--help", 0}, {"--version", 0}, {"--bogus", 2}, {"file.car", 2}};
    for (const char* program : {PIXWORK_HEADLESS, HUBDECK_HEADLESS}) {
        const std::string path = program;
        const std::string name = path.substr(path.rfind('/') + 1, path.find("-headless") - path.rfind('/') - 1);
        for (const Case& c : cases) {
            if (name == "pixwork" && std::string(c.argument) == "file.car") continue;  // its file, below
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

// The editor takes one file, the launcher none; "--home" goes with either
// once. What is refused starts nothing and makes nothing.
TEST_F(CommandLine, OneFileForTheEditorAndHomeOnceAreAllThatIsTaken) {
    const std::vector<std::string> refused[] = {
        {HUBDECK_HEADLESS, "file.car"},       {HUBDECK_HEADLESS, "--home", "--home"},
        {PIXWORK_HEADLESS, "a.car", "b.car"}, {PIXWORK_HEADLESS, "--home", "a.car", "--home"},
        {PIXWORK_HEADLESS, "-a.car"},         {PIXWORK_HEADLESS, "--help", "a.car"},
    };
    for (const std::vector<std::string>& argv : refused) {
        const programkit::Ending end = programkit::runSelfEnding(argv, root, "", {"HOME=" + root});
        std::string line;
        for (const std::string& word : argv) line += " " + word;
        EXPECT_TRUE(end.exitedWith(2)) << line << ": " << end.how();
        EXPECT_NE(end.err.find("Usage: "), std::string::npos);
    }
    EXPECT_EQ(listing(root), "");
    // Taken, the launcher runs until the host's closing F9 (status 3 here).
    const programkit::Ending home = programkit::runSelfEnding({HUBDECK_HEADLESS, "--home"}, "/", "", {"HOME=" + root});
    EXPECT_TRUE(home.exitedWith(3)) << home.how();
    EXPECT_EQ(listing(root), "tarmaq ");
}

}  // namespace
