// Golden pictures: the screen compared pixel by pixel with a PNG file in
// tests/golden/. The tests never write there; on a difference the actual
// picture goes to golden-actual/ in the build folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Compares the 640 x 480 colour numbers in aPixels with tests/golden/NAME.png.
::testing::AssertionResult matchesGolden(const std::string& aName, const std::uint8_t* aPixels);
