/*
 * Turns a file name from the command line into a Kind and a base name by looking its extension up
 * in a fixed table. The constructor throws when the extension is not found, so an object that
 * exists has both.
 */
#include "cli/MemberName.h"

#include "cli/CommandUsageError.h"
#include "foundation/NameParts.h"

#include <array>
#include <utility>

namespace {

// Changes only A to Z, whatever the locale: "M16" becomes "m16".
std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

MemberName::MemberName(const std::string& member) : mText(member)
{
    static const std::array<std::pair<const char*, Kind>, 7> kKinds{{
        {"pcx", Kind::Pcx},
        {"mip", Kind::Mip},
        {"m16", Kind::GplMip},
        {"srb", Kind::Srb},
        {"3do", Kind::Tdo},
        {"trk", Kind::Trk},
        {"cam", Kind::Cam},
    }};
    const NameParts parts = splitName(member);
    const std::string extension = lowerCase(parts.extension);
    for (const auto& [name, kind] : kKinds) {
        if (extension == name) {
            // Only the extension was lowered for the lookup; the base name is stored with its
            // letter case as split.
            mKind = kind;
            mBaseName = parts.baseName;
            return;
        }
    }
    throw CommandUsageError("unknown member type '" + parts.extension + "' of " + member
                            + " (choose pcx, mip, m16, srb, 3do, trk or cam)");
}
