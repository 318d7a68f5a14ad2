#pragma once

#include <string>

/// The least a conversion's writing needs, in plain system calls: the file at
/// path written anew beside itself from its own bytes (read and written in
/// blocks of 1 MiB), flushed, renamed over the original, and its folder
/// flushed. With earlyWriteback, the writeback of each block is started as
/// it is written (Linux's sync_file_range), as the conversion does. Returns
/// the seconds it took; raises std::runtime_error when a call fails.
double durableReplace(const std::string& path, bool earlyWriteback);
