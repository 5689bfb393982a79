#include "thumbnail.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "carfile.h"
#include "carpicture.h"
#include "picturefile.h"

namespace {

const char* const usage = "Usage: carpng thumbnail SIZE CAR PNG   (SIZE a whole number from 15)\n";

int refused(const std::string& aMessage) {
    std::fprintf(stderr, "carpng: %s\n%s", aMessage.c_str(), usage);
    return 2;
}

// SIZE from the command line, capped at the largest side; 0 when it is no
// whole number of at least one car's side.
int sideOf(const std::string& aText) {
    if (aText.empty() || !std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const std::string digits = aText.substr(std::min(aText.find_first_not_of('0'), aText.size()));
    if (digits.size() > 4) return THUMBNAIL_SIDE_MAX;
    const int side = digits.empty() ? 0 : std::stoi(digits);
    return side < CAR_SIDE ? 0 : std::min(side, THUMBNAIL_SIDE_MAX);
}

}  // namespace

int thumbnailCommand(const std::vector<std::string>& aArgs) {
    if (aArgs.size() != 3) return refused("thumbnail takes a size and two paths.");
    const int side = sideOf(aArgs[0]);
    if (side == 0) return refused("the size is a whole number from 15, not '" + aArgs[0] + "'.");
    const std::string& car = aArgs[1];
    const std::string& png = aArgs[2];

    int cells[CAR_CELLS];
    const CarResult read = readCarPath(car, cells);
    if (read != CarResult::Ok) {
        std::fprintf(stderr, "carpng: %s: %s\n", car.c_str(),
                     read == CarResult::BadFormat ? "Bad file format." : "Can't open this file.");
        return 1;
    }
    const int scale = side / CAR_SIDE;
    const int margin = (side - CAR_SIDE * scale) / 2;
    Picture picture(side, side, -1);
    drawCar(picture, margin, margin, cells, scale);
    if (writePicture(png, picture) != PictureResult::Ok) {
        std::fprintf(stderr, "carpng: %s: Can't save this file.\n", png.c_str());
        return 1;
    }
    return 0;
}
