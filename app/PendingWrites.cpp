#include "app/PendingWrites.h"

#include <utility>

void PendingWrites::add(std::uint32_t position, std::vector<unsigned char> bytes)
{
    mBlocks.push_back(Block{position, std::move(bytes)});
}

void PendingWrites::writeTo(const Handle<SubFile>& file) const
{
    const std::uint32_t end = file->position();
    for (const Block& block : mBlocks) {
        file->seek(block.position);
        file->write(std::uint32_t(block.bytes.size()), block.bytes.data());
    }
    file->seek(end);
}
