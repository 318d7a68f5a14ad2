/*
 * Takes one ReportedErrors through errors on two tracks: record returns true when the text differs
 * from the last one kept for that track, and forget drops it. Each step builds on the state left
 * by those before, so their order matters.
 */
#include "app/view/ReportedErrors.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportedErrorsTest, anErrorIsNewUntilShownAndAgainOnceItsTextChangesOrTheTrackRecovers)
{
    ReportedErrors reported;
    const struct {
        const char* action;
        const char* track;
        const char* text;
        bool shown;
    } steps[] = {
        {"first error", "/g/tracks/oval", "broken", true},
        {"same again", "/g/tracks/oval", "broken", false},
        {"another track, same text", "/g/tracks/ring", "broken", true},
        {"other text", "/g/tracks/oval", "worse", true},
        {"other text again", "/g/tracks/oval", "worse", false},
        {"recovered", "/g/tracks/oval", nullptr, false},
        {"broken after recovering", "/g/tracks/oval", "worse", true},
        {"the other track untouched", "/g/tracks/ring", "broken", false},
    };
    // A null text means the track recovered; that step's shown value isn't checked.
    for (const auto& step : steps) {
        if (step.text == nullptr)
            reported.forget(step.track);
        else
            EXPECT_EQ(reported.record(step.track, step.text), step.shown) << step.action;
    }
}

} // namespace
