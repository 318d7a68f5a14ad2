/*
 * Feeds parameters one at a time to a fresh CCommandLineInfo and compares the resulting shell
 * command and file name with a table of cases.
 */
#include "framework/CCommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CCommandLineInfoTest, theFirstFileNameOpensADocumentAndFlagsAreIgnored)
{
    using Shell = CCommandLineInfo::ShellCommand;
    // Each parameter is paired with whether it is a flag. In the last case the flag "x" is
    // skipped, "first.cor" turns fileNew into fileOpen, and "second.cor" changes nothing.
    const struct {
        std::vector<std::pair<const char*, bool>> parameters;
        Shell command;
        const char* fileName;
    } cases[] = {
        {{}, Shell::fileNew, ""},
        {{{"dde", true}, {"embedding", true}}, Shell::fileNew, ""},
        {{{"oval.cor", false}}, Shell::fileOpen, "oval.cor"},
        {{{"x", true}, {"first.cor", false}, {"second.cor", false}}, Shell::fileOpen, "first.cor"},
    };
    for (const auto& c : cases) {
        CCommandLineInfo info;
        for (const auto& [parameter, flag] : c.parameters)
            info.parseParam(parameter, flag);
        EXPECT_EQ(info.shellCommand(), c.command) << c.parameters.size();
        EXPECT_EQ(info.fileName(), c.fileName);
    }
}

} // namespace
