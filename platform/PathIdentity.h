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
/// last modified long enough before now (2 seconds, more than the step of
/// any file system's clock, FAT's included) that a change made from now on
/// gets a later modification time. A file changed within that time may be
/// changed again without its identity showing it.
bool changesWouldShow(const FileIdentity& identity);
