#pragma once

#include <string>

#include <windows.h>

/// Files of a track folder, checked through their handle rather than their
/// name: under Wine a Unix symbolic link shows no reparse attribute and opens
/// its target even with FILE_FLAG_OPEN_REPARSE_POINT, but the handle's final
/// path tells where it led. The folder itself, and every folder above it,
/// may be a link: they are the player's own and are followed.

/// Opens path as CreateFileW does, never following a reparse point, and
/// returns the handle once it is checked as checkFolderFile does;
/// INVALID_HANDLE_VALUE when the system refuses the open, GetLastError
/// telling why.
HANDLE openFolderFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flagsAndAttributes);

/// Returns when handle, opened on path with FILE_READ_ATTRIBUTES among its
/// access, is the regular file named path in path's own folder (their final
/// paths compared, without regard to letter case). Otherwise closes handle
/// unused and raises std::system_error: fileRefusal() for a link, a reparse
/// point of any tag, a directory, a pipe or a device, the system's reason
/// when it cannot tell.
void checkFolderFile(HANDLE handle, const std::string& path);

/// The NT form of path ("\??\C:\..."), which a rename through a handle takes.
std::wstring ntPath(const std::string& path);
