// The built carpng run as a user runs it, in a fresh folder: what it writes,
// what it says and how it ends.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <regex>

#include "font.h"
#include "framebuffer.h"
#include "kit/editorkit.h"
#include "kit/pngkit.h"
#include "kit/programkit.h"
#include "kit/tempfolder.h"

namespace {

// Every value a cell may hold, -1 to 15, spread over the car.
std::vector<int> everyValue() {
    // Since 7 and 17 share no factor, 17 cells in a row hold the 17 different values. The first
    // cells are -1, 6, 13 and 3: for k = 3, 21 % 17 is 4, less 1 is 3.
    std::vector<int> cells(editor::cells);
    for (int k = 0; k < editor::cells; ++k) cells[k] = k * 7 % 17 - 1;
    return cells;
}

// Packed as red, green, blue, alpha from the highest byte down, the order in which
// pngkit::Rgba::at is compared. The shift makes room for the alpha byte, 0xFF.
std::uint32_t opaque(int aColour) { return machine::paletteRgb(aColour) << 8 | 0xFF; }

std::string rgba(std::uint32_t aPixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(aPixel));
    return text;
}

// Whether aPicture shows aCells at aScale, aMargin pixels in from its left
// and top: each cell in its colour, opaque; an empty cell and whatever lies
// outside the car transparent. A failure names the first pixel that is not.
::testing::AssertionResult showsCar(const pngkit::Rgba& aPicture, const std::vector<int>& aCells, int aScale,
                                    int aMargin) {
    // A picture without pixels would pass, and one of the wrong size might, so callers assert
    // width and height before they ask.
    for (int y = 0; y < aPicture.height; ++y)
        for (int x = 0; x < aPicture.width; ++x) {
            // Division rounds towards zero, so a pixel just left of the margin also gets cell 0:
            // with a margin of 4 and a scale of 8, x = 3 gives -1 / 8 = 0. That is why onCar
            // compares x and y with the margin itself.
            const int i = (x - aMargin) / aScale, j = (y - aMargin) / aScale;
            const bool onCar = x >= aMargin && y >= aMargin && i < editor::columns && j < editor::columns;
            // Outside the car the value is that of an empty cell, so the margin falls under the
            // same rule. The short cut also keeps aCells from being indexed out of range.
            const int value = onCar ? aCells[j * editor::columns + i] : -1;
            const std::uint32_t pixel = aPicture.at(x, y);
            // For an empty cell just the alpha counts, as the colour under a fully transparent
            // pixel cannot be seen. A filled cell must match in all four bytes.
            if (value < 0 ? (pixel & 0xFF) != 0 : pixel != opaque(value))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << rgba(pixel)
                                                     << ", not " << (value < 0 ? "transparent" : rgba(opaque(value)));
        }
    return ::testing::AssertionSuccess();
}

// Runs the program in the test's own folder. The tests name their files relative to that folder,
// both in the arguments and when they read the results back.
class Carpng : public TempFolderTest {
protected:
    // The arguments are taken by value because the program's path, the build's CARPNG, goes in
    // front of them. Callers pass what a user would type after the program's name.
    programkit::Ending carpng(std::vector<std::string> aArgs) {
        aArgs.insert(aArgs.begin(), CARPNG);
        // Time enough for the largest sheet a test makes; a run that waits
        // for ever fails.
        return programkit::run(aArgs, root, "", {}, 60);
    }
    // Runs carpng, which must succeed without a word.
    void ok(const std::vector<std::string>& aArgs) {
        // EXPECT rather than ASSERT: an ASSERT would return from this helper alone, and the
        // calling test would go on regardless. A caller that needs the result checks the file that
        // was written.
        const programkit::Ending ending = carpng(aArgs);
        EXPECT_TRUE(ending.exitedWith(0)) << ending.how() << "\n" << ending.output();
        EXPECT_EQ(ending.output(), "");
    }
    void car(const std::string& aPath, const std::vector<int>& aCells) { spit(aPath, editor::carText(aCells)); }
};

// Round trips -------------------------------------------------------------------

struct Trip {
    // Becomes part of the test's name, so it holds letters and digits without spaces and differs
    // from the others in its list.
    const char* name;
    // Appended after the two paths. Empty importOptions leave carpng to work out the scale from
    // the picture's size, such as 45 / 15 = 3.
    std::vector<std::string> exportOptions, importOptions;
    int side;  // of the picture
};

