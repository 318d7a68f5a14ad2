/*
 * Defines --game and --dir and resolves them to games with their directories. addTo binds the
 * options to this object's two strings, so the object must stay in place until parsing is done,
 * and the chosen methods are to be called after that. An empty string stands for an option that
 * was not given.
 */
#include "cli/GameSelection.h"

#include "app/catalogue/Game.h"
#include "cli/ChoiceText.h"
#include "cli/CommandUsageError.h"

#include <CLI/CLI.hpp>

namespace {

std::vector<std::string> shortNames()
{
    std::vector<std::string> names;
    for (const Game& game : Game::all())
        names.push_back(game.shortName());
    return names;
}

/// "nr3|legends", as the help shows the values of --game.
std::string gameNames()
{
    std::string text;
    // The separator is left out before the first name only: "nr3", then "nr3|legends".
    for (const std::string& name : shortNames())
        text += (text.empty() ? "" : "|") + name;
    return text;
}

} // namespace

void GameSelection::addTo(CLI::App& command, GameOption gameOption)
{
    CLI::Option* game = nullptr;
    if (gameOption == GameOption::Required)
        game = command.add_option("--game", mGame, "The game.")->type_name(gameNames())->required();
    else
        game = command.add_option("--game", mGame, "The game (default: every game whose directory is known).")->type_name(gameNames());
    CLI::Option* directory = command.add_option("--dir", mDirectory, "The game's directory, the one that holds tracks.")->type_name("GAMEDIR");
    // A directory alone does not say which game it belongs to. With Required the parser already
    // insists on --game.
    if (gameOption == GameOption::Optional)
        directory->needs(game);
}

GameSelection::Choice GameSelection::chosen(const CommandContext::DirectoryLookup& lookup) const
{
    const Game* game = Game::find(mGame);
    if (game == nullptr)
        throw CommandUsageError("unknown game '" + mGame + "' (choose " + choiceText(shortNames()) + ")");
    // --dir wins, and the lookup is then not asked at all.
    const std::string directory = mDirectory.empty() ? lookup(*game) : mDirectory;
    if (directory.empty())
        throw CommandUsageError("no directory known for " + game->fullName() + "; pass --dir GAMEDIR");
    return {game, directory};
}

std::vector<GameSelection::Choice> GameSelection::chosenOrKnown(const CommandContext::DirectoryLookup& lookup) const
{
    if (gameGiven())
        return {chosen(lookup)};
    std::vector<Choice> known;
    for (const Game& game : Game::all()) {
        // A game without a known directory is left out here, where chosen would raise an error.
        std::string directory = lookup(game);
        // A Choice keeps a pointer to the game, so the elements of Game::all must outlive it.
        if (!directory.empty())
            known.push_back({&game, std::move(directory)});
    }
    if (known.empty())
        throw CommandUsageError("no game directory known; pass --game and --dir GAMEDIR");
    return known;
}
