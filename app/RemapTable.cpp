#include "app/RemapTable.h"

RemapTable::RemapTable()
{
    for (std::size_t i = 0; i < kEntryCount; ++i)
        mEntries[i] = std::uint8_t(i);
}
