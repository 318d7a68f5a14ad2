/*
 * Checks how a command's --game and --dir options become a game and its directory. parse() fills a
 * GameSelection from a small command line, and the tests then ask it for its choice, handing over
 * Lookup's function as the source of directories that --dir didn't give. Parsing has to come
 * first, since the choice rests on the parsed options.
 */
#include "cli/GameSelection.h"

#include "app/catalogue/Game.h"
#include "cli/CommandUsageError.h"
#include "tests/fixtures/ErrorText.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A command of selection's options, parsed from arguments.
void parse(GameSelection& selection, GameSelection::GameOption gameOption, std::vector<std::string> arguments)
{
    CLI::App command("test", "test");
    selection.addTo(command, gameOption);
    // The parser takes the first argument as the program's name, so without this the first option
    // would be lost.
    arguments.insert(arguments.begin(), "test");
    // The pointers refer to the strings in arguments, which must not change from here until parse
    // returns.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    command.parse(static_cast<int>(argv.size()), argv.data());
}

/// Knows a directory for each game, and counts how often it is asked.
struct Lookup {
    // An empty string stands for a game whose directory isn't known.
    std::string nr3 = "/looked-up/nr3";
    std::string legends = "/looked-up/legends";
    int calls = 0;

    // The returned function captures this, so the Lookup has to outlive it, and later changes to
    // the strings show in its answers.
    CommandContext::DirectoryLookup function()
    {
        return [this](const Game& game) {
            ++calls;
            return game.shortName() == "nr3" ? nr3 : legends;
        };
    }
};

TEST(GameSelectionTest, dirComesBeforeTheLookupWhichIsAskedOnlyWithoutIt)
{
    Lookup lookup;
    GameSelection given;
    parse(given, GameSelection::GameOption::Required, {"--game", "legends", "--dir", "/games/legends"});
    const GameSelection::Choice choice = given.chosen(lookup.function());
    EXPECT_EQ(choice.game, Game::find("legends"));
    EXPECT_EQ(choice.directory, "/games/legends");
    EXPECT_EQ(lookup.calls, 0);

    GameSelection looked;
    parse(looked, GameSelection::GameOption::Required, {"--game", "legends"});
    EXPECT_EQ(looked.chosen(lookup.function()).directory, "/looked-up/legends");
    EXPECT_EQ(lookup.calls, 1);
}

TEST(GameSelectionTest, withoutGameEveryGameWhoseDirectoryIsKnownInTheGamesOrder)
{
    Lookup lookup;
    GameSelection selection;
    parse(selection, GameSelection::GameOption::Optional, {});
    EXPECT_FALSE(selection.gameGiven());
    std::vector<GameSelection::Choice> known = selection.chosenOrKnown(lookup.function());
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[0].game, Game::find("nr3"));
    EXPECT_EQ(known[0].directory, "/looked-up/nr3");
    EXPECT_EQ(known[1].game, Game::find("legends"));
    EXPECT_EQ(known[1].directory, "/looked-up/legends");

    // With nr3 blank, that game must drop out of the list rather than appear with an empty
    // directory.
    lookup.nr3.clear();
    known = selection.chosenOrKnown(lookup.function());
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].game, Game::find("legends"));

    // A given game narrows the result to one choice, although the lookup knows a directory for
    // legends too.
    GameSelection one;
    parse(one, GameSelection::GameOption::Optional, {"--game", "legends", "--dir", "/games/legends"});
    known = one.chosenOrKnown(lookup.function());
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].directory, "/games/legends");
}

TEST(GameSelectionTest, unknownGameOrNoDirectoryIsAUsageError)
{
    Lookup nothing{"", "", 0};
    struct Case {
        std::vector<std::string> arguments;
        GameSelection::GameOption gameOption;
        std::string error;
    };
    // The first two fail on the name although a directory is given, and NR3 shows that names are
    // matched with their case. The others fail because the lookup answers with empty strings.
    const Case cases[] = {
        {{"--game", "nr4", "--dir", "/games"}, GameSelection::GameOption::Required, "unknown game 'nr4' (choose nr3 or legends)"},
        {{"--game", "NR3", "--dir", "/games"}, GameSelection::GameOption::Optional, "unknown game 'NR3' (choose nr3 or legends)"},
        {{"--game", "nr3"}, GameSelection::GameOption::Required, "no directory known for NASCAR Racing 3; pass --dir GAMEDIR"},
        {{"--game", "legends"}, GameSelection::GameOption::Optional, "no directory known for NASCAR Legends; pass --dir GAMEDIR"},
        {{}, GameSelection::GameOption::Optional, "no game directory known; pass --game and --dir GAMEDIR"},
    };
    for (const Case& c : cases) {
        GameSelection selection;
        parse(selection, c.gameOption, c.arguments);
        // Parsing stays outside errorText, so the error has to come from the choice and not from
        // reading the options.
        EXPECT_EQ(errorText<CommandUsageError>([&] { selection.chosenOrKnown(nothing.function()); }), c.error);
    }
}

} // namespace
