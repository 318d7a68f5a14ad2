#pragma once

#include "app/remap/ByteWindow.h"
#include "app/remap/RemapTable.h"

/// Remapping of an N2 MIP texture's colour indices, over its bytes in
/// memory: the average colour index of its header and the pixels of every
/// 8-bit level. The window starts at the first byte of the MIP structure
/// (offset 0 of a MIP file, 48 of an SRB file) and may go on after the
/// texture's last bitmap section.

/// Walks the whole texture and checks it as remapTexture does, changing
/// nothing.
void checkTexture(const ByteWindow& window);

/// Remaps the texture in place: the whole texture is checked before its
/// first byte changes, so a malformed one raises with its bytes as they were.
void remapTexture(const ByteWindow& window, const RemapTable& table);
