#include "cli/CommandLine.h"

#include "cli/ConvertReport.h"
#include "cli/ExportCommand.h"
#include "cli/Game.h"
#include "cli/GameTracks.h"
#include "cli/InspectCommand.h"
#include "cli/Json.h"
#include "cli/ListReport.h"
#include "cli/PreviewCommand.h"
#include "cli/ProgressLine.h"
#include "cli/RestoreCommand.h"
#include "cli/TrackConverter.h"
#include "platform/PathSeparator.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kProgram = "corvane";
constexpr const char* kGameNames = "nr3|legends";

/// A command line that asks for something impossible: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const Game& gameNamed(const std::string& shortName)
{
    const Game* game = Game::find(shortName);
    if (game == nullptr)
        throw UsageError("unknown game '" + shortName + "' (choose nr3 or legends)");
    return *game;
}

} // namespace

struct CommandLine::Options {
    std::string command;
    std::string game;
    std::string directory;
    bool json = false;
    bool dryRun = false;
    bool backup = false;
    bool all = false;
    std::vector<std::string> tracks;
};

CommandLine::CommandLine(std::ostream& out, std::ostream& err, DirectoryLookup lookup, bool errIsTerminal)
    : mOut(out), mErr(err), mLookup(std::move(lookup)), mErrIsTerminal(errIsTerminal)
{
}

void CommandLine::message(const std::string& text)
{
    mErr << kProgram << ": " << text << '\n';
    mErr.flush();
}

int CommandLine::run(int argc, const char* const* argv)
{
    Options options;
    CLI::App app("Lists the race tracks of NASCAR Racing 3 and NASCAR Legends whose palettes\n"
                 "differ from the game's, and converts them in place.",
                 kProgram);
    app.set_version_flag("--version", std::string(kProgram) + " " + CORVANE_VERSION);
    app.require_subcommand(1);
    app.footer("Without --dir, a game's directory is the \"Path\" of its App Paths entry in the\n"
               "registry (under Wine: $WINEPREFIX, else ~/.wine). Exit status: 0 success,\n"
               "1 a track had an error or failed, 2 usage error.");

    CLI::App* games = app.add_subcommand("games", "Show each game's short name, full name and directory.");
    games->add_flag("--json", options.json, "Write one JSON object.");

    CLI::App* list = app.add_subcommand("list", "Show every track of a game as OK, Unconverted or Error.");
    CLI::Option* listGame = list->add_option("--game", options.game, "The game (default: every game whose directory is known).");
    listGame->type_name(kGameNames);
    list->add_option("--dir", options.directory, "The game's directory, the one that holds tracks.")->type_name("GAMEDIR")->needs(listGame);
    list->add_flag("--json", options.json, "Write one JSON object.");

    CLI::App* convert = app.add_subcommand("convert", "Convert the named tracks, or with --all every track not yet OK.");
    convert->add_option("--game", options.game, "The game.")->type_name(kGameNames)->required();
    convert->add_option("--dir", options.directory, "The game's directory, the one that holds tracks.")->type_name("GAMEDIR");
    convert->add_flag("--dry-run", options.dryRun, "Check everything, write nothing.");
    convert->add_flag("--backup", options.backup, "Keep each replaced file beside it as NAME.orig, for restore.");
    convert->add_flag("--json", options.json, "Write one JSON object.");
    CLI::Option* all = convert->add_flag("--all", options.all, "Every track that list shows as Unconverted.");
    CLI::Option* tracks = convert->add_option("TRACK", options.tracks, "Track directory names under GAMEDIR/tracks.");
    all->excludes(tracks);
    RestoreCommand restore(mOut, mErr, mLookup);
    restore.addTo(app);

    InspectCommand inspect(mOut, mErr);
    inspect.addTo(app);
    ExportCommand exporter(mErr);
    exporter.addTo(app);
    PreviewCommand preview(mOut, mErr, mLookup);
    preview.addTo(app);

    // CLI11 would only say that a command is required.
    const std::vector<std::string> commands{"games", "list", "convert", "restore", "inspect", "export", "preview"};
    if (argc > 1 && argv[1][0] != '-' && std::find(commands.begin(), commands.end(), argv[1]) == commands.end()) {
        message(std::string("unknown command '") + argv[1] + "' (choose games, list, convert, restore, inspect, export or preview)");
        return kUsageError;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, mOut, mErr);
        message(e.what());
        return kUsageError;
    }

    try {
        if (games->parsed())
            return this->games(options);
        if (list->parsed())
            return this->list(options);
        if (inspect.parsed())
            return inspect.run();
        if (exporter.parsed())
            return exporter.run();
        if (preview.parsed())
            return preview.run();
        if (restore.parsed())
            return restore.run();
        if (!options.all && options.tracks.empty())
            throw UsageError("convert needs --all or at least one track name");
        return this->convert(options);
    } catch (const UsageError& e) {
        message(e.what());
        return kUsageError;
    } catch (const std::exception& e) {
        // Track errors are reported per track; this is anything else.
        message(e.what());
        return kTrouble;
    }
}

