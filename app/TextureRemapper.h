#pragma once

#include "app/ByteWindow.h"
#include "app/RemapTable.h"
#include "foundation/Handle.h"
#include "foundation/SubFile.h"

/// In-place remapping of an N2 MIP texture's colour indices: the average
/// colour index of its header and the pixels of every 8-bit level. The
/// window is positioned at the first byte of the MIP structure (offset 0 of
/// a MIP file, 48 of an SRB file).

/// Walks the whole texture and checks it as remapTexture does, writing
/// nothing and reading only its section and MIP and bitmap headers: each
/// pixel block is passed over unread, once it is known to lie inside the
/// window (else the XFileRead that reading it would raise). The window ends
/// after the last bitmap section.
void checkTexture(const Handle<SubFile>& file);

/// Walks and checks the whole texture, keeping the changed blocks in memory,
/// and only then rewrites it, so a malformed texture is left unchanged: the
/// header in one write of 20 bytes, each 8-bit level in one write of its
/// pixel block. The window ends after the last bitmap section.
void remapTexture(const Handle<SubFile>& file, const RemapTable& table);

/// Remaps one bitmap section at the window's position (all its checks come
/// before its one write); the window ends after the section.
void remapBitmap(const Handle<SubFile>& file, const RemapTable& table);

/// checkTexture over a texture already in memory.
void checkTexture(const ByteWindow& window);

/// remapTexture over a texture already in memory, in place: the whole
/// texture is checked before its first byte changes.
void remapTexture(const ByteWindow& window, const RemapTable& table);
