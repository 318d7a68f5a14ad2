/*
 * Keeps blocks in memory with their positions and writes them out together when asked.
 */
#include "app/PendingWrites.h"

unsigned char* PendingWrites::add(std::uint32_t position, std::uint32_t size)
{
    // Not value-initialised: the caller reads the block's bytes into it.
    mBlocks.push_back(Block{position, size, std::unique_ptr<unsigned char[]>(new unsigned char[size])});
    // Stays valid as later blocks are added: a growing vector moves the owning pointers, not the
    // bytes.
    return mBlocks.back().bytes.get();
}

void PendingWrites::writeTo(const Handle<SubFile>& file) const
{
    const std::uint32_t end = file->position();
    for (const Block& block : mBlocks) {
        file->seek(block.position);
        file->write(block.size, block.bytes.get());
    }
    file->seek(end);
}
