#pragma once

#include "app/remap/ReferencePalette.h"

#include <cstdint>
#include <functional>
#include <string>

class FileFactoryRegistry;
class TrackTransaction;

/// How convertTrack runs; the defaults are those of the window's Convert buttons.
struct ConvertOptions {
    /// Check the whole track as a conversion does, and write nothing.
    bool dryRun = false;
    /// Keep each replaced file beside it as NAME.orig (an older backup stays),
    /// with a note of what was written, for restoreTrack.
    bool keepOriginals = false;
    /// Called as each file of the track has been written (or, in a dry run,
    /// checked): its index from 0 and the number of files. The files are the
    /// archive's members in directory order (those of no kind included), then
    /// the loose files to convert, then, when none of those was it, the PCX
    /// file the track palette came from.
    std::function<void(std::uint32_t index, std::uint32_t count)> progress;
    /// The registry that finds the track's factory; the process's own when
    /// null. Both forget the track's factory once it is converted.
    FileFactoryRegistry* registry = nullptr;
    /// The change of the track folder when a batch made it (see
    /// ConversionBatch), which then flushes and commits it; else the
    /// conversion makes its own and commits it before returning.
    TrackTransaction* transaction = nullptr;
};

/// What convertTrack did.
enum class ConvertResult {
    Converted,
    /// The palette on the disk already conformed (converted meanwhile by
    /// another run, or the same track under another name): nothing written.
    AlreadyConforms,
};

/// Converts one track of the game: the reference colours go into its PCX
/// palettes and every colour index of its MIP, SRB and 3DO files, archive
/// members and loose files alike, moves to the nearest colour of the new
/// palette. Each file that changes is written in one pass into a new file
/// beside it, flushed to the disk and put in its place in one step; when
/// several change, a commit record makes them change together, even across
/// a crash. The track is locked from the palette read, which comes from the
/// disk, to the end of the commit. Any error (a malformed file, a member
/// that overlaps another, a file that cannot be replaced, a full disk)
/// raises with the track exactly as it was; errors from the system carry its
/// reason nested (see withSystemReason). Afterwards the registries forget
/// the track's factory, so the next reading sees the new files.
ConvertResult convertTrack(const std::string& gameDirectory, const std::string& trackName, const ReferencePalette& reference,
    const ConvertOptions& options = {});
