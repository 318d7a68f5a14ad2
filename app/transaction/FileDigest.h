#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

/// The XXH3 (64-bit) digest of bytes given in any number of pieces, with
/// their count, at memory speed: what a commit record and a backup note say
/// a file holds, so a file that is not the one written is told apart.
class FileDigest {
public:
    FileDigest();
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    void add(const void* bytes, std::size_t count);
    std::uint64_t value() const;
    std::uint64_t size() const { return mSize; }

    /// The digest of bytes in one piece.
    static std::uint64_t of(const void* bytes, std::size_t count);
    /// A digest as records write it: 16 lower-case hexadecimal digits.
    static std::string text(std::uint64_t digest);

private:
    struct State;
    std::unique_ptr<State> mState;
    std::uint64_t mSize = 0;
};
