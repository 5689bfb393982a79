// The example cars and the README's pictures in the source tree are what
// the programs make of them now. The fresh ones are kept in the build
// folder, pictures-actual/, to look at after a difference.
#include <gtest/gtest.h>

#include <filesystem>

#include "pictures.h"
#include "kit/pngkit.h"
#include "kit/tempfolder.h"

namespace {

const std::string remake =
    "; look at it in pictures-actual/ in the build folder, then remake them all with "
    "`cmake --build build/release --target make_pictures && ./build/release/tests/pictures/make_pictures`";

bool endsWith(const std::string& aText, const std::string& aEnd) {
    return aText.size() >= aEnd.size() && aText.compare(aText.size() - aEnd.size(), aEnd.size(), aEnd) == 0;
}

class Pictures : public TempFolderTest {};

TEST_F(Pictures, InTheTreeAreAsTheProgramsMakeThemNow) {
    const std::string fresh = std::string(BINARY_DIR) + "/pictures-actual";
    std::filesystem::remove_all(fresh);
    ASSERT_EQ(pictures::makeAll(fresh), "");
    for (const std::string& file : pictures::files()) {
        const std::string kept = std::string(SOURCE_DIR) + "/" + file;
        if (endsWith(file, ".car")) {
            EXPECT_EQ(slurp(kept), slurp(fresh + "/" + file)) << file << " differs" << remake;
            continue;
        }
        const pngkit::Rgba made = pngkit::read(fresh + "/" + file);
        const pngkit::Rgba there = pngkit::read(kept);
        ASSERT_FALSE(made.bytes.empty()) << file;
        EXPECT_TRUE(there.width == made.width && there.height == made.height && there.bytes == made.bytes)
            << file << " differs" << remake;
    }
    // The sheet shows every car file of the folder: none may lie there unmade.
    EXPECT_EQ(listing(std::string(SOURCE_DIR) + "/examples/cars"), listing(fresh + "/examples/cars"))
        << "examples/cars/ holds files that make_pictures does not make";
}

}  // namespace
