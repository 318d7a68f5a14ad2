/*
 * Lists the games with their names and directories, as aligned text columns or as one JSON
 * document.
 */
#include "cli/GamesCommand.h"

#include "app/catalogue/Game.h"
#include "cli/CommandContext.h"
#include "cli/Json.h"

#include <CLI/CLI.hpp>

CLI::App& GamesCommand::addTo(CLI::App& program)
{
    CLI::App* games = program.add_subcommand("games", "Show each game's short name, full name and directory.");
    games->add_flag("--json", mJson, "Write one JSON object.");
    return *games;
}

int GamesCommand::run(const CommandContext& context)
{
    if (mJson) {
        Json games = Json::array();
        for (const Game& game : Game::all())
        {
            Json entry = {{"game", game.shortName()}, {"name", game.fullName()}};
            // An unknown directory is written as an empty text, so the key is present in every
            // entry.
            setText(entry, "directory", context.lookup(game));
            games.push_back(entry);
        }
        writeJsonObject(context.out, {{"games", games}});
        return kSuccess;
    }
    for (const Game& game : Game::all()) {
        std::string line = game.shortName();
        // Pads the short name to 9 characters: "nr3" gains 6 spaces. resize also cuts, so a name
        // must stay below 9 to keep a gap.
        line.resize(9, ' ');
        line += game.fullName();
        const std::string directory = context.lookup(game);
        if (!directory.empty()) {
            // The full name has 17 columns, 9 to 26, gap included. Without a directory the line
            // ends unpadded.
            line.resize(26, ' ');
            line += directory;
        }
        context.out << line << '\n';
    }
    context.out.flush();
    return kSuccess;
}
