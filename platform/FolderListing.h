#pragma once

#include "platform/FileIdentity.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// One entry of a folder's listing.
struct FolderEntry {
    std::string_view name;
    bool isDirectory = false;
    /// The entry's identity when the listing tells it without a call of its
    /// own (Windows: its length and modification; the file system's number
    /// stays 0), else null.
    const FileIdentity* identity = nullptr;
};

/// Calls visit with every entry of the directory but "." and "..", in the
/// order the system lists them: one listing, and no call per entry where the
/// listing tells the kind. False when the directory cannot be listed. When
/// the listing tells the directory's own identity as well (Windows, its "."
/// entry), it is stored in *own, which is left empty otherwise.
bool listFolder(const std::string& directory, const std::function<void(const FolderEntry&)>& visit,
    std::optional<FileIdentity>* own = nullptr);

/// Whether listFolder tells the identities of a folder and its entries.
bool listingTellsIdentities();

/// Whether the system finds a file by its name in any letter case (Windows),
/// so that looking up a few names tells as much of them as a listing would.
bool namesMatchWithoutCase();
