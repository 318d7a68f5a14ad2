/*
 * Turns the results of a conversion run into text lines or one JSON document, and tells whether a
 * track failed. Both forms take their words from resultKey, so a result reads the same in either.
 */
#include "cli/ConvertReport.h"

#include "cli/Json.h"

#include <algorithm>

namespace {

const char* resultKey(TrackResult::Kind kind)
{
    switch (kind) {
    case TrackResult::Kind::Converted: return "converted";
    case TrackResult::Kind::WouldConvert: return "would convert";
    case TrackResult::Kind::Skipped: return "skipped";
    case TrackResult::Kind::Failed: break;
    }
    // Failed leaves the switch to end here, so every path returns a word.
    return "failed";
}

} // namespace

bool ConvertReport::hasFailures() const
{
    // An empty report has no failures, so a run with nothing to convert counts as a success.
    return std::any_of(mResults.begin(), mResults.end(),
                       [](const TrackResult& result) { return result.kind == TrackResult::Kind::Failed; });
}

std::string ConvertReport::line(const TrackResult& result)
{
    std::string text = std::string(resultKey(result.kind)) + " " + result.name;
    if (result.kind == TrackResult::Kind::Skipped || result.kind == TrackResult::Kind::Failed)
        text += ": " + result.detail;
    return text;
}

void ConvertReport::writeJson(std::ostream& out) const
{
    Json results = Json::array();
    for (const TrackResult& result : mResults) {
        Json entry = Json::object();
        setText(entry, "name", result.name);
        entry["result"] = resultKey(result.kind);
        // The detail goes under "reason" or "error" according to the kind; the other kinds write
        // none.
        if (result.kind == TrackResult::Kind::Skipped)
            setText(entry, "reason", result.detail);
        else if (result.kind == TrackResult::Kind::Failed)
            setText(entry, "error", result.detail);
        results.push_back(entry);
    }
    Json report = {{"game", mGame.shortName()}};
    // Goes through setText because a path need not be UTF-8; "directoryBytes" then stands between
    // "directory" and "results".
    setText(report, "directory", mDirectory);
    report["results"] = results;
    writeJsonObject(out, report);
}
