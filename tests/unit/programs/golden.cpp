/*
 * Turns each palette number of a screen into its RGB colour and holds that against a stored
 * picture, so two numbers with the same RGB count as equal. The scan goes row by row and ends at
 * the first mismatch. An unreadable golden and a differing pixel both save the screen and name the
 * saved file in the failure.
 */
#include "golden.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "framebuffer.h"
#include "pngfile.h"
#include "scenes/picture.h"

namespace {

constexpr int width = machine::screenWidth;
constexpr int height = machine::screenHeight;

// "1 (#0000aa)", or "? (#123456)" for a colour outside the palette.
std::string describe(std::uint32_t aRgb) {
    int number = -1;
    // Runs through without a break: of several entries with the same RGB, the highest number is
    // named.
    for (int c = 0; c < 16; ++c)
        if (machine::paletteRgb(c) == aRgb) number = c;
    char text[32];
    if (number < 0)
        std::snprintf(text, sizeof text, "? (#%06x)", unsigned(aRgb));
    else
        std::snprintf(text, sizeof text, "%d (#%06x)", number, unsigned(aRgb));
    return text;
}

// Saves the actual picture beside the build and answers where.
std::string saveActual(const std::string& aName, const std::uint8_t* aPixels) {
    const std::filesystem::path folder = std::filesystem::path(BINARY_DIR) / "golden-actual";
    // With an error code given, a folder that can't be made doesn't throw; savePng's result then
    // decides what the message says.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (folder / (aName + ".png")).string();
    return machine::savePng(path.c_str(), aPixels) ? path : "(could not save " + path + ")";
}

}  // namespace

::testing::AssertionResult matchesGolden(const std::string& aName, const std::uint8_t* aPixels) {
    const std::string goldenPath = std::string(SOURCE_DIR) + "/tests/golden/" + aName + ".png";
    const std::vector<std::uint32_t> golden = scenes::readRgb(goldenPath);
    if (golden.empty()) {
        return ::testing::AssertionFailure()
               << "no readable 640 x 480 golden picture " << goldenPath
               << " (make_goldens writes it; see README.md); actual picture: "
               << saveActual(aName, aPixels);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both pictures lie row by row: (3, 2) is at 2 * 640 + 3 = 1283.
            const std::uint32_t expected = golden[size_t(y) * width + x];
            const std::uint32_t actual = machine::paletteRgb(aPixels[y * width + x]);
            if (expected == actual) continue;
            return ::testing::AssertionFailure()
                   << aName << ": first difference at (" << x << ", " << y << "): expected colour "
                   << describe(expected) << ", actual " << describe(actual)
                   << "; actual picture: " << saveActual(aName, aPixels);
        }
    }
    return ::testing::AssertionSuccess();
}
