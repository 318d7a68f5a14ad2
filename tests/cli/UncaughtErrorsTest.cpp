#include "cli/UncaughtErrors.h"

#include "tests/fixtures/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <unistd.h>

namespace {

struct Ended {
    int status = -1;
    std::string err;
};

/// Runs body in a forked child whose standard error is captured, with the
/// program's handling of uncaught errors in place, and ends it as the
/// program ends, through exit and its handlers. An error out of body
/// itself is one out of a function that may not raise.
Ended endOf(const std::function<void()>& body)
{
    const ChildOutput ended = outputOfChild([&](int pipe) {
        dup2(pipe, STDERR_FILENO);
        reportUncaughtErrors();
        // Nothing may leave the child for the test program's own handlers.
        [&]() noexcept { body(); }();
        std::exit(0);
    });
    return {ended.status, ended.output};
}

void throwWhileEnding()
{
    throw std::runtime_error("Error closing file: oval.dat");
}

struct ThrowsWhenDestroyed {
    ~ThrowsWhenDestroyed() noexcept(false) { throw std::runtime_error("Error writing file: oval.dat"); }
};

TEST(UncaughtErrorsTest, errorsWhileTheProgramEndsAreReportedWithExitStatusOne)
{
    const Ended byExitHandler = endOf([] { std::atexit(throwWhileEnding); });
    EXPECT_EQ(byExitHandler.err, "corvane: Error closing file: oval.dat\n");
    EXPECT_EQ(byExitHandler.status, 1);

    const Ended byStaticDestructor = endOf([] { static ThrowsWhenDestroyed lastOne; });
    EXPECT_EQ(byStaticDestructor.err, "corvane: Error writing file: oval.dat\n");
    EXPECT_EQ(byStaticDestructor.status, 1);

    const Ended byNothing = endOf([] { throw 42; });
    EXPECT_EQ(byNothing.err, "corvane: unexpected error\n");
    EXPECT_EQ(byNothing.status, 1);

    const Ended cleanly = endOf([] {});
    EXPECT_EQ(cleanly.err, "");
    EXPECT_EQ(cleanly.status, 0);
}

} // namespace
#endif
