#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Blocks of a window read and changed in memory by a walk that checks as it
/// goes, written back only once the whole walk has succeeded: a malformed
/// file raises its error with nothing written.
class PendingWrites {
public:
    /// Room for a block of size bytes to write at position, in the order the
    /// walk found it, for the caller to fill: its bytes start undefined.
    unsigned char* add(std::uint32_t position, std::uint32_t size);

    /// Writes every block at its place, each in one write, and leaves the
    /// window at the position it had before.
    void writeTo(const Handle<SubFile>& file) const;

private:
    struct Block {
        std::uint32_t position;
        std::uint32_t size;
        std::unique_ptr<unsigned char[]> bytes;
    };
    std::vector<Block> mBlocks;
};
