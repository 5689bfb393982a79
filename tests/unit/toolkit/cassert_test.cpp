/*
 * A true condition lets the caller go on; a false one kills the process.
 */
#include "cassert.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(AssertionDeathTest, FailingPrintsTheStandardMessageAndAborts) {
    assertion(true, "myColors", "INCL\\CMASK", 41);
    // The abort happens in a child process, so the test run survives it.
    EXPECT_EXIT(assertion(false, "myColors", "INCL\\CMASK", 42), testing::KilledBySignal(SIGABRT),
                "^Assertion failed: myColors, file INCL\\\\CMASK, line 42\n$");
}
