#pragma once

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
    /// Always closes; errors are left to flush.
    virtual void close(File file) noexcept;
    /// Puts from in place of to in one step, keeping the file from (with the
    /// permissions create gave it), and returns once the change is on the disk.
    virtual void replace(const std::string& from, const std::string& to);
    virtual void remove(const std::string& path);
    /// Keeps the file at path under the name backup as well, and returns once
    /// that is on the disk: a second name for the same file where the file
    /// system has hard links (path stays), else path renamed to backup. Only
    /// ever called under a commit record, which finishes either way.
    virtual void keepBackup(const std::string& path, const std::string& backup);

    /// Raises what replacing path would meet before anything is written: a
    /// file that may not be written, a folder where no file may be made.
    virtual void checkReplaceable(const std::string& path);
    /// Raises "no space" when the folder cannot take count more bytes.
    virtual void checkSpace(const std::string& directory, std::uint64_t count);
    /// Raises the reason path cannot be opened for reading.
    virtual void checkReadable(const std::string& path);
};
