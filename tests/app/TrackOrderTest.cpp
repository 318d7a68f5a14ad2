#include "app/catalogue/TrackOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(TrackOrderTest, asciiCaseIgnoredThenByteOrder)
{
    struct Case {
        std::string a;
        std::string b;
        bool before;
    };
    const Case cases[] = {
        {"atlanta", "Bristol", true},
        {"Bristol", "atlanta", false},
        // Equal but for case: byte order, capitals first.
        {"DOVER", "Dover", true},
        {"Dover", "dover", true},
        {"dover", "DOVER", false},
        {"dover", "dover", false},
        // A name sorts before the longer names it begins, whatever their case.
        {"dover", "Dovera", true},
        {"Dovera", "dover", false},
        // Letters are compared as small letters: '_' lies between 'Z' and 'a'.
        {"_x", "A", true},
        {"A", "_x", false},
        // Bytes above 127 are unsigned and never folded.
        {"z", "\xC3\xA9", true},
        {"\xC3\xA9", "z", false},
        {"\xC9", "\xE9", true},
        {"\xE9", "\xC9", false},
        {"", "a", true},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackOrder()(c.a, c.b), c.before) << '"' << c.a << "\" before \"" << c.b << '"';
}

TEST(TrackOrderTest, sortsAListWhateverItsOrder)
{
    std::vector<std::string> names{"talladega", "dover", "Bristol", "atlanta", "DOVER", "Daytona", "charlotte", "Atlanta2"};
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    std::sort(names.begin(), names.end(), TrackOrder());
    std::sort(reversed.begin(), reversed.end(), TrackOrder());
    EXPECT_THAT(names, ElementsAre("atlanta", "Atlanta2", "Bristol", "charlotte", "Daytona", "DOVER", "dover", "talladega"));
    EXPECT_EQ(reversed, names);
}

} // namespace
