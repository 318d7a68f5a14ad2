/*
 * Pins the text of each error class and its place among the standard exceptions. textOf throws an
 * error and reads its text as a handler would, through std::exception. The file errors are runtime
 * errors that a handler for XGeneral does not catch, while XAssumption and XNullHandle are logic
 * errors.
 */
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XFileWrite.h"
#include "foundation/XGeneral.h"
#include "foundation/XNullHandle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Error is named by the caller and Args are deduced; with no arguments the error is default
// constructed, as XNullHandle is.
template <class Error, class... Args>
std::string textOf(Args... args)
{
    try {
        throw Error(args...);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(ErrorsTest, textsArePrefixAndArgumentWithNothingBetween)
{
    EXPECT_EQ(textOf<XGeneral>("Colour not found in palette"), "Colour not found in palette");
    EXPECT_EQ(textOf<XFileOpen>("C:\\games\\oval\\oval.dat"), "Couldn't open file C:\\games\\oval\\oval.dat");
    EXPECT_EQ(textOf<XFileRead>("TEX.MIP"), "Couldn't read file TEX.MIP");
    EXPECT_EQ(textOf<XFileWrite>("TEX.MIP"), "Couldn't write file TEX.MIP");
    EXPECT_EQ(textOf<XFileSeek>("CharBuffer"), "Couldn't seek in file CharBuffer");
    EXPECT_EQ(textOf<XAssumption>("GetFullPathName failed"),
              "A programming assumption was invalid: GetFullPathName failed");
    EXPECT_EQ(textOf<XNullHandle>(), "Null handle dereferenced");
}

TEST(ErrorsTest, fileErrorsAreRuntimeErrorsButNotGeneral)
{
    // Handlers are tried in order, so false means that the error got past XGeneral and was caught
    // as a runtime error. One of neither kind would leave the lambda and fail the test.
    const auto caughtAsGeneral = [](auto error) {
        try {
            throw error;
        } catch (const XGeneral&) {
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    EXPECT_FALSE(caughtAsGeneral(XFileOpen("a")));
    EXPECT_FALSE(caughtAsGeneral(XFileRead("a")));
    EXPECT_FALSE(caughtAsGeneral(XFileWrite("a")));
    EXPECT_FALSE(caughtAsGeneral(XFileSeek("a")));
    EXPECT_TRUE(caughtAsGeneral(XGeneral("a")));
    EXPECT_THROW(throw XAssumption("a"), std::logic_error);
    EXPECT_THROW(throw XNullHandle(), std::logic_error);
}

TEST(ErrorsTest, copiesKeepTheirText)
{
    const XFileRead original("x.3do");
    const XFileRead copy(original);
    EXPECT_STREQ(copy.what(), "Couldn't read file x.3do");
}

} // namespace
