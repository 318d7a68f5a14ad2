#pragma once

/// What a path names, as far as opening it as a file goes. Only a regular
/// file is ever read: a FIFO or a device would block a read, or give bytes
/// that are no file's.
enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, Link, Other };

/// The kind in words, as messages name it ("a FIFO").
const char* describeFileKind(FileKind kind);
