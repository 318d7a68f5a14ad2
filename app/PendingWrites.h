#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
#include <vector>

/// Blocks of a window read and changed in memory by a walk that checks as it
/// goes, written back only once the whole walk has succeeded: a malformed
/// file raises its error with nothing written.
class PendingWrites {
public:
    /// The block to write at position, in the order the walk found it.
    void add(std::uint32_t position, std::vector<unsigned char> bytes);

    /// Writes every block at its place, each in one write, and leaves the
    /// window at the position it had before.
    void writeTo(const Handle<SubFile>& file) const;

private:
    struct Block {
        std::uint32_t position;
        std::vector<unsigned char> bytes;
    };
    std::vector<Block> mBlocks;
};
