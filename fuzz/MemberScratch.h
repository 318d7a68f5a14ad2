#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The input as a member of an archive: written into a scratch file between
/// guard bytes and opened as a window over the file's stream, as DatFile
/// opens its members, so that a write outside the member shows.
class MemberScratch {
public:
    static constexpr std::uint32_t kGuardSize = 16;
    static constexpr unsigned char kGuardByte = 0xA5;

    /// Writes the file fileName (its extension is the member's) and opens the window.
    MemberScratch(const std::string& fileName, const std::uint8_t* data, std::size_t size);

    const Handle<SubFile>& window() const { return mWindow; }
    /// The member's bytes as the file holds them now.
    std::vector<unsigned char> member() const;
    /// Whether the file still has its size and every guard byte.
    bool guardsIntact() const;

private:
    std::string mPath;
    std::size_t mSize;
    Handle<SubFile> mWindow;
};
