/*
 * Stores the sub-file handle for derived classes and defines the virtual destructor.
 */
#include "objects3d/TdoFile.h"

TdoFile::TdoFile(const Handle<SubFile>& file) : mFile(file)
{
}

TdoFile::~TdoFile() = default;
