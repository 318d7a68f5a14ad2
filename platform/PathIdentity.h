#pragma once

#include "platform/FileIdentity.h"

#include <optional>
#include <string>

/// The identity of what path names now, links followed, looked up without
/// opening it (on Windows the file system's number is not asked for and
/// stays 0); nothing when nothing is there or it cannot be looked at. A
/// directory's modification changes when an entry is added to it, removed
/// or renamed.
std::optional<FileIdentity> pathIdentity(const std::string& path);

/// Whether any later change of the file would show in its identity: it was
/// last modified long enough before now that a change made from now on gets
/// a later modification time. That is 100 ms, more than the step of the
/// clocks that stamp files finer than seconds, or 2 s for a time in whole
/// seconds (FAT stamps every 2 s, some file systems every second). A file
/// changed within that time, or stamped later than now, may be changed again
/// without its identity showing it.
bool changesWouldShow(const FileIdentity& identity);