std::string CommandLine::directoryOf(const Game& game, const Options& options) const
{
    return options.directory.empty() ? mLookup(game) : options.directory;
}

int CommandLine::games(const Options& options)
{
    if (options.json) {
        Json games = Json::array();
        for (const Game& game : Game::all())
            games.push_back({{"game", game.shortName()}, {"name", game.fullName()}, {"directory", mLookup(game)}});
        writeJsonObject(mOut, {{"games", games}});
        return kSuccess;
    }
    for (const Game& game : Game::all()) {
        std::string line = game.shortName();
        line.resize(9, ' ');
        line += game.fullName();
        const std::string directory = mLookup(game);
        if (!directory.empty()) {
            line.resize(26, ' ');
            line += directory;
        }
        mOut << line << '\n';
    }
    mOut.flush();
    return kSuccess;
}

int CommandLine::list(const Options& options)
{
    std::vector<const Game*> games;
    if (!options.game.empty())
        games.push_back(&gameNamed(options.game));
    else
        for (const Game& game : Game::all())
            games.push_back(&game);

    int status = kSuccess;
    bool anyKnown = false;
    ListReport report;
    for (const Game* game : games) {
        const std::string directory = directoryOf(*game, options);
        if (directory.empty()) {
            if (!options.game.empty())
                throw UsageError("no directory known for " + game->fullName() + "; pass --dir GAMEDIR");
            continue;
        }
        anyKnown = true;
        const GameTracks tracks(directory, game->reference());
        if (!tracks.hasTracksFolder()) {
            message("no tracks folder in " + directory);
            status = kTrouble;
            continue;
        }
        report.addGame(*game, directory, tracks.statuses());
    }
    if (!anyKnown)
        throw UsageError("no game directory known; pass --game and --dir GAMEDIR");

    if (options.json)
        report.writeJson(mOut);
    else
        report.writeText(mOut, options.game.empty());
    return report.hasErrors() ? kTrouble : status;
}

int CommandLine::convert(const Options& options)
{
    const Game& game = gameNamed(options.game);
    const std::string directory = directoryOf(game, options);
    if (directory.empty())
        throw UsageError("no directory known for " + game.fullName() + "; pass --dir GAMEDIR");
    const GameTracks tracks(directory, game.reference());
    if (!tracks.hasTracksFolder()) {
        message("no tracks folder in " + directory);
        return kTrouble;
    }

    ConvertReport report(game, directory);
    ProgressLine progress(mErr, mErrIsTerminal && !options.json);
    const TrackConverter converter(tracks, options.dryRun, options.backup);
    const auto finish = [&](TrackResult result) {
        progress.clear();
        if (!options.json) {
            mOut << ConvertReport::line(result) << '\n';
            mOut.flush();
        }
        report.add(std::move(result));
    };
    const auto convertOne = [&](const std::string& name) {
        finish(converter.convert(name, [&](std::size_t done, std::size_t count) { progress.update(name, done, count); }));
    };

    if (options.all) {
        // A track list shows as Error cannot be converted either: it fails
        // with the same error, so a batch run never passes over it silently.
        for (const TrackStatus& track : tracks.statuses()) {
            if (track.state == TrackStatus::State::Unconverted)
                convertOne(track.name);
            else if (track.state == TrackStatus::State::Error)
                finish({track.name, TrackResult::Kind::Failed, track.error});
        }
    } else {
        for (std::string name : options.tracks) {
            // A shell completes a directory name with a separator: "dover/" is dover.
            while (name.size() > 1 && isPathSeparator(name.back()))
                name.pop_back();
            convertOne(name);
        }
    }

    if (options.json)
        report.writeJson(mOut);
    return report.hasFailures() ? kTrouble : kSuccess;
}
