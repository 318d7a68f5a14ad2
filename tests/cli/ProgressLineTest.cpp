/*
 * Pins the exact characters a ProgressLine writes, carriage returns and blanks included, for a
 * converting run, a track alone, a restoring run and a disabled line. Each line lives in an inner
 * scope, so that what its destructor writes is in the stream before the comparison.
 */
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

TEST(ProgressLineTest, rewritesOneLineAndBlanksWhatALongerTextLeft)
{
    std::ostringstream out;
    {
        ProgressLine line(out, true);
        line.startTrack("martinsville", 1, 12);
        line.update(9, 10);
        line.update(10, 10);
        line.startTrack("dover", 2, 12);
        line.update(1, 2);
        line.clear();
        line.clear(); // nothing shown any more: nothing to blank
    }
    const std::string start = "converting martinsville (1 of 12)";
    const std::string first = "converting martinsville (1 of 12): 9/10 members";
    const std::string second = "converting martinsville (1 of 12): 10/10 members";
    const std::string next = "converting dover (2 of 12)";
    const std::string third = "converting dover (2 of 12): 1/2 members";
    // Blanks are needed where a shorter text follows a longer one: second has 48 characters and
    // next 26, so 22 blanks wipe the rest, and next is written again to leave the cursor at its
    // end.
    EXPECT_EQ(out.str(), "\r" + start + "\r" + first + "\r" + second + "\r" + next + blanks(second.size() - next.size()) + "\r" + next +
                             "\r" + third + "\r" + blanks(third.size()) + "\r");
}

TEST(ProgressLineTest, aTrackAloneShowsNoCount)
{
    std::ostringstream out;
    {
        ProgressLine line(out, true);
        // A total of 0 leaves out the "(1 of ...)" part.
        line.startTrack("dover", 1, 0);
        line.update(1, 2);
    }
    const std::string text = "converting dover: 1/2 members";
    // Nothing calls clear here, so the final blanking comes from the destructor.
    EXPECT_EQ(out.str(), "\rconverting dover\r" + text + "\r" + blanks(text.size()) + "\r");
}

TEST(ProgressLineTest, restoringShowsTheTrackAndItsPlaceInTheRun)
{
    std::ostringstream out;
    {
        ProgressLine line(out, true, "restoring");
        line.startTrack("Bristol", 3, 12);
    }
    const std::string text = "restoring Bristol (3 of 12)";
    EXPECT_EQ(out.str(), "\r" + text + "\r" + blanks(text.size()) + "\r");
}

TEST(ProgressLineTest, disabledLineWritesNothing)
{
    std::ostringstream out;
    {
        ProgressLine line(out, false);
        line.startTrack("dover", 1, 3);
        line.update(1, 2);
        line.clear();
    }
    EXPECT_EQ(out.str(), "");
}

} // namespace
