#include "platform/DirectoryEnumeration.h"

#include <windows.h>

struct DirectoryEnumeration::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA data;
    /// data holds an entry not yet delivered.
    bool pending = false;
};

DirectoryEnumeration::DirectoryEnumeration(const std::string& pattern) : mState(new State)
{
    mState->find = FindFirstFileA(pattern.c_str(), &mState->data);
    mState->pending = mState->find != INVALID_HANDLE_VALUE;
}

DirectoryEnumeration::~DirectoryEnumeration()
{
    close();
}

bool DirectoryEnumeration::isOpen() const
{
    return mState->find != INVALID_HANDLE_VALUE;
}

bool DirectoryEnumeration::next(Entry& entry)
{
    if (!mState->pending)
        return false;
    entry.name = mState->data.cFileName;
    entry.isDirectory = (mState->data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    mState->pending = FindNextFileA(mState->find, &mState->data) != 0;
    return true;
}

void DirectoryEnumeration::close()
{
    if (mState->find != INVALID_HANDLE_VALUE)
        FindClose(mState->find);
    mState->find = INVALID_HANDLE_VALUE;
    mState->pending = false;
}
