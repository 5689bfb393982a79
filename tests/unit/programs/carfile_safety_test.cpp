// The car format against what a hostile or unlucky user meets: names that
// are no files, files made to exhaust memory, saves killed half way, and
// files whose place in the file system a save must keep.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "carcells.h"
#include "kit/child.h"
#include "kit/tempfolder.h"

namespace {

Cells counting(int aFrom) {
    Cells cells;
    for (int k = 0; k < CAR_CELLS; ++k) cells[k] = (aFrom + k) % 17 - 1;
    return cells;
}

std::string carText(const Cells& aCells) {
    std::string text = "CCar ";
    for (int value : aCells) text += std::to_string(value) + " ";
    return text;
}

// Runs aBody in a child process and answers what it reports. A child that
// is still busy after a while is stopped, so a read that waits for ever
// fails the test instead of holding up the suite.
std::string inChild(const std::function<std::string()>& aBody) {
    const programkit::Ending end = programkit::runChild([&] { std::fputs(aBody().c_str(), stdout); }, 20);
    if (end.timedOut) return "child still busy after 20 s";
    if (WIFSIGNALED(end.status)) return "child ended by signal " + std::to_string(WTERMSIG(end.status));
    return end.out;
}

// The user the tests that may not write everything run as.
bool becomeNobody() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

class CarSafetyTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(mkdir("tarmaq", 0777), 0);
    }

    static ino_t inode(const char* aPath) {
        struct stat st;
        return stat(aPath, &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(CarSafetyTest, RefusesPipesAndTerminalsAtOnce) {
    ASSERT_EQ(mkfifo("tarmaq/fifo.car", 0666), 0);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string terminalName = ptsname(terminal);

    // Each read is made with standard input set up by the case.
    const std::function<bool()> asPipe = [] {
        int ends[2];
        return pipe(ends) == 0 && dup2(ends[0], 0) == 0;  // the writing end stays open, silent
    };
    const std::function<bool()> asTerminal = [&] {
        const int fd = open(terminalName.c_str(), O_RDONLY | O_NOCTTY);
        return fd >= 0 && dup2(fd, 0) == 0;
    };
    const std::function<bool()> asIs = [] { return true; };
    const struct Case {
        std::string path;
        std::function<bool()> stdinSetup;
    } cases[] = {
        {"tarmaq/fifo.car", asIs},
        {terminalName, asIs},
        {"/dev/stdin", asPipe},
        {"/dev/stdin", asTerminal},
    };
    for (const Case& c : cases) {
        const std::string report = inChild([&]() -> std::string {
            if (!c.stdinSetup()) return "no standard input";
            Cells cells = filled(99);
            const CarResult result = readCarPath(c.path, cells.data());
            return std::string(nameOf(result)) + (cells == filled(99) ? "" : " cells changed");
        });
        EXPECT_EQ(report, "CantOpen") << c.path;
    }
    close(terminal);
}

// What the reader answered when it read with fscanf: "%9s" for the word,
// "%d" for each value until one fails.
CarResult scanned(const char* aPath, Cells& aCells) {
    std::FILE* file = std::fopen(aPath, "r");
    char word[10];
    int from = 0, to = 0;
    if (std::fscanf(file, " %n%9s%n", &from, word, &to) != 1 || to - from != 4 ||
        std::memcmp(word, "CCar", 4) != 0) {
        std::fclose(file);
        return CarResult::BadFormat;
    }
    aCells = filled(-1);
    for (int k = 0; k < CAR_CELLS && std::fscanf(file, "%d", &aCells[k]) == 1; ++k) {
    }
    std::fclose(file);
    return CarResult::Ok;
}

TEST_F(CarSafetyTest, ReadsEveryFileAsFscanfDidButNoNulInTheWord) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "CCar 2147483647 2147483648 4294967295 4294967296 -2147483648 -2147483649",
        "CCar 9223372036854775807 9223372036854775808 -9223372036854775808 -9223372036854775809",
        "CCar 18446744073709551617 99999999999999999999999 -99999999999999999999999 7",
        "CCar +5 -0 007 -007 +0 5-3 4+2 1e5 2",
        "CCar 1 0x1F 3",
        "CCar 1 +-5 3",
        "CCar 1 - 5",
        "CCar 1 + 5",
        "CCar 1 -",
        "CCar\v1\f2\r3\t4\n5",
        "CCar 1 \xA0" "2",
        "CCar 1 2\0 3"s,
        "CCar\n",
        "\n CCar 3",
        "CCar\0junk 1 2"s,
        "CCar\0 1"s,
        "CC\0ar 1"s,
        "\0CCar 1"s,
        "CCar0 1",
        "CCa",
    };
    for (const std::string& text : texts) {
        spit("tarmaq/car00.car", text);
        Cells expected = filled(99), back = filled(99);
        const CarResult before = scanned("tarmaq/car00.car", expected);
        EXPECT_STREQ(nameOf(readCarFile("tarmaq\\car00.car", back.data())), nameOf(before)) << text;
        EXPECT_EQ(back, expected) << text;
    }
}

