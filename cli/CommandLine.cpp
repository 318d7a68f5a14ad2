#include "cli/CommandLine.h"

#include "cli/ChoiceText.h"
#include "cli/Command.h"
#include "cli/CommandUsageError.h"
#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "cli/GamesCommand.h"
#include "cli/InspectCommand.h"
#include "cli/ListCommand.h"
#include "cli/PreviewCommand.h"
#include "cli/RestoreCommand.h"
#include "foundation/XAssumption.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <exception>
#include <string>
#include <vector>

namespace {

/// The text of an error that is no std::exception.
constexpr const char* kUnexpectedError = "unexpected error";

} // namespace

CommandLine::CommandLine(std::ostream& out, std::ostream& err, DirectoryLookup lookup, bool errIsTerminal)
    : mContext{out, err, std::move(lookup), errIsTerminal}
{
}

int CommandLine::run(int argc, const char* const* argv)
{
    // The one place that reports: an error of any command, or of forming
    // its paths, ends the program with its text like every other.
    try {
        return runCommand(argc, argv);
    } catch (const CommandUsageError& e) {
        mContext.message(e.what());
        return Command::kUsageError;
    } catch (const std::exception& e) {
        mContext.message(e.what());
        return Command::kTrouble;
    } catch (...) {
        mContext.message(kUnexpectedError);
        return Command::kTrouble;
    }
}

int CommandLine::runCommand(int argc, const char* const* argv)
{
    CLI::App app("Lists the race tracks of NASCAR Racing 3 and NASCAR Legends whose palettes\n"
                 "differ from the game's, and converts them in place.",
                 kProgramName);
    // A path such as "/games/nr3" is a path on Windows too (from the root of
    // the current drive), never an option; subcommands take this setting.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string(kProgramName) + " " + CORVANE_VERSION);
    app.require_subcommand(1);
    app.footer("Without --dir, a game's directory is the \"Path\" of its App Paths entry in the\n"
               "registry (under Wine: $WINEPREFIX, else ~/.wine). Exit status: 0 success,\n"
               "1 a track had an error or failed, 2 usage error. After --, every argument\n"
               "is a name or a path, even one that begins with -.");

    // In the order the help lists them.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<GamesCommand>());
    commands.push_back(std::make_unique<ListCommand>());
    commands.push_back(std::make_unique<ConvertCommand>());
    commands.push_back(std::make_unique<RestoreCommand>());
    commands.push_back(std::make_unique<InspectCommand>());
    commands.push_back(std::make_unique<ExportCommand>());
    commands.push_back(std::make_unique<PreviewCommand>());
    std::vector<CLI::App*> parsers;
    std::vector<std::string> names;
    for (const std::unique_ptr<Command>& command : commands) {
        parsers.push_back(&command->addTo(app));
        names.push_back(parsers.back()->get_name());
    }

    // CLI11 would only say that a command is required.
    if (argc > 1 && argv[1][0] != '-' && std::find(names.begin(), names.end(), argv[1]) == names.end())
        throw CommandUsageError(std::string("unknown command '") + argv[1] + "' (choose " + choiceText(names) + ")");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, mContext.out, mContext.err);
        throw CommandUsageError(e.what());
    }

    for (std::size_t i = 0; i < commands.size(); ++i)
        if (parsers[i]->parsed())
            return commands[i]->run(mContext);
    throw XAssumption("no command was parsed");
}