// GoogleTest finds this by the argument's type and shows the name in failures; without it, it
// would print the bytes of the struct. The other case types below have one for the same reason.
void PrintTo(const Trip& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class RoundTrip : public Carpng, public ::testing::WithParamInterface<Trip> {};

TEST_P(RoundTrip, CarComesBackByteForByte) {
    // The car with the full range of values comes first and the empty one second. Both passes use
    // the same file names, so the second also writes over the results of the first.
    for (const std::vector<int>& cells : {everyValue(), std::vector<int>(editor::cells, -1)}) {
        car("in.car", cells);
        std::vector<std::string> exportArgs = {"export", "in.car", "car.png"};
        std::vector<std::string> importArgs = {"import", "car.png", "out.car"};
        for (const std::string& o : GetParam().exportOptions) exportArgs.push_back(o);
        for (const std::string& o : GetParam().importOptions) importArgs.push_back(o);
        ok(exportArgs);
        // Checked before the import, so that a scale that export ignored is not hidden by an
        // import that finds the scale by itself.
        EXPECT_EQ(pngkit::read("car.png").width, GetParam().side);
        ok(importArgs);
        EXPECT_EQ(slurp("out.car"), slurp("in.car"));
    }
    // Looks at what the second pass left, so this number holds as long as the empty car is the
    // last in the loop.
    EXPECT_EQ(slurp("out.car").size(), 680u);  // the empty car, as the editor writes it
    // The listing puts a space after each name and shows names that start with a dot too, so a
    // temporary file left behind by either command would fail here.
    EXPECT_EQ(listing("."), "car.png in.car out.car ");
}

// The side is 15 cells times the scale: 3 gives 45 and 64, the largest that --scale takes, gives
// 960. ScaleGiven alone tells import the scale; the others have it found.
INSTANTIATE_TEST_SUITE_P(
    Scales, RoundTrip,
    ::testing::Values(Trip{"OnePixelACell", {}, {}, 15},
                      Trip{"ScaleFound", {"--scale", "3"}, {}, 45},
                      Trip{"ScaleGiven", {"--scale", "5"}, {"--scale", "5"}, 75},
                      Trip{"LargestScale", {"--scale", "64"}, {}, 960}),
    [](const ::testing::TestParamInfo<Trip>& info) { return std::string(info.param.name); });

// Export ---------------------------------------------------------------------------

TEST_F(Carpng, ExportIsAnIndexedPictureOfTheVgaColoursEmptyCellsTransparent) {
    const std::vector<int> cells = everyValue();
    car("every.car", cells);
    ok({"export", "every.car", "every.png", "--scale", "2"});
    const pngkit::Rgba picture = pngkit::read("every.png");
    // ASSERT, because showsCar walks over whatever pixels there are and would not notice that some
    // are missing.
    ASSERT_EQ(picture.width, 30);
    ASSERT_EQ(picture.height, 30);
    EXPECT_TRUE(picture.indexed);
    EXPECT_TRUE(showsCar(picture, cells, 2, 0));
}

TEST_F(Carpng, ValuesTheEditorNeverWritesAreDrawnByTheirLowBitsWithAWarning) {
    std::vector<int> cells(editor::cells, -1);
    // The low four bits choose the colour: 16 is binary 10000 and gives 0, -5 ends in 1011 and
    // gives 11, and 31 is 11111 and gives 15. The 4 is an ordinary value beside them.
    cells[0] = 16;
    cells[1] = -5;
    cells[2] = 31;
    cells[3] = 4;
    car("odd.car", cells);
    const programkit::Ending ending = carpng({"export", "odd.car", "odd.png"});
    // The helper ok() cannot be used here, since it demands silence and this run has to succeed
    // with a warning.
    EXPECT_TRUE(ending.exitedWith(0)) << ending.output();
    EXPECT_NE(ending.err.find("odd.car: warning:"), std::string::npos) << ending.err;
    const pngkit::Rgba picture = pngkit::read("odd.png");
    ASSERT_EQ(picture.width, 15);
    EXPECT_EQ(picture.at(0, 0), opaque(0));
    EXPECT_EQ(picture.at(1, 0), opaque(11));
    EXPECT_EQ(picture.at(2, 0), opaque(15));
    EXPECT_EQ(picture.at(3, 0), opaque(4));
    // -1 also has low bits, which would give 15, yet it means an empty cell and must stay
    // transparent.
    EXPECT_EQ(picture.at(4, 0) & 0xFF, 0u);
}

// Import of pictures from elsewhere ---------------------------------------------

std::uint8_t near(std::uint32_t aRgb, int aShift, int k) {
    // For k = 0 to 4 the offset is -18, -9, 0, 9 and 18, and then it repeats.
    const int offset = (k % 5 - 2) * 9;  // up to 18 off, far closer than any other VGA colour
    // Clamped because a byte would wrap: black's 0 less 18 would turn into 238, which is nearly
    // white.
    return std::uint8_t(std::clamp(int(aRgb >> aShift & 0xFF) + offset, 0, 255));
}

// A 15 x 15 picture in some PNG colour type and depth, and the car it is.
struct Foreign {
    const char* name;
    // The colour type is one of libpng's constants; the depth is in bits a sample, so at 16 each
    // sample takes two bytes in what samples returns.
    int colourType, bitDepth;
    // The samples of pixel k, and the cell it must become.
    std::function<std::vector<std::uint8_t>(int k)> samples;
    // Gives -1 where the pixel is to become an empty cell.
    std::function<int(int k)> cell;
};

std::vector<std::uint8_t> rgbNear(int k) {
    // The channels take k, k + 1 and k + 2, so they are off by different amounts: pixel 0 is black
    // moved by -18, -9 and 0. Colours repeat after 16 pixels and offsets after 5, so the 225
    // pixels bring each colour together with each offset.
    const std::uint32_t rgb = machine::paletteRgb(k % 16);
    return {near(rgb, 16, k), near(rgb, 8, k + 1), near(rgb, 0, k + 2)};
}
// Every fourth pixel just under half opaque, the next just at half.
std::uint8_t alphaOf(int k) { return k % 4 == 0 ? 127 : k % 4 == 1 ? 128 : 255; }
// Makes 16-bit samples, high byte first as PNG stores them. The low byte is never equal to the
// high one, so a reader that took the wrong half would see other colours. Alpha keeps its side of
// the middle: 127 becomes 0x7F4A and 128 becomes 0x80B5.
std::vector<std::uint8_t> wide(const std::vector<std::uint8_t>& aSamples) {
    std::vector<std::uint8_t> samples;
    for (std::uint8_t s : aSamples) samples.insert(samples.end(), {s, std::uint8_t(s ^ 0x35)});
    return samples;
}
// Paired by position with greyColours below. The palette's numbers do not follow brightness: 0x55
// is colour 8, and the lighter 0xAA is colour 7.
const int greys[4] = {0x00, 0x55, 0xAA, 0xFF};
const int greyColours[4] = {0, 8, 7, 15};

// Each case pairs a maker of pixels with the cell expected from them, both fed the same k, so the
// two functions of an entry have to change together.
const Foreign foreign[] = {
    {"Rgb", PNG_COLOR_TYPE_RGB, 8, rgbNear, [](int k) { return k % 16; }},
    {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8,
     [](int k) {
         std::vector<std::uint8_t> s = rgbNear(k);
         // The edge of transparency: a pixel with alpha 127 must become an empty cell, while its
         // neighbour with 128 must keep its colour.
         s.push_back(alphaOf(k));
         return s;
     },
     [](int k) { return k % 4 == 0 ? -1 : k % 16; }},
    {"Rgb16", PNG_COLOR_TYPE_RGB, 16, [](int k) { return wide(rgbNear(k)); }, [](int k) { return k % 16; }},
    {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16,
     [](int k) {
         std::vector<std::uint8_t> s = rgbNear(k);
         s.push_back(alphaOf(k));
         // Widened after the alpha is added, so that all four samples get two bytes.
         return wide(s);
     },
     [](int k) { return k % 4 == 0 ? -1 : k % 16; }},
    {"Grey", PNG_COLOR_TYPE_GRAY, 8,
     [](int k) { return std::vector<std::uint8_t>{near(std::uint32_t(greys[k % 4]), 0, k)}; },
     [](int k) { return greyColours[k % 4]; }},
};

void PrintTo(const Foreign& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class Import : public Carpng, public ::testing::WithParamInterface<Foreign> {};

TEST_P(Import, EachPixelBecomesTheNearestVgaColourOrEmpty) {
    const Foreign& f = GetParam();
    std::vector<std::uint8_t> samples;
    std::vector<int> cells;
    // At one pixel a cell, pixel k of the picture, counted row by row, is also cell k of the car.
    // That lets one loop build both the input and the answer.
    for (int k = 0; k < editor::cells; ++k) {
        const std::vector<std::uint8_t> pixel = f.samples(k);
        samples.insert(samples.end(), pixel.begin(), pixel.end());
        cells.push_back(f.cell(k));
    }
    ASSERT_TRUE(pngkit::write(root + "/in.png", 15, 15, f.colourType, f.bitDepth, samples));
    ok({"import", "in.png", "out.car"});
    // Compared as text with what the editor would save, so the spacing and the header have to
    // match as well as the cells.
    EXPECT_EQ(slurp("out.car"), editor::carText(cells));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Import, ::testing::ValuesIn(foreign),
                         [](const ::testing::TestParamInfo<Foreign>& info) {
                             return std::string(info.param.name);
                         });

// Refusals --------------------------------------------------------------------------

// A picture of aSide x aSide pixels, one colour a block of aBlock x aBlock,
// with one pixel of another colour at (aOddX, aOddY) unless it is off the picture.
void blockPicture(const std::string& aPath, int aSide, int aBlock, int aOddX = -1, int aOddY = -1) {
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < aSide; ++y)
        for (int x = 0; x < aSide; ++x) {
            // The block's number, counted row by row, modulo 16. The odd pixel needs a colour
            // other than its block's: at (31, 43) with blocks of 3 the block is 14 * 15 + 10 =
            // 220, which gives 12, so 15 stands out. The default of -1 matches no pixel.
            const int colour = (x == aOddX && y == aOddY) ? 15 : (y / aBlock * 15 + x / aBlock) % 16;
            const std::uint32_t rgb = machine::paletteRgb(colour);
            // Each cast keeps the lowest byte, which leaves red, green and blue in the order that
            // PNG's RGB wants.
            samples.insert(samples.end(), {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
        }
    pngkit::write(aPath, aSide, aSide, PNG_COLOR_TYPE_RGB, 8, samples);
}

struct Refusal {
    const char* name;
    // Runs in the test process before the first listing is taken, so what it makes counts as part
    // of the folder's old state.
    std::function<void()> setUp;  // in the test's folder
    std::vector<std::string> args;  // the last one is the output, which must stay as it was
    // Looked for anywhere in standard error, so it may stop early, as the message for 975 x 975
    // does.
    const char* said;               // after "carpng: "
};

// 975 is 15 x 65: a whole multiple, but one step beyond the largest scale, 64. The pipe has no
// writer, so a plain open for reading would wait without end, and the time limit on the run would
// then fail the test.
const Refusal refusals[] = {
    {"WrongSize", [] { blockPicture("in.png", 16, 1); },
     {"import", "in.png", "out.car"}, "in.png: The picture is 16 x 16 pixels, not 15 x 15 nor 15N x 15N"},
    {"NotTheGivenScale", [] { blockPicture("in.png", 45, 3); },
     {"import", "in.png", "out.car", "--scale", "2"}, "in.png: The picture is 45 x 45 pixels, not 30 x 30"},
    {"LargerThanAnyCar", [] { blockPicture("in.png", 975, 65); },
     {"import", "in.png", "out.car"}, "in.png: The picture is 975 x 975 pixels"},
    {"BlockOfTwoColours", [] { blockPicture("in.png", 45, 3, 31, 43); },
     {"import", "in.png", "out.car"}, "in.png: The picture is no car enlarged 3 times: the square of cell (10, 14)"},
    {"NoPng", [] { spit("in.png", "CCar 1 2 3"); },
     {"import", "in.png", "out.car"}, "in.png: Not a readable PNG picture"},
    {"TruncatedPng",
     [] {
         // Half of a real picture still begins with PNG's signature, so it gets past a check of
         // the first bytes and has to be refused when the data runs out.
         blockPicture("whole.png", 45, 3);
         const std::string whole = slurp("whole.png");
         spit("in.png", whole.substr(0, whole.size() / 2));
     },
     {"import", "in.png", "out.car"}, "in.png: Not a readable PNG picture"},
    {"MissingPicture", [] {}, {"import", "in.png", "out.car"}, "in.png: Can't open this file."},
    {"PictureIsAPipe", [] { mkfifo("in.png", 0666); },
     {"import", "in.png", "out.car"}, "in.png: Can't open this file."},
    {"CarIntoMissingFolder", [] { blockPicture("in.png", 15, 1); },
     {"import", "in.png", "nowhere/out.car"}, "nowhere/out.car: Can't open this file."},
    {"MissingCar", [] {}, {"export", "in.car", "out.png"}, "in.car: Can't open this file."},
    {"WrongHeader", [] { spit("in.car", "ccar -1 -1"); },
     {"export", "in.car", "out.png"}, "in.car: Bad file format."},
    {"EmptyCarFile", [] { spit("in.car", ""); },
     {"export", "in.car", "out.png"}, "in.car: Bad file format."},
    {"PictureOverAFolder",
     [] {
         // This car must be one that reads, or the run would stop at the input and never come to
         // the folder that stands where the picture should go.
         spit("in.car", "CCar 1");
         mkdir("out.png", 0777);
     },
     {"export", "in.car", "out.png"}, "out.png: Can't save this file."},
    {"MissingFolder", [] {}, {"sheet", "cars", "out.png"}, "cars: Can't open this folder."},
    {"FolderWithoutCars",
     [] {
         // One file has the right ending and a wrong header, the other a right header and a wrong
         // ending. Neither may count as a car.
         mkdir("cars", 0777);
         spit("cars/bad.car", "Car 1 2");
         spit("cars/notes.txt", "CCar 1 2");
     },
     {"sheet", "cars", "out.png"}, "cars: No car file here reads."},
};

void PrintTo(const Refusal& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class Refused : public Carpng, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, SaysWhyNamingTheFileAndLeavesTheOutputAlone) {
    const Refusal& r = GetParam();
    r.setUp();
    // The third argument, after the command and the input. Options can follow it, as in
    // NotTheGivenScale, so the end of the list would be the wrong place to look.
    const std::string output = r.args[2];
    // Once with nothing under the output's name, once with a file there.
    for (bool outputThere : {false, true}) {
        struct stat st;
        // PictureOverAFolder has already put a folder under this name, and that must stay; text is
        // written just where nothing exists.
        if (outputThere && stat(output.c_str(), &st) != 0) spit(output, "keep me");
        // Taken after the output is laid down, so the comparison below shows a file that was added
        // as well as one that was removed.
        const std::string before = listing(".");
        const std::string kept = outputThere ? slurp(output) : "";
        const programkit::Ending ending = carpng(r.args);
        EXPECT_TRUE(ending.exitedWith(1)) << ending.how() << "\n" << ending.output();
        EXPECT_NE(ending.err.find(std::string("carpng: ") + r.said), std::string::npos) << ending.err;
        EXPECT_EQ(ending.out, "");
        // Also shows that no temporary file is left beside the output by a run that failed
        // halfway.
        EXPECT_EQ(listing("."), before);
        if (outputThere) {
            EXPECT_EQ(slurp(output), kept);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

// Writing over files ----------------------------------------------------------------
// Every file carpng writes follows the car save's rules; each case writes its
// output, named last on its command line, over a file that is there.

struct Writer {
    const char* name;
    // These inputs are made in WritesOver::SetUp, so a command added to the table needs its input
    // added there.
    std::vector<std::string> args;  // without the output
    const char* extension;          // of the output
};

// One entry for each command that is tested here; the tests below run once for each of them, and
// argsTo and output turn an entry into a full command line.
const Writer writers[] = {
    {"Export", {"export", "in.car"}, ".png"},
    {"Import", {"import", "in.png"}, ".car"},
    {"Sheet", {"sheet", "cars"}, ".png"},
};

void PrintTo(const Writer& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class WritesOver : public Carpng, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override {
        // Comes first, as the files made next belong in the base fixture's folder.
        Carpng::SetUp();
        car("in.car", everyValue());
        ASSERT_EQ(mkdir("cars", 0777), 0);
        car("cars/one.car", everyValue());
        // The picture comes from carpng itself, so if export breaks, the import cases fail here in
        // the setup.
        ok({"export", "in.car", "in.png"});
    }
    std::vector<std::string> argsTo(const std::string& aOutput) const {
        std::vector<std::string> args = GetParam().args;
        args.push_back(aOutput);
        return args;
    }
    std::string output(const std::string& aName) const { return aName + GetParam().extension; }
    // Whether the file holds what the command writes.
    bool written(const std::string& aPath) const {
        // A car is compared in full. For a picture it is enough that it reads as PNG, which the
        // text "old" that the tests put there first does not.
        return std::string(GetParam().extension) == ".car" ? slurp(aPath) == editor::carText(everyValue())
                                                           : pngkit::read(aPath).width > 0;
    }
    // Follows symbolic links, so it tells about the file at the end of one. If there is no such
    // file, the zeroed struct comes back.
    static struct stat statOf(const std::string& aPath) {
        struct stat st {};
        stat(aPath.c_str(), &st);
        return st;
    }
};

TEST_P(WritesOver, KeepsTheOwnerGroupAndPermissions) {
    const std::string out = output("out");
    // Hides the fixture's root, the folder, inside this test. Giving a file to another owner takes
    // root's rights; for an ordinary user the three cases differ in their permissions alone.
    const bool root = geteuid() == 0;
    const struct {
        uid_t user;
        gid_t group;
        mode_t mode;
    } cases[] = {{65534, 65534, 0640}, {0, 65534, 0604}, {65534, 0, 0660}};
    for (const auto& c : cases) {
        spit(out, "old");
        if (root) {
            ASSERT_EQ(chown(out.c_str(), c.user, c.group), 0);
        }
        ASSERT_EQ(chmod(out.c_str(), c.mode), 0);
        // Read back from the file rather than taken from the case, since without root's rights the
        // file keeps the tester's own user and group.
        const struct stat before = statOf(out);
        ok(argsTo(out));
        const struct stat after = statOf(out);
        EXPECT_TRUE(written(out));
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        // The mask drops the bits for the kind of file, which st_mode also holds.
        EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << c.mode;
    }
}

TEST_P(WritesOver, RefusesAWriteProtectedFileEvenToRoot) {
    const std::string out = output("out");
    spit(out, "old");
    // The system lets root write whatever the mode says, so trying to open the file is not enough
    // of a test for carpng: it has to look at the permission bits.
    ASSERT_EQ(chmod(out.c_str(), 0444), 0);
    const std::string before = listing(".");
    const programkit::Ending ending = carpng(argsTo(out));
    EXPECT_TRUE(ending.exitedWith(1)) << ending.how() << "\n" << ending.output();
    // Stops at "Can't" because the rest may differ: the file may be refused when it is opened or
    // when it is saved.
    EXPECT_NE(ending.err.find("carpng: " + out + ": Can't"), std::string::npos) << ending.err;
    EXPECT_EQ(slurp(out), "old");
    EXPECT_EQ(listing("."), before);
}

TEST_P(WritesOver, KeepsTheFileWithItsOtherNames) {
    const std::string out = output("out"), other = output("other");
    spit(out, "old");
    ASSERT_EQ(link(out.c_str(), other.c_str()), 0);
    // An unchanged inode shows that the content went into the old file. A new file renamed over it
    // would have another inode and would leave the second name with the old text.
    const ino_t before = statOf(out).st_ino;
    ok(argsTo(out));
    EXPECT_TRUE(written(other));
    EXPECT_EQ(statOf(out).st_ino, before);
}

TEST_P(WritesOver, WritesThroughALinkIntoTheFileItLeadsTo) {
    const std::string out = output("out"), real = output("real");
    spit(real, "old");
    ASSERT_EQ(symlink(real.c_str(), out.c_str()), 0);
    ok(argsTo(out));
    struct stat st;
    // lstat looks at the link itself, where statOf would follow it and report a regular file even
    // if the link were still there.
    ASSERT_EQ(lstat(out.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(written(real));
}

// The longest names the file system takes, new and over a file that is there.
TEST_P(WritesOver, TakesEveryNameTheFileSystemTakes) {
    // The temporary name, ".NAME.XXXXXX.carsave", is 16 characters longer than the file's own.
    // With 239 it would just fit into 255; 240 is the first length at which the name has to be
    // cut.
    for (size_t length : {240, 254, 255}) {
        const std::string out = std::string(length - 4, 'n') + GetParam().extension;
        for (bool there : {false, true}) {
            // The pass before left a good file here, so it is replaced with "old"; otherwise a
            // write that did nothing would look like a success.
            if (there) spit(out, "old");
            ok(argsTo(out));
            EXPECT_TRUE(written(out)) << length << (there ? " over a file" : " new");
        }
        ASSERT_EQ(unlink(out.c_str()), 0);
    }
    // Back to what SetUp made: the outputs were unlinked, and no shortened temporary name is left
    // over.
    EXPECT_EQ(listing("."), "cars in.car in.png ");
}

INSTANTIATE_TEST_SUITE_P(Commands, WritesOver, ::testing::ValuesIn(writers),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

// A run killed while it writes leaves its new file; the next write in the
// folder, by any command, takes it away.
TEST_F(Carpng, WhatAKilledRunLeftGoesWithTheNextWrite) {
    ASSERT_EQ(mkdir("cars", 0777), 0);
    // A sheet of 64 cars at the largest scale takes long enough to write that the kill can land in
    // the middle of it.
    for (int i = 0; i < 64; ++i) car("cars/car" + std::to_string(i) + ".car", everyValue());
    car("in.car", everyValue());
    // The space at the end is the one that listing puts after each name, so the match covers the
    // whole name.
    const std::string leftover = R"(\.sheet\.png\.[A-Za-z0-9]{6}\.carsave )";
    const pid_t child = fork();
    if (child == 0) {
        // The list needs a null of pointer type at its end, because execl takes a variable number
        // of arguments and cannot convert a plain zero.
        execl(CARPNG, CARPNG, "sheet", "cars", "sheet.png", "--scale", "64", static_cast<char*>(nullptr));
        // Reached when execl fails. _exit leaves without running the clean-up of the test process,
        // which this child is a copy of.
        _exit(127);
    }
    // Killed once its new file is there.
    bool started = false;
    // Looks at most 2000 times with a millisecond's sleep between, so a run that never makes its
    // file ends the wait after some seconds.
    for (int i = 0; i < 2000 && !started; ++i) {
        started = std::regex_search(listing("."), std::regex(leftover));
        if (!started) usleep(1000);
    }
    // SIGKILL cannot be caught, so carpng gets no chance to tidy up after itself. The wait that
    // follows makes sure that it has ended before the folder is examined.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(started) << listing(".");
    // Asked again after the end: had the run finished before the signal came, the file would
    // already have its final name and the test would prove nothing.
    ASSERT_TRUE(std::regex_search(listing("."), std::regex(leftover))) << listing(".");
    // Another command with another output, to show that the clean-up does not depend on the name
    // or the kind of file being written.
    ok({"export", "in.car", "car.png"});
    EXPECT_EQ(listing("."), "car.png cars in.car ");
}

// An output that is the input itself, by its name or another, would be lost
// the moment it is written.
TEST_F(Carpng, RefusesToWriteOverTheFileItReads) {
    car("in.car", everyValue());
    ok({"export", "in.car", "in.png"});
    ASSERT_EQ(mkdir("cars", 0777), 0);
    car("cars/one.car", everyValue());
    // With a hard link and a symbolic link to the inputs, comparing names is not enough to find
    // out that input and output are one file.
    ASSERT_EQ(link("in.png", "hard.png"), 0);
    ASSERT_EQ(symlink("in.car", "soft.car"), 0);
    const struct {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"import", "in.png", "in.png"}, "in.png"},
        {{"import", "in.png", "hard.png"}, "hard.png"},
        {{"export", "in.car", "in.car"}, "in.car"},
        {{"export", "in.car", "soft.car"}, "soft.car"},
        {{"export", "soft.car", "./in.car"}, "./in.car"},
        {{"sheet", "cars", "cars/one.car"}, "cars/one.car"},
    };
    const std::string before = listing(".");
    // From here on car is this text and hides the fixture's method of the same name, so the cars
    // have to be made before it.
    const std::string car = slurp("in.car"), picture = slurp("in.png"), one = slurp("cars/one.car");
    for (const auto& c : cases) {
        const programkit::Ending ending = carpng(c.args);
        EXPECT_TRUE(ending.exitedWith(1)) << c.output << ": " << ending.how();
        // rfind with position 0 can match at the very start alone, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(ending.err.rfind("carpng: " + c.output + ": This is the file being read", 0), 0u) << ending.err;
        EXPECT_EQ(slurp("in.car"), car);
        EXPECT_EQ(slurp("in.png"), picture);
        EXPECT_EQ(slurp("cars/one.car"), one);
        EXPECT_EQ(listing("."), before);
    }
}

// The command line ----------------------------------------------------------------

struct Line {
    const char* name;
    std::vector<std::string> args;
    // 0 for success and 2 for a command line that carpng cannot follow, as distinct from the 1
    // that the tests above expect when the work itself fails.
    int status;
    const char* out;  // the start of standard output, or of standard error when it fails
};

// Plain words come back in single quotes, and text with escapes in double quotes. A literal such
// as "\xC2\x9B" "2J" is in two pieces because a hex escape takes in as many hex digits as follow,
// and would swallow the 2.
const Line lines[] = {
    {"Help", {"--help"}, 0, "Usage:\n  carpng export CAR PNG [--scale N]"},
    {"Version", {"--version"}, 0, "carpng 1.0\n"},
    {"Nothing", {}, 2, "carpng: a command is missing.\nUsage:"},
    {"UnknownCommand", {"convert", "a.car", "a.png"}, 2, "carpng: unknown command 'convert'.\nUsage:"},
    {"UnknownOption", {"export", "a.car", "a.png", "-v"}, 2, "carpng: unknown option '-v'.\nUsage:"},
    {"HelpAfterACommand", {"export", "--help"}, 2, "carpng: unknown option '--help'.\nUsage:"},
    {"OnePath", {"export", "a.car"}, 2, "carpng: export takes two paths.\nUsage:"},
    {"ThreePaths", {"sheet", "a", "b", "c"}, 2, "carpng: sheet takes two paths.\nUsage:"},
    {"ScaleZero", {"export", "a.car", "a.png", "--scale", "0"}, 2, "carpng: --scale takes a whole number from 1 to 64, not '0'."},
    {"ScaleTooLarge", {"import", "a.png", "a.car", "--scale", "65"}, 2, "carpng: --scale takes a whole number from 1 to 64, not '65'."},
    {"ScaleNotANumber", {"sheet", "a", "b.png", "--scale", "2x"}, 2, "carpng: --scale takes a whole number from 1 to 64, not '2x'."},
    {"ScaleNegative", {"sheet", "a", "b.png", "--scale", "-3"}, 2, "carpng: --scale takes a whole number from 1 to 64, not '-3'."},
    {"ScaleMissing", {"export", "a.car", "a.png", "--scale"}, 2, "carpng: --scale needs a number.\nUsage:"},
    {"ThumbnailTooSmall", {"thumbnail", "14", "a.car", "a.png"}, 2, "carpng: the size is a whole number from 15, not '14'."},
    {"ThumbnailNoNumber", {"thumbnail", "1e3", "a.car", "a.png"}, 2, "carpng: the size is a whole number from 15, not '1e3'."},
    {"ThumbnailOnePath", {"thumbnail", "128", "a.car"}, 2, "carpng: thumbnail takes a size and two paths."},
    // What the user typed comes back escaped where it would work the terminal.
    {"ThumbnailSizeAnEscape", {"thumbnail", "\x1B[2J", "a.car", "a.png"}, 2,
     "carpng: the size is a whole number from 15, not \"\\x1B[2J\"."},
    {"CommandAnEscape", {"\x1B]0;PWNED\a", "a.car", "a.png"}, 2, "carpng: unknown command \"\\x1B]0;PWNED\\x07\".\nUsage:"},
    {"OptionALineBreak", {"export", "a.car", "a.png", "-v\nx"}, 2, "carpng: unknown option \"-v\\x0Ax\".\nUsage:"},
    {"ScaleACsi", {"export", "a.car", "a.png", "--scale", "\xC2\x9B" "2J"}, 2,
     "carpng: --scale takes a whole number from 1 to 64, not \"\\xC2\\x9B2J\"."},
    {"ScaleNotUtf8", {"export", "a.car", "a.png", "--scale", "\xC0\xAF"}, 2,
     "carpng: --scale takes a whole number from 1 to 64, not \"\\xC0\\xAF\"."},
};

void PrintTo(const Line& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class CommandLine : public Carpng, public ::testing::WithParamInterface<Line> {};

TEST_P(CommandLine, AnswersWithItsStatus) {
    const Line& l = GetParam();
    // A car that reads, so that a refusal is due to the arguments and not to a missing input. The
    // listing at the end then shows that no picture was made from it.
    spit("a.car", "CCar 1");
    const programkit::Ending ending = carpng(l.args);
    EXPECT_TRUE(ending.exitedWith(l.status)) << ending.how() << "\n" << ending.output();
    const std::string& said = l.status == 0 ? ending.out : ending.err;
    EXPECT_EQ(said.rfind(l.out, 0), 0u) << said;
    // The other stream must be silent, so that help can be piped on and errors never mix with
    // ordinary output.
    EXPECT_EQ(l.status == 0 ? ending.err : ending.out, "");
    EXPECT_EQ(listing("."), "a.car ");
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(lines),
                         [](const ::testing::TestParamInfo<Line>& info) {
                             return std::string(info.param.name);
                         });

// Thumbnails ----------------------------------------------------------------------

// SIZE x SIZE, the car in the middle at the largest whole scale, the
// margin and the empty cells transparent.
TEST_F(Carpng, ThumbnailCentresTheCarAtTheLargestScaleThatFits) {
    const std::vector<int> cells = everyValue();
    car("every.car", cells);
    struct Case {
        // Kept as typed, since the last case, 999999999999, does not fit into 32 bits. It has to
        // be cut to 1024 rather than refused or wrapped round.
        const char* size;
        int side, scale;
    } cases[] = {{"15", 15, 1}, {"16", 16, 1}, {"22", 22, 1}, {"48", 48, 3},
                 {"128", 128, 8}, {"256", 256, 17}, {"1024", 1024, 68}, {"999999999999", 1024, 68}};
    for (const Case& c : cases) {
        // Adds the size to failures, including those reported from inside ok() where the size
        // would not be seen.
        SCOPED_TRACE(c.size);
        ok({"thumbnail", c.size, "every.car", "thumb.png"});
        const pngkit::Rgba picture = pngkit::read("thumb.png");
        ASSERT_EQ(picture.width, c.side);
        ASSERT_EQ(picture.height, c.side);
        // The scale is size / 15 rounded down: 128 gives 8, a car of 120 pixels and a margin of 4.
        // An odd remainder puts the extra pixel on the right and below: 22 leaves 7, so the margin
        // is 3. Scale 68 shows that the limit of 64 for --scale does not apply here.
        ASSERT_TRUE(showsCar(picture, cells, c.scale, (c.side - 15 * c.scale) / 2));
    }
}

// A file manager hands over whatever file it has under the type's name.
TEST_F(Carpng, ThumbnailOfAFileThatIsNotACarFailsAndMakesNothing) {
    spit("bad.car", "CBus 1 2 3");
    // A wrong header, no file at all and a folder: three ways to have no car.
    for (const char* in : {"bad.car", "missing.car", "."}) {
        SCOPED_TRACE(in);
        const programkit::Ending ending = carpng({"thumbnail", "128", in, "thumb.png"});
        EXPECT_TRUE(ending.exitedWith(1)) << ending.how();
        // Just the start is compared, as the reason after the name differs between the three
        // inputs.
        EXPECT_EQ(ending.err.rfind(std::string("carpng: ") + in + ": ", 0), 0u) << ending.err;
    }
    EXPECT_EQ(listing("."), "bad.car ");
    // Asked to write over the car it reads, it writes nothing.
    spit("good.car", "CCar 1 2 3");
    // Written with "./" so that the two arguments differ as text and still name one file.
    const programkit::Ending over = carpng({"thumbnail", "128", "good.car", "./good.car"});
    EXPECT_TRUE(over.exitedWith(1)) << over.how();
    EXPECT_EQ(slurp("good.car"), "CCar 1 2 3");
}

// The sheet -----------------------------------------------------------------------

TEST_F(Carpng, SheetLaysOutTheCarsByNameWithTheirNamesUnder) {
    ASSERT_EQ(mkdir("cars", 0777), 0);
    // Named out of order; a car marked in its corners with colours of its own.
    const char* const files[] = {"longname.CAR", "a.car", "bb.car"};
    const int marks[] = {12, 2, 5};
    for (int i = 0; i < 3; ++i) {
        std::vector<int> cells(editor::cells, -1);
        cells[0] = marks[i];
        // Cell 224 is the last one, 14 * 15 + 14, in the bottom right corner. With the first cell
        // marked as well, a car that was shifted, mirrored or cut off would show.
        cells[224] = 9;
        car(std::string("cars/") + files[i], cells);
    }
    // There is no space between the header and the first number, so this does not read as a car.
    // It is warned about and left off, while notes.txt is passed over without a word.
    spit("cars/broken.car", "CCar1 2 3");
    spit("cars/notes.txt", "CCar 1 1 1");
    const programkit::Ending ending = carpng({"sheet", "cars", "sheet.png", "--scale", "2"});
    EXPECT_TRUE(ending.exitedWith(0)) << ending.output();
    EXPECT_EQ(ending.err, "carpng: cars/broken.car: warning: Bad file format. Left off the sheet.\n");

    // Columns as wide as "longname" (64 pixels, wider than a car of 30), a
    // gap of one cell (2 pixels) around each car and each name.
    const pngkit::Rgba sheet = pngkit::read("sheet.png");
    ASSERT_EQ(sheet.width, 2 + 3 * (64 + 2));
    ASSERT_EQ(sheet.height, 2 + 30 + 2 + 8 + 2);
    const char* const sorted[] = {"a", "bb", "longname"};
    // The marks in the order of the sorted names: a.car had 2, bb.car 5 and longname.CAR 12.
    const int sortedMarks[] = {2, 5, 12};
    for (int column = 0; column < 3; ++column) {
        const int left = 2 + column * 66;
        // The car of 30 pixels sits in the middle of its column of 64, so 17 pixels in: at 19, 85
        // and 151.
        const int carLeft = left + (64 - 30) / 2;
        EXPECT_EQ(sheet.at(carLeft, 2), opaque(sortedMarks[column])) << column;
        // The diagonal neighbour belongs to the same cell, which is 2 x 2 pixels at this scale.
        EXPECT_EQ(sheet.at(carLeft + 1, 3), opaque(sortedMarks[column])) << column;
        EXPECT_EQ(sheet.at(carLeft + 2, 2), opaque(7)) << column;  // empty: the background
        // The last pixel of the last cell: the car covers 30 pixels from carLeft across and the
        // rows 2 to 31 down. One step further right is background again.
        EXPECT_EQ(sheet.at(carLeft + 29, 31), opaque(9)) << column;
        EXPECT_EQ(sheet.at(carLeft + 30, 31), opaque(7)) << column;
        EXPECT_EQ(sheet.at(carLeft - 1, 2), opaque(7)) << column;
        // The name in black, centred under the car, and nothing else black.
        const std::string name = sorted[column];
        // Letters are 8 pixels wide: "a" starts 28 pixels into its column, "bb" 24, and "longname"
        // fills it from the edge.
        const int nameLeft = left + (64 - 8 * int(name.size())) / 2;
        for (int y = 0; y < sheet.height; ++y) {
            // One pixel more on either side than the column, so that letters spilling into the gap
            // are caught.
            for (int x = left - 1; x < left + 65; ++x) {
                // The name starts in row 34: a gap of 2, the car's 30 and another gap of 2.
                const int gx = x - nameLeft, gy = y - 34;
                const bool inName = gx >= 0 && gx < 8 * int(name.size()) && gy >= 0 && gy < 8;
                // inName comes first because it keeps the index into the name within range. The
                // glyph's highest bit is its leftmost pixel, so 0x80 is shifted right by the
                // column within the letter.
                const bool ink = inName && (machine::glyphRows(name[gx / 8])[gy] & (0x80 >> gx % 8));
                ASSERT_EQ(sheet.at(x, y) == opaque(0), ink) << name << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(listing("."), "cars sheet.png ");
}

// Names as the editor shows them, and rows of cars one under another: the
// ninth car starts the second row.
TEST_F(Carpng, SheetNamesAreInTheCodePageAndRowsFollowEachOther) {
    ASSERT_EQ(mkdir("cars", 0777), 0);
    for (int i = 0; i < 8; ++i) {
        std::vector<int> cells(editor::cells, -1);
        cells[0] = i;
        // Cars a to h fill the first row, each marked in its first cell with its own number as the
        // colour.
        car("cars/" + std::string(1, char('a' + i)) + ".car", cells);
    }
    std::vector<int> last(editor::cells, -1);
    last[224] = 12;
    // The name is in UTF-8 on the disk. On the sheet each character is one byte of the code page:
    // the a-umlaut becomes 0x84, and the euro sign, which the code page lacks, a question mark.
    car("cars/z\xE2\x82\xAC\xC3\xA4.car", last);  // a euro sign and an a-umlaut
    ok({"sheet", "cars", "sheet.png"});

    // Columns of 15 pixels (the name "z?\x84" is 24: the widest), a row 15 + 1 + 8 + 1 high.
    const pngkit::Rgba sheet = pngkit::read("sheet.png");
    ASSERT_EQ(sheet.width, 1 + 8 * (24 + 1));
    ASSERT_EQ(sheet.height, 1 + 2 * 25);
    // 24 - 15 is odd, so the division rounds down and the car stands 4 pixels into its column.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sheet.at(1 + i * 25 + (24 - 15) / 2, 1), opaque(i)) << i;
    // The ninth car starts again at the left edge, one row of 25 pixels further down.
    const int left = 1, top = 1 + 25;
    const int carLeft = left + (24 - 15) / 2;
    EXPECT_EQ(sheet.at(carLeft + 14, top + 14), opaque(12));
    EXPECT_EQ(sheet.at(carLeft + 13, top + 14), opaque(7));
    const std::string name = "z?\x84";
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The cast matters where char is signed: 0x84 would otherwise be a negative number and
            // not the number of a glyph.
            const bool ink = machine::glyphRows(static_cast<unsigned char>(name[x / 8]))[y] & (0x80 >> x % 8);
            // The name begins 16 pixels below the car's top, after 15 rows of car and a gap of 1.
            // It is as wide as the column, so it needs no centring.
            ASSERT_EQ(sheet.at(left + x, top + 16 + y) == opaque(0), ink) << x << ", " << y;
        }
    }
}

// A name that holds control characters would work the terminal it is shown on.
TEST_F(Carpng, NamesWithControlCharactersAreQuotedInMessages) {
    ASSERT_EQ(mkdir("cars", 0777), 0);
    car("cars/good.car", everyValue());
    // The name holds an escape character, a quote and a backslash. The last two are ordinary on a
    // terminal, but they must be escaped inside the quotes, or the message could be read in two
    // ways.
    spit("cars/\x1B[2J\"\\.car", "no car");
    const programkit::Ending ending = carpng({"sheet", "cars", "sheet.png"});
    EXPECT_TRUE(ending.exitedWith(0)) << ending.output();
    EXPECT_EQ(ending.err, "carpng: \"cars/\\x1B[2J\\\"\\\\.car\": warning: Bad file format. Left off the sheet.\n");

    // UTF-8's own controls too: CSI, U+009B, is ESC [ to many terminals.
    const programkit::Ending csi = carpng({"export", "csi\xC2\x9B" "2J.car", "out.png"});
    // There is no such file, and its name is still quoted: escaping applies to what was typed as
    // well as to names found in a folder.
    EXPECT_TRUE(csi.exitedWith(1)) << csi.output();
    EXPECT_EQ(csi.err, "carpng: \"csi\\xC2\\x9B2J.car\": Can't open this file.\n");
}

// A sheet larger than the memory carpng may take is written a row at a time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

// Sets the limit in the child, after the fork and before the program starts, so that it holds for
// carpng and not for the tests that follow.
programkit::Ending carpngWithin(const std::string& aFolder, rlim_t aBytes, const std::vector<std::string>& aArgs) {
    return programkit::runChild(
        [&] {
            const rlimit limit = {aBytes, aBytes};
            // The limit outlives execv. Status 126 tells a failed preparation from the 127 of a
            // program that could not be started.
            if (chdir(aFolder.c_str()) != 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
            // execv wants pointers to non-const characters but does not change them. They point
            // into aArgs, which outlives the call, and a null must end the list.
            std::vector<char*> argv = {const_cast<char*>(CARPNG)};
            for (const std::string& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(CARPNG, argv.data());
            _exit(127);
        },
        60);
}

TEST_F(Carpng, ASheetLargerThanItsMemoryIsWritten) {
    if (addressSanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than the test allows";
    ASSERT_EQ(mkdir("cars", 0777), 0);
    // Forty cars make five rows of eight, which the height below counts on.
    for (int i = 0; i < 40; ++i) car("cars/car" + std::to_string(i) + ".car", everyValue());
    // The whole picture would take 180 MB as it is drawn.
    const programkit::Ending big = carpngWithin(root, 128 << 20, {"sheet", "cars", "sheet.png", "--scale", "64"});
    EXPECT_TRUE(big.exitedWith(0)) << big.how() << "\n" << big.output();
    // Reads the header alone, which is enough for the size; reading the pixels would make the test
    // itself hold the whole sheet. As the reading is not carried through, the image has to be
    // freed by hand.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "sheet.png"));
    EXPECT_EQ(image.width, 64u + 8 * (960 + 64));
    EXPECT_EQ(image.height, 64u + 5 * (960 + 64 + 8 + 64));
    png_image_free(&image);
}

}  // namespace
