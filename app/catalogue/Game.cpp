/*
 * Keeps the fixed table of games, built on the first call and never changed, so the pointers find
 * hands out stay good between calls.
 */
#include "app/catalogue/Game.h"

const std::vector<Game>& Game::all()
{
    static const std::vector<Game> sGames{
        Game("nr3", "NASCAR Racing 3", "NASCAR Racing 3.exe", &ReferencePalette::nascarRacing3),
        Game("legends", "NASCAR Legends", "NASCAR Legends.exe", &ReferencePalette::nascarLegends),
    };
    return sGames;
}

const Game* Game::find(const std::string& shortName)
{
    for (const Game& game : all()) {
        if (game.shortName() == shortName)
            return &game;
    }
    return nullptr;
}
