#pragma once

#include "cli/Json.h"

#include <ostream>

/// The readable form of inspect's JSON objects: an archive as a table of
/// its members and the palette's verdict for each game; any other file as
/// one line per field, lists one item per line.
class SummaryText {
public:
    static void write(std::ostream& out, const Json& summary);
};
