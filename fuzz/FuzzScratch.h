#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A directory of this process's own, memory-backed where the system offers
/// one (/dev/shm), into which a fuzz target writes its input so that the
/// library can read it as a file. One directory serves every input of the
/// process; it is removed with its files when the process ends normally.
class FuzzScratch {
public:
    /// The process's scratch directory, created on first use.
    static FuzzScratch& instance();

    const std::string& directory() const { return mDirectory; }
    /// directory(), a slash and name.
    std::string pathOf(const std::string& name) const;

    /// Creates or truncates the file name with exactly these bytes; returns its path.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    /// Creates the directory name (and its parents) when missing; returns its path.
    std::string makeDirectory(const std::string& name) const;
    /// All bytes of the file at path.
    static std::vector<unsigned char> read(const std::string& path);

private:
    FuzzScratch();
    ~FuzzScratch();
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    std::string mDirectory;
};
