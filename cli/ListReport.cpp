/*
 * Forms the list output in the memory stream mFormed, as plain lines or through a JsonStream on
 * that same stream, and hands it to mOut in pieces. A game is beginGame, addTrack for each track,
 * then endGame; addUnlistedGame stands in for that whole sequence. finish comes last, since
 * without it whatever is still in mFormed does not reach mOut.
 */
#include "cli/ListReport.h"

#include "cli/Json.h"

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

/// What is formed before it is handed to the output.
constexpr std::streamoff kPieceBytes = 64 * 1024;

} // namespace

ListReport::ListReport(std::ostream& out, bool json, bool withHeaders) : mOut(out), mWithHeaders(withHeaders)
{
    // mJson is non-null exactly for JSON output, and the other methods test the pointer to choose
    // the format.
    if (json) {
        mJson = std::make_unique<JsonStream>(mFormed);
        mJson->beginArray("games");
    }
}

void ListReport::addUnlistedGame(const Game& game, const std::string& directory, const std::string& error)
{
    if (!mJson)
        return;
    mJson->beginObject();
    mJson->member("game", game.shortName());
    Json text = Json::object();
    setText(text, "directory", directory);
    setText(text, "error", error);
    // setText fills a Json object rather than a stream, so the text is built apart and whatever
    // members it holds are copied over.
    for (const auto& [key, value] : text.items())
        mJson->member(key, value);
    mJson->beginArray("tracks");
    endGame();
}

void ListReport::beginGame(const Game& game, const std::string& directory)
{
    if (mJson) {
        mJson->beginObject();
        mJson->member("game", game.shortName());
        Json text = Json::object();
        setText(text, "directory", directory);
        for (const auto& [key, value] : text.items())
            mJson->member(key, value);
        mJson->beginArray("tracks");
    } else if (mWithHeaders) {
        // The empty line goes before each game but the first, so none trails the last one.
        if (!mFirstGame)
            mFormed << '\n';
        mFormed << game.shortName() << ": " << directory << '\n';
    }
    mFirstGame = false;
}

void ListReport::addTrack(const TrackStatus& track)
{
    // Noted before the format is chosen, so hasErrors holds for lines and JSON alike.
    if (track.state == TrackStatus::State::Error)
        mErrors = true;
    if (!mJson) {
        mFormed << line(track) << '\n';
        pass(false);
        return;
    }
    Json entry = Json::object();
    setText(entry, "name", track.name);
    entry["status"] = stateKey(track.state);
    if (track.state == TrackStatus::State::Error)
        setText(entry, "error", track.error);
    if (track.backup)
        entry["backup"] = true;
    mJson->element(entry);
    pass(false);
}

void ListReport::endGame()
{
    if (mJson) {
        // The first end closes the tracks array, the second the game's object. That is why
        // addUnlistedGame opens an array it leaves empty.
        mJson->end();
        mJson->end();
    }
}

void ListReport::finish()
{
    // The closing JSON is written into mFormed, so it must come before pass(true), which hands
    // over the rest whatever its size.
    if (mJson)
        mJson->finish();
    pass(true);
    mOut.flush();
}

void ListReport::pass(bool all)
{
    // tellp is the number of bytes formed so far: 65535 are held back, 65536 are passed on.
    // Emptying the stream below sets it back to 0.
    if (!all && mFormed.tellp() < kPieceBytes)
        return;
    mOut << mFormed.view();
    mFormed.str({});
}

std::string ListReport::line(const TrackStatus& track)
{
    std::string text = stateLabel(track.state);
    // "OK" gets 11 spaces and "Unconverted" 2, so each name starts after 13 characters. A label
    // longer than that would be cut by resize.
    text.resize(kLabelWidth, ' ');
    text += track.name;
    if (track.state == TrackStatus::State::Error)
        text += ": " + track.error;
    if (track.backup)
        text += "  (backup kept)";
    return text;
}
