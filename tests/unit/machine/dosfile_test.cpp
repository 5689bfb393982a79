#include "dosfile.h"

#include <sys/stat.h>

#include "kit/tempfolder.h"

namespace {

class DosNameTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(mkdir("tarmaq", 0777), 0);
        ASSERT_EQ(mkdir("tarmaq/Cars", 0777), 0);
        spit("tarmaq/car00.car", "CCar ");
        spit("tarmaq/Cars/Red.car", "");
        spit("tarmaq/Cars/red.CAR", "");
    }
};

TEST_F(DosNameTest, MatchesEachComponentWithoutRegardToCase) {
    struct Case {
        const char* dosName;
        const char* host;
    } cases[] = {
        {"tarmaq\\car00.car", "tarmaq/car00.car"},
        {"TARMAQ\\CAR00.CAR", "tarmaq/car00.car"},
        {"tarmaq/CAR00.car", "tarmaq/car00.car"},
        {"TarMaq\\cars\\RED.CAR", "tarmaq/Cars/Red.car"},  // of two matches, the first in byte order
        {"tarmaq\\Cars\\red.CAR", "tarmaq/Cars/red.CAR"},  // one that exists as written wins
        {"tarmaq\\NEW.CAR", "tarmaq/NEW.CAR"},             // kept as written when nothing matches
        {"NOSUCH\\CAR00.CAR", "NOSUCH/CAR00.CAR"},
        {"tarmaq\\\\car00.car", "tarmaq/car00.car"},
        {"tarmaq\\..\\TARMAQ\\.\\car00.car", "tarmaq/../tarmaq/./car00.car"},
        {".\\TARMAQ", "./tarmaq"},
    };
    for (const Case& c : cases) EXPECT_EQ(hostpath(c.dosName), c.host) << c.dosName;
}

TEST_F(DosNameTest, LeadingBackslashStartsAtTheRoot) {
    std::string dosRoot = root;
    for (char& c : dosRoot)
        if (c == '/') c = '\\';
    EXPECT_EQ(hostpath((dosRoot + "\\TARMAQ\\Car00.Car").c_str()), root + "/tarmaq/car00.car");
    EXPECT_EQ(hostpath("\\"), "/");
}

// The programs spell names in code page 437 (0x84 is a-umlaut); the host
// keeps them in UTF-8, where other programs show them as the same letters.
TEST_F(DosNameTest, CodePageLettersAreUtf8OnTheHost) {
    EXPECT_EQ(hostpath("tarmaq\\b\x84r.car"), "tarmaq/b\xC3\xA4r.car");
    EXPECT_EQ(hostpath("\x8E\x99\x9A\xE1"), "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F");
    std::FILE* file = dosfopen("tarmaq\\b\x84r.car", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct stat st;
    EXPECT_EQ(stat("tarmaq/b\xC3\xA4r.car", &st), 0);
    file = dosfopen("TARMAQ\\b\x84r.car", "r");
    EXPECT_NE(file, nullptr);
    if (file) std::fclose(file);
}

TEST_F(DosNameTest, OpensTheFileTheNameStandsFor) {
    std::FILE* file = dosfopen("TARMAQ\\CAR00.CAR", "r");
    ASSERT_NE(file, nullptr);
    char word[10] = "";
    EXPECT_EQ(std::fscanf(file, "%9s", word), 1);
    EXPECT_STREQ(word, "CCar");
    std::fclose(file);
    EXPECT_EQ(dosfopen("TARMAQ\\NOSUCH.CAR", "r"), nullptr);
}

}  // namespace

// The way back, for a host path handed to a program: what a DOS name cannot
// carry gives no name at all rather than another file's.
TEST(DosNameOfAHostPath, SpellsItTheDosWayOrNotAtAll) {
    struct Case {
        const char* host;
        const char* dos;
    } cases[] = {
        {"tarmaq/car00.car", "tarmaq\\car00.car"},
        {"/home/me/b\xC3\xA4r.car", "\\home\\me\\b\x84r.car"},
        {"../x.car", "..\\x.car"},
        {"\xE6\x97\xA5.car", ""},  // a letter code page 437 lacks
        {"a\\b.car", ""},         // a backslash would split the name
        {"tab\t.car", ""},
        {"bad\xC3.car", ""},      // not UTF-8
        // Overlong forms of a separator or a dot are no characters at all,
        // so never a folder of their own.
        {"a\xC0\xAF" "b.car", ""},
        {"a\xC1\x9C" "b.car", ""},
        {"\xE0\x80\xAE\xE0\x80\xAE/x.car", ""},
        {"a\xF8\x80\x80\xAF" "b.car", ""},
        {"\xED\xA0\x80.car", ""},  // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosname(c.host), c.dos) << c.host;
        if (*c.dos) {
            EXPECT_EQ(hostpath(c.dos), c.host) << c.host;
        }
    }
}
