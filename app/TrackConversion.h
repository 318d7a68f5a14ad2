#pragma once

#include "app/ListBox.h"
#include "app/ReferencePalette.h"
#include "app/Shell.h"

#include <cstdint>
#include <functional>
#include <string>

class FileFactoryRegistry;

/// How convertTrack runs; the defaults are those of the window's Convert buttons.
struct ConvertOptions {
    /// Check the whole track as a conversion does, and write nothing.
    bool dryRun = false;
    /// Called as each file of the track has been written (or, in a dry run,
    /// checked): its index from 0 and the number of files. The files are the
    /// archive's members in directory order (those of no kind included), then
    /// the loose files to convert, then, when none of those was it, the PCX
    /// file the track palette came from.
    std::function<void(std::uint32_t index, std::uint32_t count)> progress;
    /// The registry that finds the track's factory; the process's own when
    /// null. That one keeps every factory, with its archive and the files it
    /// read, for the rest of the run; a caller that rewrites a track between
    /// conversions passes a fresh registry so the track is read afresh.
    FileFactoryRegistry* registry = nullptr;
};

/// Converts one track of the game in place: the reference colours go into
/// its PCX palettes and every colour index of its MIP, SRB and 3DO files,
/// archive members and loose files alike, moves to the nearest colour of the
/// new palette. Every file is checked before the first byte is written, so a
/// track with a malformed file, or without its "sunny" palette, raises the
/// error and stays as it was. The palette the factory serves under "sunny"
/// holds the new colours afterwards.
void convertTrack(const std::string& gameDirectory, const std::string& trackName, const ReferencePalette& reference,
    const ConvertOptions& options = {});
