#include "cli/ListReport.h"

#include "cli/Json.h"

#include <algorithm>

namespace {

const char* stateLabel(TrackStatus::State state)
{
    switch (state) {
    case TrackStatus::State::Ok: return "OK";
    case TrackStatus::State::Unconverted: return "Unconverted";
    case TrackStatus::State::Error: break;
    }
    return "Error";
}

const char* stateKey(TrackStatus::State state)
{
    switch (state) {
    case TrackStatus::State::Ok: return "ok";
    case TrackStatus::State::Unconverted: return "unconverted";
    case TrackStatus::State::Error: break;
    }
    return "error";
}

/// The labels line up in a column as wide as "Unconverted", then two spaces.
constexpr std::size_t kLabelWidth = 13;

} // namespace

void ListReport::addGame(const Game& game, const std::string& directory, std::vector<TrackStatus> tracks)
{
    mGames.push_back({&game, directory, std::move(tracks), {}});
}

void ListReport::addUnlistedGame(const Game& game, const std::string& directory, std::string error)
{
    mGames.push_back({&game, directory, {}, std::move(error)});
}

bool ListReport::hasErrors() const
{
    return std::any_of(mGames.begin(), mGames.end(), [](const GameTracksListed& game) {
        return std::any_of(game.tracks.begin(), game.tracks.end(),
                           [](const TrackStatus& track) { return track.state == TrackStatus::State::Error; });
    });
}

std::string ListReport::line(const TrackStatus& track)
{
    std::string text = stateLabel(track.state);
    text.resize(kLabelWidth, ' ');
    text += track.name;
    if (track.state == TrackStatus::State::Error)
        text += ": " + track.error;
    if (track.backup)
        text += "  (backup kept)";
    return text;
}

void ListReport::writeText(std::ostream& out, bool withHeaders) const
{
    bool first = true;
    for (const GameTracksListed& game : mGames) {
        if (!game.error.empty())
            continue;
        if (withHeaders) {
            if (!first)
                out << '\n';
            out << game.game->shortName() << ": " << game.directory << '\n';
        }
        first = false;
        for (const TrackStatus& track : game.tracks)
            out << line(track) << '\n';
    }
    out.flush();
}

void ListReport::writeJson(std::ostream& out) const
{
    Json games = Json::array();
    for (const GameTracksListed& game : mGames) {
        Json tracks = Json::array();
        for (const TrackStatus& track : game.tracks) {
            Json entry = Json::object();
            setText(entry, "name", track.name);
            entry["status"] = stateKey(track.state);
            if (track.state == TrackStatus::State::Error)
                setText(entry, "error", track.error);
            if (track.backup)
                entry["backup"] = true;
            tracks.push_back(entry);
        }
        Json listed = {{"game", game.game->shortName()}};
        setText(listed, "directory", game.directory);
        if (!game.error.empty())
            setText(listed, "error", game.error);
        listed["tracks"] = tracks;
        games.push_back(listed);
    }
    writeJsonObject(out, {{"games", games}});
}
