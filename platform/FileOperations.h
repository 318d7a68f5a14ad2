#pragma once

#include "platform/FileIdentity.h"
#include "platform/FileKind.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// The operations that change a user's files: a new file written beside the
/// original, flushed to the disk and put in its place in one step. Every
/// failure raises std::system_error with the system's reason. A test installs
/// operations of its own over these to make one call fail, or to stop every
/// call from some point on as a crash would.
class FileOperations {
public:
    /// An open new file: the system's handle.
    using File = std::intptr_t;

    virtual ~FileOperations();

    /// The operations in use: the system's, unless a test installed others.
    static FileOperations& current();
    /// Makes operations current (null: the system's again); returns the
    /// ones that were current. The caller keeps operations alive while installed.
    static FileOperations* install(FileOperations* operations);

    /// Creates path, which must not exist, empty and open for writing, with
    /// the permissions of model when model exists (mode and, where allowed,
    /// owner; on Windows its attributes).
    virtual File create(const std::string& path, const std::string& model);
    /// Writes every byte, or raises; on Linux the disk starts on them at once.
    virtual void write(File file, const void* bytes, std::size_t count);
    /// Returns once every byte written is on the disk.
    virtual void flush(File file);
    /// Starts the disk on every byte written so far without waiting for it
    /// (Linux; elsewhere nothing), so that a later flush has little left: a
    /// batch that flushes many files one after another. Errors show at the flush.
    virtual void startWriteback(File file) noexcept;
    /// Always closes; errors are left to flush.
    virtual void close(File file) noexcept;
    /// Puts from in place of to in one step, keeping the file from (with the
    /// permissions create gave it), and returns once the change is on the disk.
    virtual void replace(const std::string& from, const std::string& to);
    /// Puts from in place of to in one step as replace does, but leaves the
    /// change to reach the disk with the folder's next flushDirectory: a batch
    /// renames in many folders, then flushes each.
    virtual void rename(const std::string& from, const std::string& to);
    virtual void remove(const std::string& path);
    /// Keeps the file at path under the name backup as well, and returns once
    /// that is on the disk: a second name for the same file where the file
    /// system has hard links (path stays), else path renamed to backup. Only
    /// ever called under a commit record, which finishes either way.
    virtual void keepBackup(const std::string& path, const std::string& backup);
    /// Gives the file at path the second name name (a hard link); raises
    /// where the file system has none, as keepBackup's first try.
    virtual void hardLink(const std::string& path, const std::string& name);
    /// Returns once the folder's names (files made, renamed or removed in
    /// it) are on the disk; a file system that cannot flush a folder counts
    /// as flushed.
    virtual void flushDirectory(const std::string& directory);

    /// What path itself is, its last name never followed: Link for a
    /// symbolic link (on Windows, a reparse point of any tag or a file whose
    /// final path lies elsewhere), Missing when there is nothing. Raises
    /// when the system cannot tell.
    virtual FileKind entryKind(const std::string& path);
    /// What the symbolic link at path says, as written; empty when path is
    /// no link (always on Windows, where a link is never followed).
    virtual std::string linkTarget(const std::string& path);
    /// Reads the whole of path into bytes when it is a regular file of its
    /// folder, its last name not followed and the open never waiting (a
    /// FIFO is not read); returns what path is, as entryKind does, and
    /// leaves bytes empty unless it is Regular. Raises when it cannot be
    /// read, and "file too large" past limit bytes.
    virtual FileKind readEntry(const std::string& path, std::string& bytes, std::size_t limit);
    /// The identity of the file path names now, links followed, with its
    /// change time: the system's file id, length, and modification and
    /// change times to the nanosecond. Raises when it cannot be found.
    virtual FileIdentity identityOf(const std::string& path);

    /// Raises what replacing path would meet before anything is written: a
    /// file that may not be written, a folder where no file may be made.
    virtual void checkReplaceable(const std::string& path);
    /// Raises "no space" when the folder cannot take count more bytes.
    virtual void checkSpace(const std::string& directory, std::uint64_t count);
    /// Raises the reason path cannot be opened for reading.
    virtual void checkReadable(const std::string& path);
};
