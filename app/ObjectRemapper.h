#pragma once

#include "app/ByteWindow.h"
#include "app/RemapTable.h"
#include "foundation/Handle.h"
#include "foundation/SubFile.h"

/// In-place remapping of the colour fields of an N2 3DO file's polygon and
/// line records, in every primitive section. The window is positioned at the
/// file's first byte.

/// Walks every section and every primitive record as remapObject does,
/// checking them, and writes nothing.
void checkObject(const Handle<SubFile>& file);

/// Walks and checks the whole file first and then writes each primitive
/// section back in one write, at its place and with its size; a malformed
/// file is left unchanged.
void remapObject(const Handle<SubFile>& file, const RemapTable& table);

/// checkObject over a file already in memory.
void checkObject(const ByteWindow& window);

/// remapObject over a file already in memory, in place: the whole file is
/// checked before its first byte changes.
void remapObject(const ByteWindow& window, const RemapTable& table);
