/*
 * Chooses between a loose file and the archive member of the same name, and picks a loose file's
 * actual spelling out of a directory listing.
 */
#include "archive/N2FileSource.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "platform/NameCase.h"

namespace {

constexpr const char* kSubfileNotFound = "N2 subfile not found";

} // namespace

N2FileSource N2FileSource::find(const std::optional<std::string>& loosePath, const DatFile& archive, const std::string& name)
{
    N2FileSource source;
    if (loosePath) {
        try {
            source.loose = SubFile::openForReading(*loosePath);
            // Set only once the open has succeeded, so the fallback returns with both loose fields
            // empty.
            source.loosePath = *loosePath;
            return source;
        } catch (const XFileOpen&) {
            // No loose file that opens for reading: the archive's member.
        }
    }
    source.member = archive.findMember(name);
    if (source.member.isEmpty())
        throw XAssumption(kSubfileNotFound);
    return source;
}

std::optional<std::string> N2FileSource::listedName(const std::vector<std::string>& names, const std::string& name)
{
    const std::string* found = nullptr;
    for (const std::string& candidate : names) {
        if (!equalIgnoringCase(candidate, name))
            continue;
        if (candidate == name)
            return candidate;
        // Keeping the smallest makes the listing's order irrelevant: for sunny.pcx, entries
        // Sunny.pcx and SUNNY.PCX give SUNNY.PCX.
        if (found == nullptr || candidate < *found)
            found = &candidate;
    }
    if (found == nullptr)
        return std::nullopt;
    return *found;
}
