#pragma once

#include <cstddef>

/// How many files the process holds open now: descriptors on POSIX,
/// handles on Windows. What a test compares before and after the work that
/// must leave nothing open.
std::size_t openFileCount();
