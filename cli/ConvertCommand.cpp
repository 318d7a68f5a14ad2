/*
 * Converts tracks and reports each result as it ends. runOn takes either the names given or, with
 * --all, the tracks whose state is not Ok, and passes every result through the lambda finish,
 * which prints its line unless --json is set and stores it in a ConvertReport. The report then
 * decides the exit code and supplies the JSON document. Progress goes to the error stream, so it
 * stays out of the results on the output stream.
 */
#include "cli/ConvertCommand.h"

#include "app/transaction/ConversionBatch.h"
#include "app/catalogue/Game.h"
#include "cli/CommandContext.h"
#include "cli/ConvertReport.h"
#include "cli/GameTracks.h"
#include "cli/ProgressLine.h"
#include "cli/TrackConverter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

ConvertCommand::ConvertCommand()
    : TrackChangeCommand("convert", "Convert the named tracks, or with --all every track not yet OK.",
          "Every track that list shows as Unconverted.")
{
}

void ConvertCommand::addFlagsTo(CLI::App& command)
{
    command.add_flag("--backup", mBackup, "Keep each replaced file beside it as NAME.orig, for restore.");
}

int ConvertCommand::runOn(const CommandContext& context, const Game& game, const GameTracks& tracks)
{
    ConvertReport report(game, tracks.gameDirectory());
    ProgressLine progress(context.err, context.errIsTerminal && !mJson);
    const TrackConverter converter(tracks, mDryRun, mBackup);
    // The progress line is cleared before the result is printed, so the two do not share a line on
    // a terminal.
    const auto finish = [&](TrackResult result) {
        progress.clear();
        if (!mJson) {
            context.out << ConvertReport::line(result) << '\n';
            // Flushed per track, so that a reader of a pipe sees each line when it is written and
            // not at the end of a long run.
            context.out.flush();
        }
        // Moved from last, because the line above still reads the result.
        report.add(std::move(result));
    };
    // The progress line counts the tracks of a run of more than one.
    std::size_t position = 0;
    std::size_t trackCount = 0;
    const auto convertOne = [&](const std::string& name) {
        progress.startTrack(name, ++position, trackCount);
        finish(converter.convert(name, [&](std::size_t done, std::size_t count) { progress.update(done, count); }));
    };

    if (mArguments.all()) {
        // A track list shows as Error cannot be converted either: it fails
        // with the same error, so a batch run never passes over it silently.
        const std::vector<TrackStatus> statuses = tracks.statuses();
        // Error tracks count too, since each takes a position below: 2 Unconverted, 1 Error and 2
        // Ok tracks give 3.
        trackCount = std::size_t(std::count_if(statuses.begin(), statuses.end(), [](const TrackStatus& track) {
            return track.state != TrackStatus::State::Ok;
        }));
        // Runs of tracks to convert go as one batch, which shares their flushes.
        std::vector<std::string> batch;
        // position stays put while convertAll runs and moves on only afterwards, so the callback
        // numbers from first: with 4 tracks done, a batch of 3 shows 5, 6 and 7. The batch can be
        // empty here, for instance when the first track is in Error, so convertAll has to accept
        // that.
        const auto convertBatch = [&] {
            const std::size_t first = position;
            const std::vector<TrackResult> results = converter.convertAll(
                batch,
                [&](std::size_t track) { progress.startTrack(batch[track], first + track + 1, trackCount); },
                [&](std::size_t done, std::size_t count) { progress.update(done, count); });
            position += batch.size();
            for (const TrackResult& result : results)
                finish(result);
            // Cleared only now, as the callback above reads the names out of batch.
            batch.clear();
        };
        for (const TrackStatus& track : statuses) {
            if (track.state == TrackStatus::State::Unconverted) {
                batch.push_back(track.name);
                // Lines come as each batch ends.
                if (batch.size() == ConversionBatch::kTrackLimit)
                    convertBatch();
            } else if (track.state == TrackStatus::State::Error) {
                // The tracks collected so far go first, which keeps the results in the order of
                // statuses and the position right.
                convertBatch();
                ++position;
                finish({track.name, TrackResult::Kind::Failed, track.error});
            }
        }
        // Converts what is left when the list ends before a batch is full.
        convertBatch();
    } else {
        const std::vector<std::string> names = mArguments.names();
        // A single name leaves the count at 0, three names give 3.
        trackCount = names.size() > 1 ? names.size() : 0;
        for (const std::string& name : names)
            convertOne(name);
    }

    if (mJson)
        report.writeJson(context.out);
    return report.hasFailures() ? kTrouble : kSuccess;
}
