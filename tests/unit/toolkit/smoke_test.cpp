/*
 * Checks one drawn rectangle by reading pixels back.
 */
#include "colours.h"
#include "kit/testkit.h"

// The far corner is inclusive: 1 + 2 = 3.
TEST_F(ScreenTest, StartsBlackAndDraws) {
    EXPECT_EQ(pixel(0, 0), Black);
    screen->rect(CRect<int>(1, 1, 2, 2), Red, NoColour);
    EXPECT_EQ(pixel(3, 3), Red);
    EXPECT_EQ(pixel(4, 4), Black);
}
