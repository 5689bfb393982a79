#include "kit/testkit.h"

TEST_F(ScreenTest, StartsBlackAndDraws) {
    EXPECT_EQ(pixel(0, 0), 0);
    screen->rect(CRect<int>(1, 1, 2, 2), 4, -1);
    EXPECT_EQ(pixel(3, 3), 4);
    EXPECT_EQ(pixel(4, 4), 0);
}