TEST_F(CarSafetyTest, AHugeNumberTakesNoMemoryInStepWithItsLength) {
    // A hundred million zeros that make the number 7.
    {
        std::FILE* file = std::fopen("tarmaq/car00.car", "w");
        ASSERT_NE(file, nullptr);
        const std::string zeros(1 << 20, '0');
        std::fputs("CCar ", file);
        for (int i = 0; i < 100; ++i) std::fputs(zeros.c_str(), file);
        std::fputs("7 -5", file);
        ASSERT_EQ(std::fclose(file), 0);
    }
    const std::string report = inChild([]() -> std::string {
        rusage before, after;
        getrusage(RUSAGE_SELF, &before);
        Cells cells = filled(99);
        const CarResult result = readCarFile("tarmaq\\car00.car", cells.data());
        getrusage(RUSAGE_SELF, &after);
        Cells expected = filled(-1);
        expected[0] = 7;
        expected[1] = -5;
        return std::string(nameOf(result)) + (cells == expected ? " as written " : " misread ") +
               std::to_string(after.ru_maxrss - before.ru_maxrss);
    });
    std::size_t grown = 0;
    ASSERT_EQ(std::sscanf(report.c_str(), "Ok as written %zu", &grown), 1) << report;
    // Peak size in kilobytes: a fraction of the file's hundred megabytes.
    EXPECT_LT(grown, 16u * 1024u) << report;
}

// A save killed at any moment leaves the file it replaces whole, and the
// next save leaves nothing beside the file.
TEST_F(CarSafetyTest, KilledSavesLeaveNothingBehindTheNextSave) {
    const Cells first = counting(0), second = counting(5), last = counting(9);
    const std::string old = carText(filled(2));
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pause(0, 3000);
    int leftovers = 0;
    for (int round = 0; round < 40; ++round) {
        spit("tarmaq/car00.car", old);
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
                writeCarFile("tarmaq\\car00.car", first.data());
                writeCarFile("tarmaq\\car00.car", second.data());
            }
        }
        usleep(pause(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = slurp("tarmaq/car00.car");
        ASSERT_TRUE(now == old || now == carText(first) || now == carText(second)) << "round " << round << ": " << now;
        if (listing("tarmaq") != "car00.car ") ++leftovers;
        // The next save in the folder clears up, whichever file it saves.
        const bool same = round % 2 == 0;
        ASSERT_EQ(writeCarFile(same ? "tarmaq\\car00.car" : "tarmaq\\other.car", last.data()), CarResult::Ok);
        ASSERT_EQ(listing("tarmaq"), same ? "car00.car " : "car00.car other.car ") << "round " << round;
        EXPECT_EQ(slurp(same ? "tarmaq/car00.car" : "tarmaq/other.car"), carText(last));
        unlink("tarmaq/other.car");
    }
    // The kills did land in the middle of saves.
    EXPECT_GT(leftovers, 0);
}

// Writers at work in one folder at once, as several carpng loops or
// editors are: each clears what killed saves left there, and none takes
// another's new file, still being written, for such a leftover.
TEST_F(CarSafetyTest, SavesRacingInOneFolderAllSucceed) {
    constexpr int writers = 6, saves = 400;
    pid_t children[writers];
    for (int w = 0; w < writers; ++w) {
        children[w] = fork();
        if (children[w] == 0) {
            const Cells cells = counting(w);
            const std::string name = "tarmaq\\car" + std::to_string(w % 3) + ".car";
            int failed = 0;
            for (int i = 0; i < saves; ++i) failed += writeCarFile(name.c_str(), cells.data()) != CarResult::Ok;
            _exit(std::min(failed, 100));
        }
        ASSERT_GT(children[w], 0);
    }
    int failures = 0;
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        failures += WEXITSTATUS(status);
    }
    EXPECT_EQ(failures, 0) << "of " << writers * saves << " saves";
    EXPECT_EQ(listing("tarmaq"), "car0.car car1.car car2.car ");
}

