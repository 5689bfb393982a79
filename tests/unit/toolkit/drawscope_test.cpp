#include "drawscope.h"

#include <gtest/gtest.h>

#include "cstdolw.h"

// A standard window can be told of the focus before the manager has
// connected its tree: it has no mouse yet, so its drawing frame has no
// pointer to hide, and the bar still takes its colour for the first painting.
TEST(DrawScope, WindowWithoutMouseYetStillTakesTheFocusLook) {
    CSTDOLW window(CRect<int>(10, 20, 200, 100), "W", nullptr, StatusOpen);
    ASSERT_EQ(window.myMouse, nullptr);
    window.getFocus();
    EXPECT_EQ(window.myLabel->color(), Blue);
    window.lostFocus();
    EXPECT_EQ(window.myLabel->color(), DarkGrey);
}
