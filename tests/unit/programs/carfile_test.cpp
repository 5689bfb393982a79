/*
 * Checks the text a car file is written as, what the reader takes as header and values, which
 * names are refused, and what a failed or killed save leaves behind. Tests push cells or hand-made
 * text through writeCarFile and readCarFile, then compare the result code, the cells and often a
 * folder listing, so that a stray file fails them too. The module gets names with backslashes,
 * while the checks reach the same files with slashes. Cases that need a mount or another user run
 * in a child process, which hands back one line of text for the test to compare.
 */
#include "carfile.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>

#include "carcells.h"
#include "kit/child.h"
#include "kit/tempfolder.h"

namespace {

// Every colour and the empty cell, in a pattern that shows a shifted cell.
Cells drawing() {
    Cells cells;
    // The values run from -1 to 15 and start over every 17 cells: cell 0 holds -1, cell 16 holds
    // 15, cell 17 holds -1 again. Neighbours differ, so cells moved by one place don't compare
    // equal.
    for (int k = 0; k < CAR_CELLS; ++k) cells[k] = k % 17 - 1;
    return cells;
}

// A car file as the editor writes it, values joined by aGap.
std::string carText(const Cells& aCells, const std::string& aGap = " ") {
    std::string text = "CCar";
    // The gap goes before each value and once more after the last. Tests that append text count on
    // that closing gap: a "5" added to a drawing is a value of its own instead of turning the last
    // value, 2, into 25.
    for (int value : aCells) text += aGap + std::to_string(value);
    return text + aGap;
}

// The end of a text, to tell table cases apart.
std::string tail(const std::string& aText) {
    // Shorter texts must come back whole: size() - 20 is unsigned, so it would wrap round and
    // substr would throw.
    return aText.size() > 20 ? aText.substr(aText.size() - 20) : aText;
}

// Gives each test a fresh "tarmaq" folder, with helpers that read a text as a car file or run a
// body in a child with its own mounts.
class CarFileTest : public TempFolderTest {
protected:
    void SetUp() override {
        // The base class has to go first, as "tarmaq" is made relative to the current folder.
        TempFolderTest::SetUp();
        ASSERT_EQ(mkdir("tarmaq", 0777), 0);
    }

    // Reads text as a car file into cells that start out as 99.
    CarResult readText(const std::string& aText, Cells& aCells) {
        spit("tarmaq/car00.car", aText);
        // No text in these tests holds the value 99, so a cell that still has it was not touched
        // by the reader.
        aCells = filled(99);
        return readCarFile("tarmaq\\car00.car", aCells.data());
    }

    // Runs aBody in a child process with mounts of its own, and answers the
    // report it gives, or "skip: ..." when the child could not be set up so.
    static std::string inChild(const std::function<std::string()>& aBody) {
        return programkit::runChild([&] {
            // A new mount namespace can still pass mounts on to the one it was copied from.
            // Marking the whole tree private stops that, so disks mounted by aBody stay in the
            // child and go away with it. Without the needed rights the child reports a skip.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                std::printf("skip: no mount namespace: %s", std::strerror(errno));
            else
                std::fputs(aBody().c_str(), stdout);
        }).out;
    }

