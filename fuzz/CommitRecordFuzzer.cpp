// The input is the bytes of a commit record, or of a backup note, found in a
// track folder: anything a downloaded track may hold under those names. A
// record read as ours names only files of the folder and is written again
// byte for byte as it was read.

#include "app/transaction/CommitRecord.h"
#include "app/transaction/TrackBackup.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CommitRecord::Contents record = CommitRecord::parse(bytes);
    if (record.reading == CommitRecord::Reading::Ours) {
        for (const CommitRecord::Entry& file : record.files)
            FUZZ_CHECK(CommitRecord::isFileName(file.name));
        if (record.version == 2)
            FUZZ_CHECK(CommitRecord::text(record.kind, record.files) == bytes);
    } else {
        FUZZ_CHECK(record.files.empty());
    }
    const TrackBackup::Note note = TrackBackup::parseNote(bytes);
    for (const auto& [name, file] : note.files) {
        FUZZ_CHECK(CommitRecord::isFileName(name));
        FUZZ_CHECK(note.version == 1 || file.backup.has_value());
    }
    if (note.version == 2 && !note.files.empty())
        FUZZ_CHECK(TrackBackup::noteText(note) == bytes);
    return 0;
}
