#include "platform/DirectoryEnumeration.h"

#include "platform/windows/WideText.h"

#include <windows.h>

struct DirectoryEnumeration::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data;
    /// data holds an entry not yet delivered.
    bool pending = false;
    std::string error;
};

namespace {

/// The system's reason for a failed search, or empty when it means that
/// nothing is there or nothing more matches.
std::string searchError(DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
        error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
        return {};
    return systemReason(error);
}

} // namespace

DirectoryEnumeration::DirectoryEnumeration(const std::string& pattern) : mState(new State)
{
    // The wide search, so that a directory of any length the system allows is listed.
    mState->find = FindFirstFileW(widePath(pattern).c_str(), &mState->data);
    mState->pending = mState->find != INVALID_HANDLE_VALUE;
    if (!mState->pending)
        mState->error = searchError(GetLastError());
}

DirectoryEnumeration::~DirectoryEnumeration()
{
    close();
}

bool DirectoryEnumeration::isOpen() const
{
    return mState->find != INVALID_HANDLE_VALUE;
}

const std::string& DirectoryEnumeration::error() const
{
    return mState->error;
}

bool DirectoryEnumeration::next(Entry& entry)
{
    if (!mState->pending)
        return false;
    entry.name = narrowText(mState->data.cFileName);
    entry.isDirectory = (mState->data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    mState->pending = FindNextFileW(mState->find, &mState->data) != 0;
    if (!mState->pending)
        mState->error = searchError(GetLastError());
    return true;
}

void DirectoryEnumeration::close()
{
    if (mState->find != INVALID_HANDLE_VALUE)
        FindClose(mState->find);
    mState->find = INVALID_HANDLE_VALUE;
    mState->pending = false;
}