    // A small disk at aFolder, seen only by the child that mounts it.
    static bool mountDisk(const char* aFolder) {
        // With pages of 4 KiB, 8k is room for two pages of file data, so a single small file
        // already takes half the disk.
        return mkdir(aFolder, 0777) == 0 && mount("tmpfs", aFolder, "tmpfs", 0, "size=8k") == 0;
    }
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which
// must be the test body itself.
#define SKIP_IF_SKIPPED(report) \
    if ((report).rfind("skip:", 0) == 0) GTEST_SKIP() << (report)

TEST_F(CarFileTest, WritesTheExactFormatAndReadsItBack) {
    Cells empty = filled(-1);
    ASSERT_EQ(writeCarFile("tarmaq\\car00.car", empty.data()), CarResult::Ok);
    std::string text = slurp("tarmaq/car00.car");
    // 4 for "CCar", 225 times 3 for " -1", and 1 for the closing space make 680.
    EXPECT_EQ(text.size(), 680u);
    EXPECT_EQ(text, carText(empty));

    // Saving again replaces the file.
    Cells cells = drawing();
    ASSERT_EQ(writeCarFile("tarmaq\\car00.car", cells.data()), CarResult::Ok);
    EXPECT_EQ(slurp("tarmaq/car00.car"), carText(cells));
    EXPECT_EQ(listing("tarmaq"), "car00.car ");

    Cells back = filled(99);
    ASSERT_EQ(readCarFile("tarmaq\\car00.car", back.data()), CarResult::Ok);
    EXPECT_EQ(back, cells);
}

TEST_F(CarFileTest, ReadsAnyWhiteSpaceBetweenWords) {
    Cells cells = drawing();
    const std::string texts[] = {
        carText(cells, "\n"),
        carText(cells, "\t"),
        carText(cells, "   "),
        carText(cells, "\r\n"),
        " \n\t CCar" + carText(cells).substr(4),
        carText(cells).substr(0, carText(cells).size() - 1),  // no space after the last value
    };
    for (const std::string& text : texts) {
        Cells back;
        EXPECT_EQ(readText(text, back), CarResult::Ok) << text.substr(0, 20);
        EXPECT_EQ(back, cells) << text.substr(0, 20);
    }
}

TEST_F(CarFileTest, RejectsAFileThatDoesNotStartWithTheWordCCar) {
    std::string values = carText(drawing()).substr(4);
    const std::string texts[] = {
        "",
        " \n\t ",
        "CCar5" + values,  // the first value glued to the header
        "ccar" + values,
        "CCAR" + values,
        "CCarCCarCC" + values,  // ten characters: only nine are read
        "CCarCCarC" + values,
        "Car" + values,
        "-1" + values,
    };
    for (const std::string& text : texts) {
        Cells back;
        EXPECT_EQ(readText(text, back), CarResult::BadFormat) << text.substr(0, 20);
        // A refused header must leave the caller's cells as they were, so the reader may not empty
        // them before it has accepted the word.
        EXPECT_EQ(back, filled(99)) << "cells changed by " << text.substr(0, 20);
    }
}

TEST_F(CarFileTest, TakesValuesAsTheyStandAndEmptiesCellsWithoutOne) {
    Cells cells = drawing();
    Cells odd = cells;
    // 16 and -5 lie just outside and well outside the -1 to 15 of a drawing, in the first and last
    // cell; the reader must hand them on without clamping.
    odd[0] = 16;
    odd[224] = -5;
    // Ten values, then nothing more that reads as a number.
    std::string first10 = "CCar 0 1 2 3 4 5 6 7 8 9";
    Cells ten = filled(-1);
    for (int k = 0; k < 10; ++k) ten[k] = k;
    Cells eleven = ten;
    eleven[10] = 1;

    // The first two cases have text after the 225th value, which is ignored. The short ones stop
    // at the first word that is no number: after " x" the 11 and 12 are not read, and the cells
    // left over become -1.
    struct Case {
        std::string text;
        Cells expected;
    } cases[] = {
        {carText(cells) + "junk 77 -3\n", cells},
        {carText(cells) + "5", cells},
        {carText(odd), odd},
        {first10, ten},
        {first10 + "\n", ten},
        {first10 + " x 11 12", ten},
        {first10 + " 1.5 7", eleven},  // "%d" stops at the point, and ".5" is no number
        {"CCar", filled(-1)},
    };
    for (const Case& c : cases) {
        Cells back;
        EXPECT_EQ(readText(c.text, back), CarResult::Ok) << tail(c.text);
        EXPECT_EQ(back, c.expected) << tail(c.text);
    }
}

TEST_F(CarFileTest, FindsTheFileWhateverTheCaseOfItsName) {
    Cells cells = drawing();
    ASSERT_EQ(writeCarFile("tarmaq\\car00.car", filled(3).data()), CarResult::Ok);
    // The upper-case name must land in the file the first save made. The listings would show a
    // second folder or file, and the read would give 3s if this save had gone elsewhere.
    ASSERT_EQ(writeCarFile("TARMAQ\\CAR00.CAR", cells.data()), CarResult::Ok);
    EXPECT_EQ(listing("."), "tarmaq ");
    EXPECT_EQ(listing("tarmaq"), "car00.car ");
    Cells back;
    ASSERT_EQ(readCarFile("Tarmaq\\Car00.Car", back.data()), CarResult::Ok);
    EXPECT_EQ(back, cells);
}

TEST_F(CarFileTest, NamesThatAreNoCarFileCannotBeOpened) {
    ASSERT_EQ(mkdir("tarmaq/folder.car", 0777), 0);
    ASSERT_EQ(mkfifo("tarmaq/fifo.car", 0666), 0);
    ASSERT_EQ(symlink("nowhere.car", "tarmaq/dangling.car"), 0);
    Cells cells = drawing();
    const char* names[] = {"nosuch\\car00.car",    "tarmaq\\folder.car", "tarmaq\\", "tarmaq\\fifo.car",
                           "tarmaq\\dangling.car", "\\dev\\null",        ""};
    for (const char* name : names) EXPECT_EQ(writeCarFile(name, cells.data()), CarResult::CantOpen) << name;

    // A save that swaps a new file into place could, run as root, replace the device or the fifo
    // with a regular file, so both are checked for their type afterwards.
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(lstat("tarmaq/fifo.car", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The refused saves must not have made the folder "nosuch", nor "nowhere.car", where the
    // dangling link points.
    EXPECT_EQ(listing("."), "tarmaq ");
    EXPECT_EQ(listing("tarmaq"), "dangling.car fifo.car folder.car ");
    EXPECT_EQ(listing("tarmaq/folder.car"), "");

    for (const char* name : {"nosuch\\car00.car", "tarmaq\\nosuch.car", "tarmaq\\folder.car", "tarmaq"}) {
        Cells back = filled(99);
        EXPECT_EQ(readCarFile(name, back.data()), CarResult::CantOpen) << name;
        EXPECT_EQ(back, filled(99)) << name;
    }
    Cells back = filled(99);
    EXPECT_EQ(readCarFile("\\dev\\null", back.data()), CarResult::CantOpen);
}

TEST_F(CarFileTest, SavesThroughALinkIntoTheFileItLeadsTo) {
    spit("tarmaq/real.car", "old");
    ASSERT_EQ(symlink("real.car", "tarmaq/link.car"), 0);
    Cells cells = drawing();
    ASSERT_EQ(writeCarFile("tarmaq\\link.car", cells.data()), CarResult::Ok);
    struct stat st;
    // lstat looks at the link itself. Renaming a new file onto link.car would have turned it into
    // a regular file and left real.car old.
    ASSERT_EQ(lstat("tarmaq/link.car", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp("tarmaq/real.car"), carText(cells));
    EXPECT_EQ(listing("tarmaq"), "link.car real.car ");
}

TEST_F(CarFileTest, KeepsThePermissionsOfTheFileReplaced) {
    // A fixed mask makes the new file's mode predictable: 0666 without 022 is 0644. The mask
    // belongs to the whole process, so the two saves use EXPECT, which lets a failure still reach
    // the line that restores it.
    mode_t before = umask(022);
    Cells cells = drawing();
    spit("tarmaq/shared.car", "old");
    ASSERT_EQ(chmod("tarmaq/shared.car", 0640), 0);
    EXPECT_EQ(writeCarFile("tarmaq\\shared.car", cells.data()), CarResult::Ok);
    EXPECT_EQ(writeCarFile("tarmaq\\new.car", cells.data()), CarResult::Ok);
    umask(before);
    struct stat st;
    ASSERT_EQ(stat("tarmaq/shared.car", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(stat("tarmaq/new.car", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(CarFileTest, LeavesAWriteProtectedFileAlone) {
    // Root may write anything; the check is made as somebody else.
    ASSERT_EQ(chmod(".", 0777), 0);
    // Anyone may create and rename files in this folder, so a refusal has to come from the mode of
    // the file, 0444, and not from the folder.
    ASSERT_EQ(chmod("tarmaq", 0777), 0);
    spit("tarmaq/kept.car", "old");
    ASSERT_EQ(chmod("tarmaq/kept.car", 0444), 0);
    Cells cells = drawing();
    std::string report = inChild([&]() -> std::string {
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (setgid(65534) != 0 || setuid(65534) != 0) return "skip: cannot become nobody";
        return nameOf(writeCarFile("tarmaq\\kept.car", cells.data()));
    });
    SKIP_IF_SKIPPED(report);
    EXPECT_EQ(report, "CantOpen");
    EXPECT_EQ(slurp("tarmaq/kept.car"), "old");
    EXPECT_EQ(listing("tarmaq"), "kept.car ");
}

TEST_F(CarFileTest, CannotSaveInAReadOnlyFolder) {
    Cells cells = drawing();
    std::string old = carText(filled(2));
    std::string report = inChild([&]() -> std::string {
        if (!mountDisk("disk")) return std::string("skip: no tmpfs: ") + std::strerror(errno);
        spit("disk/car.car", old);
        // The old file has to be written before this remount. The disk is visible only in the
        // child, so the contents and the listing are gathered there as well.
        if (mount(nullptr, "disk", nullptr, MS_REMOUNT | MS_RDONLY, "size=8k") != 0)
            return std::string("skip: no read-only remount: ") + std::strerror(errno);
        Cells back;
        std::string report = nameOf(writeCarFile("disk\\car.car", cells.data()));
        report += std::string(" ") + nameOf(writeCarFile("disk\\new.car", cells.data()));
        report += std::string(" ") + nameOf(readCarFile("disk\\car.car", back.data()));
        report += slurp("disk/car.car") == old ? " kept " : " changed ";
        return report + listing("disk");
    });
    SKIP_IF_SKIPPED(report);
    EXPECT_EQ(report, "CantOpen CantOpen Ok kept car.car ");
}

TEST_F(CarFileTest, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
    Cells cells = drawing();
    std::string old = carText(filled(2));
    std::string report = inChild([&]() -> std::string {
        if (!mountDisk("disk")) return std::string("skip: no tmpfs: ") + std::strerror(errno);
        spit("disk/car.car", old);
        int filler = open("disk/filler", O_WRONLY | O_CREAT, 0666);
        char block[1024] = {};
        // Writes until one falls short or fails. With 4 KiB pages car.car holds one of the two
        // pages and the filler gets the other after four blocks, leaving no room for a new file's
        // data.
        while (write(filler, block, sizeof block) == static_cast<ssize_t>(sizeof block)) {
        }
        close(filler);
        // The name can be opened here but the data doesn't fit, hence CantSave, where the
        // read-only disk gives CantOpen.
        std::string report = nameOf(writeCarFile("disk\\car.car", cells.data()));
        report += std::string(" ") + nameOf(writeCarFile("disk\\new.car", cells.data()));
        report += slurp("disk/car.car") == old ? " kept " : " changed ";
        return report + listing("disk");
    });
    SKIP_IF_SKIPPED(report);
    EXPECT_EQ(report, "CantSave CantSave kept car.car filler ");
}

// A save stopped dead at any point, as by a crash, leaves under the name
// either the whole old file or the whole new one. The saving child is
// traced and killed at each of its system calls in turn.
TEST_F(CarFileTest, ASaveKilledAtAnyPointLeavesNoTruncatedFile) {
    std::string old = carText(filled(2));
    Cells cells = drawing();
    std::string written = carText(cells);
    int olds = 0, news = 0;
    // Round n lets the child pass n stops and then kills it, so each round gets one stop further.
    // The loop ends in the first round where the child exits before its stops are used up.
    for (int stop = 0;; ++stop) {
        // Clears what the save killed in the round before may have left, so that each round starts
        // from the old file alone.
        for (const auto& entry : std::filesystem::directory_iterator("tarmaq"))
            std::filesystem::remove(entry);
        spit("tarmaq/car00.car", old);
        pid_t child = fork();
        if (child == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
            // Stops the child before the save begins, so that the parent can take control. If
            // tracing was refused, the child has exited instead and the test is skipped.
            raise(SIGSTOP);
            _exit(writeCarFile("tarmaq\\car00.car", cells.data()) == CarResult::Ok ? 0 : 1);
        }
        int status;
        waitpid(child, &status, 0);
        if (!WIFSTOPPED(status)) GTEST_SKIP() << "cannot trace a child";
        bool ended = false;
        for (int seen = 0; seen < stop && !ended; ++seen) {
            // Runs the child to its next system call entry or return, so one call normally counts
            // as two stops.
            if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "lost the traced child";
            }
            waitpid(child, &status, 0);
            ended = WIFEXITED(status);
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        std::string now = slurp("tarmaq/car00.car");
        if (ended) {
            // The round that ran to its end proves that the traced save does succeed when left
            // alone.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(now, written);
            break;
        }
        ASSERT_TRUE(now == old || now == written) << "killed at system call stop " << stop << ": " << now;
        (now == old ? olds : news) += 1;
    }
    // Both sides of the swap were hit.
    EXPECT_GT(olds, 0);
    // Round 0 kills the child before it saves, so an old file is certain to turn up; a new one
    // shows that kills also came after the swap.
    EXPECT_GT(news, 0);
}

}  // namespace
