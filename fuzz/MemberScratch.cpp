/*
 * Embeds the input between two runs of guard bytes in a scratch file and opens a window on the
 * middle, so that writes made through the window can be judged afterwards by reading the file
 * afresh.
 */
#include "fuzz/MemberScratch.h"

#include "fuzz/FuzzScratch.h"

#include <algorithm>

MemberScratch::MemberScratch(const std::string& fileName, const std::uint8_t* data, std::size_t size) : mSize(size)
{
    std::vector<unsigned char> bytes(kGuardSize, kGuardByte);
    bytes.insert(bytes.end(), data, data + size);
    bytes.insert(bytes.end(), kGuardSize, kGuardByte);
    mPath = FuzzScratch::instance().write(fileName, bytes);
    // The file must be complete before the stream opens. For a 10-byte input it has 42 bytes and
    // the window covers bytes 16 to 25.
    const Handle<SubFile::Stream> stream(new SubFile::Stream(mPath, FileStream::Access::ReadWrite));
    mWindow.reset(new SubFile(stream, fileName, kGuardSize, std::uint32_t(size)));
}

std::vector<unsigned char> MemberScratch::member() const
{
    const std::vector<unsigned char> bytes = FuzzScratch::read(mPath);
    // An empty result also stands for a member of no bytes; guardsIntact() tells the two apart.
    if (bytes.size() != mSize + 2 * kGuardSize)
        return {};
    return std::vector<unsigned char>(bytes.begin() + kGuardSize, bytes.end() - kGuardSize);
}

bool MemberScratch::guardsIntact() const
{
    const std::vector<unsigned char> bytes = FuzzScratch::read(mPath);
    const auto isGuard = [](unsigned char b) { return b == kGuardByte; };
    // The size is tested first, since in a shorter file the guard ranges could leave the vector.
    return bytes.size() == mSize + 2 * kGuardSize && std::all_of(bytes.begin(), bytes.begin() + kGuardSize, isGuard)
        && std::all_of(bytes.end() - kGuardSize, bytes.end(), isGuard);
}
