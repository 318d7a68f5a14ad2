#pragma once

#include <string>

/// The "Path" value of an installed program's App Paths key
/// (HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\<exeName>),
/// for example appPath("NASCAR Racing 3.exe"), in UTF-8. The value is read as
/// into a buffer of 256 characters (wide ones on Windows, where the value is
/// read as wide text): a value that needs more (its text and a terminating
/// zero) counts as missing. Empty when the key, the value or the directory is unknown;
/// a failed read is never reported.
///
/// On Windows the 32-bit view of the registry is read first, because the games'
/// installers are 32-bit programs, and the native view second. Elsewhere the
/// value comes from Wine's registry of the default prefix ($WINEPREFIX, else
/// ~/.wine), with its drive letter translated to a directory of this system.
std::string appPath(const std::string& exeName);
