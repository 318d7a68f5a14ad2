#pragma once

#include "archive/DatFile.h"
#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <optional>
#include <string>
#include <vector>

/// The file the N2 engine opens under a name in a track directory: a loose
/// file of the directory wins over the archive member of that name whenever
/// it opens for reading.
struct N2FileSource {
    /// The loose file, open for reading; empty when the member serves.
    Handle<SubFile> loose;
    /// The path the loose file was opened under, when loose is set.
    std::string loosePath;
    /// The archive member, when no loose file opens.
    Handle<SubFile> member;

    /// Finds the file name of the track directory: the loose file at
    /// loosePath (where the directory holds a file of that name in any letter
    /// case; nothing, and no open is tried, when it holds none) when it opens
    /// for reading, else the archive member of that name; XAssumption "N2
    /// subfile not found" when neither exists. A loose file that is a FIFO, a
    /// device or a socket is refused with XGeneral naming it.
    static N2FileSource find(const std::optional<std::string>& loosePath, const DatFile& archive, const std::string& name);

    /// The entry of a listed directory that is the loose file of name: name
    /// as written when the listing holds it, else the first in byte order of
    /// those equal to it ignoring letter case; nothing when none is.
    static std::optional<std::string> listedName(const std::vector<std::string>& names, const std::string& name);
};
