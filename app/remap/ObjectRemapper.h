#pragma once

#include "app/remap/ByteWindow.h"
#include "app/remap/RemapTable.h"

/// Remapping of the colour fields of an N2 3DO file's polygon and line
/// records, in every primitive section, over the file's bytes in memory
/// from its first byte.

/// Walks every section and every primitive record as remapObject does,
/// checking them, and changes nothing.
void checkObject(const ByteWindow& window);

/// Replaces the colour fields in place in one walk over the file, raising at
/// the same place and with the same error as checkObject. A malformed file
/// may be left with the fields before its fault remapped: its bytes are the
/// caller's to discard.
void remapObject(const ByteWindow& window, const RemapTable& table);
