// The platform path of EscPressed, without a probe. On X11 without a usable
// display: the display is opened once per process, so each case is meant to
// run in its own process (as the test runner does); in one process both
// still read the key as up. On Windows the key's asynchronous state, which
// is up while nobody presses it.
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

#ifdef _WIN32

TEST(EscKeyPlatformTest, UntouchedKeyReadsAsUp)
{
    ramus::SetEscKeyProbe(nullptr);
    EXPECT_FALSE(EscPressed());
    EXPECT_FALSE(EscPressed());
}

#else

TEST(EscKeyPlatformTest, NoDisplayReadsAsUp)
{
    ::unsetenv("DISPLAY");
    ramus::SetEscKeyProbe(nullptr);
    EXPECT_FALSE(EscPressed());
    EXPECT_FALSE(EscPressed());
}

TEST(EscKeyPlatformTest, DisplayPointingNowhereReadsAsUpWithoutWaiting)
{
    ::setenv("DISPLAY", ":9731", 1);  // no such local server
    ramus::SetEscKeyProbe(nullptr);
    EXPECT_FALSE(EscPressed());
}

#endif

}  // namespace
