#include "tests/cli/CommandRun.h"

#include "cli/ExportCommand.h"
#include "cli/Game.h"
#include "cli/InspectCommand.h"
#include "cli/PreviewCommand.h"

#include <CLI/CLI.hpp>

#include <sstream>

CommandRun runCommand(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CLI::App app("corvane", "corvane");
    app.require_subcommand(1);
    InspectCommand inspect(out, err);
    ExportCommand exporter(err);
    PreviewCommand preview(out, err, [](const Game&) { return std::string(); });
    inspect.addTo(app);
    exporter.addTo(app);
    preview.addTo(app);

    std::vector<const char*> argv{"corvane"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CommandRun run;
    try {
        app.parse(int(argv.size()), argv.data());
        run.status = inspect.parsed() ? inspect.run() : exporter.parsed() ? exporter.run() : preview.run();
    } catch (const CLI::ParseError& e) {
        err << "corvane: " << e.what() << '\n';
        run.status = 2;
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}
