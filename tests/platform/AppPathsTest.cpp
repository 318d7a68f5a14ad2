/*
 * Checks that looking up an uninstalled program yields an empty path.
 */
#include "platform/AppPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPathsTest, programWithoutKeyHasNoDirectory)
{
    EXPECT_EQ(appPath("Corvane Test Program That Is Not Installed.exe"), "");
}

} // namespace
