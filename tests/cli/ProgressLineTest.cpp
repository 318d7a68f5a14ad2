#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ProgressLineTest, rewritesOneLineAndBlanksWhatALongerTextLeft)
{
    std::ostringstream out;
    {
        ProgressLine line(out, true);
        line.update("martinsville", 9, 10);
        line.update("martinsville", 10, 10);
        line.update("dover", 1, 2);
        line.clear();
        line.clear(); // nothing shown any more: nothing to blank
    }
    const std::string first = "converting martinsville: 9/10 members";
    const std::string second = "converting martinsville: 10/10 members";
    const std::string third = "converting dover: 1/2 members";
    EXPECT_EQ(out.str(), "\r" + first + "\r" + second + "\r" + third + std::string(second.size() - third.size(), ' ') + "\r" + third + "\r" +
                             std::string(third.size(), ' ') + "\r");
}

TEST(ProgressLineTest, disabledLineWritesNothing)
{
    std::ostringstream out;
    {
        ProgressLine line(out, false);
        line.update("dover", 1, 2);
    }
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressLineTest, shownLineIsBlankedWhenTheLineGoes)
{
    std::ostringstream out;
    {
        ProgressLine line(out, true);
        line.update("a", 0, 1);
    }
    const std::string text = "converting a: 0/1 members";
    EXPECT_EQ(out.str(), "\r" + text + "\r" + std::string(text.size(), ' ') + "\r");
}

} // namespace
