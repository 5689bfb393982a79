// carpng: car files as PNG pictures and back, and sheets of many cars.
// Paths are host paths as given. Exit status 0 when done, 1 when a file
// stood in the way (named on stderr, nothing written), 2 for a command line
// it does not understand.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "carfile.h"
#include "carpicture.h"
#include "cshown.h"
#include "picturefile.h"
#include "safefile.h"
#include "sheet.h"
#include "thumbnail.h"

namespace {

const char* const usage =
    "Usage:\n"
    "  carpng export CAR PNG [--scale N]    the car as a 15 x 15 picture, N x N pixels a cell\n"
    "  carpng import PNG CAR [--scale N]    a car picture back into a car file; N is read\n"
    "                                       from the picture's size unless given\n"
    "  carpng sheet FOLDER PNG [--scale N]  every car file (*.car) of the folder on one\n"
    "                                       picture, each with its name\n"
    "  carpng thumbnail SIZE CAR PNG       the car centred on a SIZE x SIZE picture at the\n"
    "                                       largest whole scale, for file managers and icons\n"
    "  carpng --help | --version\n"
    "N is a whole number from 1 to 64, 1 unless given. Empty cells are transparent;\n"
    "a pixel at least half opaque becomes the VGA colour nearest to it.\n";

// Returns the status along with the message, so that a caller can end with one return statement.
int usageError(const std::string& aMessage) {
    std::fprintf(stderr, "carpng: %s\n%s", aMessage.c_str(), usage);
    return 2;
}

int failure(const std::string& aPath, const std::string& aMessage) {
    std::fprintf(stderr, "carpng: %s: %s\n", shown(aPath).c_str(), aMessage.c_str());
    return 1;
}

void warning(const std::string& aPath, const std::string& aMessage) {
    std::fprintf(stderr, "carpng: %s: warning: %s\n", shown(aPath).c_str(), aMessage.c_str());
}

// Only a warning: the car is still drawn and the exit status does not change.
void warnIfStray(const std::string& aPath, const int aCells[CAR_CELLS]) {
    if (hasStrayValues(aCells))
        warning(aPath, "values outside -1 to 15 are drawn by their low four bits, as the editor draws them.");
}

// Whether aOutput is the file aInput, which a write would lose; said if so.
bool isTheInput(const std::string& aOutput, const std::string& aInput) {
    // Callers ask this after reading and before writing, so a refusal leaves the input as it was.
    if (!sameFile(aOutput, aInput)) return false;
    failure(aOutput, "This is the file being read (" + shown(aInput) + "); nothing is written over it.");
    return true;
}

// The exit status of writing a picture: 0 when it was written, else the
// user is told it could not be, and 1.
int savedOrSaid(const std::string& aPath, PictureResult aWritten) {
    // Every result but Ok gets the same message, so a caller with more to say about one, as
    // makeSheet has about TooLarge, must test for it first.
    return aWritten == PictureResult::Ok ? 0 : failure(aPath, "Can't save this file.");
}

int exportCar(const std::string& aCar, const std::string& aPng, int aScale) {
    int cells[CAR_CELLS];
    // Reading comes before the check of the output, so a car that can't be read is reported as
    // such, whatever the output path is.
    const CarResult read = readCarPath(aCar, cells);
    if (read != CarResult::Ok) return failure(aCar, carMessage(read));
    warnIfStray(aCar, cells);
    if (isTheInput(aPng, aCar)) return 1;
    return savedOrSaid(aPng, writePicture(aPng, carPicture(cells, aScale)));
}

int makeThumbnail(const std::vector<std::string>& aArgs) {
    if (aArgs.size() != 3) return usageError("thumbnail takes a size and two paths.");
    // 0 stands for a text that is no usable size, which makes it a fault of the command line
    // (status 2) and not of a file (status 1).
    const int side = thumbnailSide(aArgs[0]);
    if (side == 0) return usageError("the size is a whole number from 15, not " + shown(aArgs[0], "'") + ".");
    const std::string &car = aArgs[1], &png = aArgs[2];
    int cells[CAR_CELLS];
    const CarResult read = readCarPath(car, cells);
    if (read != CarResult::Ok) return failure(car, carMessage(read));
    if (isTheInput(png, car)) return 1;
    return savedOrSaid(png, writePicture(png, thumbnailPicture(cells, side)));
}

int importPicture(const std::string& aPng, const std::string& aCar, int aScale) {
    Picture picture;
    std::string detail;
    // The limit is 15 * 64 = 960 pixels, the side of the largest car picture.
    switch (readPicture(aPng, CAR_SIDE * CAR_SCALE_MAX, picture, detail)) {
    case PictureResult::CantOpen: return failure(aPng, "Can't open this file.");
    case PictureResult::Broken: return failure(aPng, "Not a readable PNG picture (" + detail + ").");
    default: break;  // a picture too large for any car is refused below by its size
    }
    int cells[CAR_CELLS];
    std::string error;
    // A scale of 0 is passed on as it is and makes pictureCells work the scale out from the
    // picture's size.
    if (!pictureCells(picture, aScale, cells, error)) return failure(aPng, error);
    if (isTheInput(aCar, aPng)) return 1;
    const CarResult written = writeCarPath(aCar, cells);
    return written == CarResult::Ok ? 0 : failure(aCar, carMessage(written));
}

bool isCarName(const std::filesystem::path& aPath) {
    // The case is ignored, so "A.CAR" counts. A file named just ".car" has no extension by the
    // library's rules and does not.
    std::string extension = aPath.extension().string();
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".car";
}

int makeSheet(const std::string& aFolder, const std::string& aPng, int aScale) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // The error_code forms keep a folder that can't be read from throwing. An error halfway
    // through also ends the loop, and the test after it then refuses the whole folder rather than
    // make a sheet of part of it.
    for (std::filesystem::directory_iterator entry(aFolder, error), end; !error && entry != end;
         entry.increment(error))
        if (isCarName(entry->path())) paths.push_back(entry->path());
    if (error) return failure(aFolder, "Can't open this folder.");
    // A folder is listed in no promised order; sorting by name gives the same sheet for the same
    // files. Capitals sort before small letters, so "B.car" comes before "a.car".
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });

    std::vector<SheetCar> cars;
    for (const std::filesystem::path& path : paths) {
        SheetCar car;
        // Only the last extension goes: "red.v2.car" is named "red.v2".
        car.name = path.stem().string();
        const CarResult read = readCarPath(path.string(), car.cells);
        // One bad file costs only its own place: the rest are still drawn, and the run can still
        // end with status 0.
        if (read != CarResult::Ok) {
            warning(path.string(), std::string(carMessage(read)) + " Left off the sheet.");
            continue;
        }
        warnIfStray(path.string(), car.cells);
        cars.push_back(car);
    }
    // Reached both when the folder holds no car file and when each one failed to read.
    if (cars.empty()) return failure(aFolder, "No car file here reads.");
    // Goes through paths, not cars, so that a car file left off as unreadable is not written over
    // either.
    for (const std::filesystem::path& path : paths)
        if (isTheInput(aPng, path.string())) return 1;
    const Sheet sheet(cars, aScale);
    // The sheet is handed over as a function that draws one asked-for row, so no Picture of the
    // whole sheet is built here, however many cars there are.
    const PictureResult written = writePicture(aPng, sheet.width(), sheet.height(),
                                               [&](std::int64_t aY, std::vector<int>& aRow) { sheet.drawRow(aY, aRow); });
    // Caught before savedOrSaid, which would only say that the file can't be saved.
    if (written == PictureResult::TooLarge)
        return failure(aPng, "The sheet would be " + std::to_string(sheet.width()) + " x " +
                                 std::to_string(sheet.height()) + " pixels, more than a PNG picture holds.");
    return savedOrSaid(aPng, written);
}

