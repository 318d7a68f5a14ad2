#pragma once

#include "platform/windows/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

/// The program's main window title and the games' App Paths names.
inline constexpr const char* kMainTitle = "Untitled - Corvane";
inline constexpr const char* kNascar3Exe = "NASCAR Racing 3.exe";
inline constexpr const char* kLegendsExe = "NASCAR Legends.exe";

inline std::string appPathsKey(const std::string& exe)
{
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe;
}

/// Removes a game's App Paths key from both views of the test's prefix.
inline void deleteAppPath(const std::string& exe)
{
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, appPathsKey(exe).c_str(), view, 0);
}

/// What a game's installer leaves: the App Paths key with its "Path" value.
inline void setAppPath(const std::string& exe, const std::string& directory)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, appPathsKey(exe).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // As wide text: the directory's name may hold any character.
    const std::wstring wide = wideText(directory);
    RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

/// The window program under test: CORVANE_PROGRAM, else Corvane.exe.
inline std::string program()
{
    const char* path = std::getenv("CORVANE_PROGRAM");
    return path != nullptr ? path : "Corvane.exe";
}
