#include "cli/UncaughtErrors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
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
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        reportUncaughtErrors();
        // Nothing may leave the child for the test program's own handlers.
        [&]() noexcept { body(); }();
        std::exit(0);
    }
    close(ends[1]);
    Ended ended;
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        ended.err.append(buffer, std::size_t(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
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