// A scale from the command line: a whole number 1-64, or 0 when it is not.
int scaleOf(const std::string& aText) {
    // At most two digits get through, so stoi can neither throw nor overflow. "07" gives 7, "00"
    // gives 0 and counts as refused, and "65" is turned down by the limit below.
    if (aText.empty() || aText.size() > 2 ||
        !std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const int scale = std::stoi(aText);
    return scale <= CAR_SCALE_MAX ? scale : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("a command is missing.");
    // Accepted only when alone; with further arguments it falls through and is reported as an
    // unknown command.
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("carpng %s\n", CARPNG_VERSION);
        return 0;
    }
    const std::string& command = args[0];
    // Branches off before the options are read, because its arguments are a size and two paths. A
    // --scale given here is just one argument too many and fails the count.
    if (command == "thumbnail") return makeThumbnail({args.begin() + 1, args.end()});
    // Tested before the arguments, so a mistyped command is named first, not an option that
    // follows it.
    if (command != "export" && command != "import" && command != "sheet")
        return usageError("unknown command " + shown(command, "'") + ".");

    std::vector<std::string> files;
    // Stays 0 until the option is met, as scaleOf's 0 is refused in the loop. Import needs to tell
    // "not given" from 1; export and sheet turn it into 1.
    int scale = 0;  // not given
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale") {
            if (i + 1 == args.size()) return usageError("--scale needs a number.");
            // The step to the next argument also consumes the number, so it is not taken for a
            // path. The option may stand before, between or after the paths, and the last one
            // given counts.
            scale = scaleOf(args[++i]);
            if (scale == 0)
                return usageError("--scale takes a whole number from 1 to 64, not " + shown(args[i], "'") + ".");
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" is too short to come here and counts as a path. A file whose name starts
            // with a dash has to be given as "./-name".
            return usageError("unknown option " + shown(args[i], "'") + ".");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return usageError(command + " takes two paths.");

    // Running out of memory anywhere in these three commands ends in one message and status 1
    // instead of an abort.
    try {
        if (command == "export") return exportCar(files[0], files[1], scale ? scale : 1);
        if (command == "import") return importPicture(files[0], files[1], scale);
        return makeSheet(files[0], files[1], scale ? scale : 1);
    } catch (const std::bad_alloc&) {
        // Nothing is under the output's name yet, or the old file still is.
        std::fputs("carpng: Not enough memory; nothing was written.\n", stderr);
        return 1;
    }
}