TEST_F(CarSafetyTest, AHardLinkedFileKeepsItsOtherNames) {
    spit("tarmaq/car00.car", "old");
    ASSERT_EQ(link("tarmaq/car00.car", "tarmaq/other.car"), 0);
    const ino_t before = inode("tarmaq/car00.car");
    const Cells cells = counting(3);
    ASSERT_EQ(writeCarFile("tarmaq\\car00.car", cells.data()), CarResult::Ok);
    EXPECT_EQ(slurp("tarmaq/other.car"), carText(cells));
    EXPECT_EQ(inode("tarmaq/car00.car"), before);
    EXPECT_EQ(listing("tarmaq"), "car00.car other.car ");

    // Written where it stands, a save that cannot finish says so.
    const std::string report = inChild([&]() -> std::string {
        const rlimit small = {100, 100};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "no file size limit";
        return nameOf(writeCarFile("tarmaq\\car00.car", counting(4).data()));
    });
    EXPECT_EQ(report, "CantSave");
}

TEST_F(CarSafetyTest, KeepsTheOwnerOfAFileOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    const struct Case {
        uid_t user;
        gid_t group;
    } cases[] = {{65534, 65534}, {0, 65534}, {65534, 0}};
    int round = 0;
    for (const Case& c : cases) {
        spit("tarmaq/car00.car", "old");
        ASSERT_EQ(chown("tarmaq/car00.car", c.user, c.group), 0);
        ASSERT_EQ(chmod("tarmaq/car00.car", 0640), 0);
        const Cells cells = counting(++round);
        ASSERT_EQ(writeCarFile("tarmaq\\car00.car", cells.data()), CarResult::Ok);
        struct stat st;
        ASSERT_EQ(stat("tarmaq/car00.car", &st), 0);
        EXPECT_EQ(st.st_uid, c.user);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(slurp("tarmaq/car00.car"), carText(cells));
    }
}

TEST_F(CarSafetyTest, SavesAWritableFileInAFolderThatMayNotBeWritten) {
    ASSERT_EQ(chmod(".", 0755), 0);
    spit("tarmaq/car00.car", "old");
    if (geteuid() == 0) {
        ASSERT_EQ(chown("tarmaq/car00.car", 65534, 65534), 0);
    }
    ASSERT_EQ(chmod("tarmaq", 0555), 0);
    const ino_t before = inode("tarmaq/car00.car");
    const Cells cells = counting(7);
    const std::string report = inChild([&]() -> std::string {
        if (!becomeNobody()) return "skip";
        return nameOf(writeCarFile("tarmaq\\car00.car", cells.data()));
    });
    ASSERT_EQ(chmod("tarmaq", 0755), 0);
    if (report == "skip") GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(report, "Ok");
    EXPECT_EQ(slurp("tarmaq/car00.car"), carText(cells));
    EXPECT_EQ(inode("tarmaq/car00.car"), before);
    EXPECT_EQ(listing("tarmaq"), "car00.car ");
}

// A file without a write bit for anyone is refused even to root, who may
// write it; one that somebody may write is saved.
TEST_F(CarSafetyTest, RefusesAWriteProtectedFileEvenToRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "the system refuses the others itself";
    const struct Case {
        mode_t mode;
        CarResult result;
    } cases[] = {{0444, CarResult::CantOpen}, {0400, CarResult::CantOpen}, {0555, CarResult::CantOpen},
                 {0000, CarResult::CantOpen}, {0200, CarResult::Ok},       {0020, CarResult::Ok}};
    const Cells cells = counting(1);
    for (const Case& c : cases) {
        spit("tarmaq/car00.car", "old");
        ASSERT_EQ(chmod("tarmaq/car00.car", c.mode), 0);
        EXPECT_STREQ(nameOf(writeCarFile("tarmaq\\car00.car", cells.data())), nameOf(c.result)) << std::oct << c.mode;
        EXPECT_EQ(slurp("tarmaq/car00.car"), c.result == CarResult::Ok ? carText(cells) : "old") << std::oct << c.mode;
        EXPECT_EQ(listing("tarmaq"), "car00.car ");
        ASSERT_EQ(unlink("tarmaq/car00.car"), 0);
    }
}

// The new file's name is cut to fit, so a save takes every name the file
// system does, also one with letters of more than one byte.
TEST_F(CarSafetyTest, SavesUnderTheLongestNames) {
    const std::string bases[] = {std::string(236, 'c'), std::string(251, 'c'),
                                 std::string(238, 'c') + "\xC3\xA4" + std::string(11, 'c')};
    for (const std::string& base : bases) {
        const std::string path = "tarmaq/" + base + ".car";
        for (int save = 1; save <= 2; ++save) {
            const Cells cells = counting(save);
            EXPECT_EQ(writeCarPath(path, cells.data()), CarResult::Ok) << base.size() << " save " << save;
            EXPECT_EQ(slurp(path), carText(cells)) << base.size();
        }
        EXPECT_EQ(listing("tarmaq"), base + ".car ");
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}

}  // namespace
