/*
 * Pins the list of games, its order and its names, and the lookup by short name, which hands out
 * pointers into that same list.
 */
#include "app/catalogue/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTest, theTwoGamesTheirNamesRegistryKeysAndPalettes)
{
    const std::vector<Game>& games = Game::all();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].shortName(), "nr3");
    EXPECT_EQ(games[0].fullName(), "NASCAR Racing 3");
    EXPECT_EQ(games[0].exeName(), "NASCAR Racing 3.exe");
    // Addresses are compared, so the game must refer to the shared palette itself; an equal copy
    // would fail.
    EXPECT_EQ(&games[0].reference(), &ReferencePalette::nascarRacing3());
    EXPECT_EQ(games[1].shortName(), "legends");
    EXPECT_EQ(games[1].fullName(), "NASCAR Legends");
    EXPECT_EQ(games[1].exeName(), "NASCAR Legends.exe");
    EXPECT_EQ(&games[1].reference(), &ReferencePalette::nascarLegends());
}

TEST(GameTest, findTakesTheExactShortNameOnly)
{
    EXPECT_EQ(Game::find("nr3"), &Game::all()[0]);
    EXPECT_EQ(Game::find("legends"), &Game::all()[1]);
    for (const char* name : {"NR3", "Legends", "", "nr", "NASCAR Racing 3"})
        EXPECT_EQ(Game::find(name), nullptr) << name;
}

} // namespace
