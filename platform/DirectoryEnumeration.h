#pragma once

#include <memory>
#include <string>

/// The entries of a directory that match a wildcard pattern such as
/// "C:\games\tracks\*" ('*' any run of characters, '?' any one, letter case
/// ignored), in the order the file system delivers them, "." and ".."
/// included. The enumeration is closed when the object is destroyed.
class DirectoryEnumeration {
public:
    struct Entry {
        std::string name;
        bool isDirectory = false;
    };

    explicit DirectoryEnumeration(const std::string& pattern);
    ~DirectoryEnumeration();
    DirectoryEnumeration(const DirectoryEnumeration&) = delete;
    DirectoryEnumeration& operator=(const DirectoryEnumeration&) = delete;

    /// False when the enumeration could not start: the directory does not
    /// exist, nothing in it matches, or it cannot be listed (see error).
    bool isOpen() const;
    /// Why the directory could not be listed although it may exist, in the
    /// system's words ("Permission denied"); empty when it was listed, does
    /// not exist or holds nothing that matches. A listing cut short by such
    /// a failure keeps the entries read before it.
    const std::string& error() const;
    /// The next entry; false after the last one, and when not open.
    bool next(Entry& entry);
    /// Ends the enumeration before its last entry.
    void close();

private:
    struct State;
    std::unique_ptr<State> mState;
};
