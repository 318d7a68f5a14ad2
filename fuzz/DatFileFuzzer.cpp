// The input is a whole DAT archive. It is opened read-only and every member
// read through its window; then opened writable, every member's first bytes
// are written back over themselves, which must leave the file as it was.
// Last, the N2 factory tries to recognise the track directory that holds it
// and, when it does, opens the track's palette through it.

#include "archive/DatFile.h"
#include "archive/N2FileFactory.h"
#include "foundation/DirectoryPath.h"
#include "images/PcxFile.h"
#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

/// Members may claim up to 4 GiB; only this much of each is read.
constexpr std::uint32_t kReadLimit = 4096;

void readMembers(const std::string& path)
{
    DatFile archive(path, false);
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        // The first member of that name ignoring case, never an empty handle.
        const Handle<SubFile> found = archive.findMember(member->fileName());
        FUZZ_CHECK(!found.isEmpty());
        std::vector<unsigned char> bytes(std::min(member->size(), kReadLimit));
        acceptOwnErrors([&] {
            member->seek(0);
            member->read(std::uint32_t(bytes.size()), bytes.data());
        });
    }
}

void rewriteMembers(const std::string& path)
{
    DatFile archive(path, true);
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        std::vector<unsigned char> bytes(std::min(member->size(), kReadLimit));
        acceptOwnErrors([&] {
            member->seek(0);
            member->read(std::uint32_t(bytes.size()), bytes.data());
            member->seek(0);
            member->write(std::uint32_t(bytes.size()), bytes.data());
        });
    }
}

void recognise(const std::string& directory)
{
    static N2FileFactory prototype;
    const DirectoryPath path(directory);
    if (prototype.canHandleDirectory(path)) {
        const Handle<FileFactory> factory = prototype.cloneForDirectory(path);
        FUZZ_CHECK(factory->openPcx("sunny")->paletteHandle()->size() == 256);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzScratch& scratch = FuzzScratch::instance();
    const std::string directory = scratch.makeDirectory("track");
    const std::string path = scratch.write("track/track.dat", data, size);
    if (acceptOwnErrors([&] { readMembers(path); })) {
        rewriteMembers(path);
        const std::vector<unsigned char> after = FuzzScratch::read(path);
        FUZZ_CHECK(after.size() == size && std::equal(after.begin(), after.end(), data));
        acceptOwnErrors([&] { recognise(directory); });
    }
    return 0;
}
