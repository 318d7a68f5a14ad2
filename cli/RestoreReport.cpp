/*
 * Gathers the results of a restore run and words them, as a line for one result or as one JSON
 * object for all. line is static and needs no report, while hasFailures and writeJson go through
 * what add collected, in that order. The Game is held by reference and must outlive the report.
 */
#include "cli/RestoreReport.h"

#include "cli/Json.h"

#include <algorithm>

namespace {

// Used by line and writeJson alike, so changing a word here changes both outputs.
const char* resultKey(RestoreReport::Result::Kind kind)
{
    switch (kind) {
    case RestoreReport::Result::Kind::Restored: return "restored";
    case RestoreReport::Result::Kind::WouldRestore: return "would restore";
    case RestoreReport::Result::Kind::Skipped: return "skipped";
    case RestoreReport::Result::Kind::Failed: break;
    }
    return "failed";
}

const char* const kLaterChanges = "replaced later changes";

} // namespace

bool RestoreReport::hasFailures() const
{
    // False for a run without results, so nothing to restore counts as success.
    return std::any_of(mResults.begin(), mResults.end(), [](const Result& result) { return result.kind == Result::Kind::Failed; });
}

std::string RestoreReport::line(const Result& result)
{
    std::string text = std::string(resultKey(result.kind)) + " " + result.name;
    if (result.kind == Result::Kind::Skipped || result.kind == Result::Kind::Failed)
        text += ": " + result.detail;
    else if (result.replacedLaterChanges)
        text += std::string(" (") + kLaterChanges + ")";
    return text;
}

void RestoreReport::writeJson(std::ostream& out) const
{
    Json results = Json::array();
    for (const Result& result : mResults) {
        Json entry = Json::object();
        setText(entry, "name", result.name);
        entry["result"] = resultKey(result.kind);
        // An entry gets at most one of reason, error and replacedLaterChanges; the last is left
        // out rather than written as false.
        if (result.kind == Result::Kind::Skipped)
            setText(entry, "reason", result.detail);
        else if (result.kind == Result::Kind::Failed)
            setText(entry, "error", result.detail);
        else if (result.replacedLaterChanges)
            entry["replacedLaterChanges"] = true;
        results.push_back(entry);
    }
    Json report = {{"game", mGame.shortName()}};
    setText(report, "directory", mDirectory);
    report["results"] = results;
    writeJsonObject(out, report);
}
