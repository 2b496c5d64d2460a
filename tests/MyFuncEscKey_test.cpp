// The platform path of EscPressed without a usable display. The display is
// opened once per process, so each case is meant to run in its own process
// (as the test runner does); in one process both still read the key as up.
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(EscKeyPlatformTest, NoDisplayReadsAsUp)
{
    ::unsetenv("DISPLAY");
    SetEscKeyProbe(nullptr);
    EXPECT_FALSE(EscPressed());
    EXPECT_FALSE(EscPressed());
}

TEST(EscKeyPlatformTest, DisplayPointingNowhereReadsAsUpWithoutWaiting)
{
    ::setenv("DISPLAY", ":9731", 1);  // no such local server
    SetEscKeyProbe(nullptr);
    EXPECT_FALSE(EscPressed());
}

}  // namespace
