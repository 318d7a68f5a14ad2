#include "app/transaction/TrackConversion.h"

#include "app/transaction/ConvertedKind.h"
#include "app/transaction/FileDigest.h"
#include "app/remap/ObjectRemapper.h"
#include "app/remap/RemapPlan.h"
#include "app/remap/TextureRemapper.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackPaths.h"
#include "app/transaction/TrackTransaction.h"
#include "app/transaction/FileFailure.h"
#include "archive/DatFile.h"
#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileSource.h"
#include "foundation/DirectoryPath.h"
#include "foundation/FilePath.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XGeneral.h"
#include "images/PcxFile.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/FileOperations.h"
#include "platform/FolderListing.h"
#include "platform/NameCase.h"
#include "platform/ResolvePath.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace {

const char* const kMemberOverlaps = "DAT file member overlaps the directory or another member: ";
/// The archive is copied and converted in blocks of up to this many bytes:
/// few calls into the system, and memory bounded by the largest member.
constexpr std::uint32_t kBlockBytes = std::uint32_t(256) << 10;

using Kind = ConvertedKind;

/// Converts one file's bytes in memory. A file that fails raises with some
/// of its bytes possibly changed: they never reach a new file that commits.
void convertBytes(Kind kind, unsigned char* bytes, std::uint32_t size, const std::string& name, const RemapPlan& plan)
{
    switch (kind) {
    case Kind::Picture:
        // Checked when its palette was read, and again here: another program
        // may have shortened a loose file since.
        if (size < PcxFile::kPaletteSize)
            throw XFileSeek(name);
        PcxFile::writePalette(plan.convertedPalette(), bytes, size);
        break;
    case Kind::Sprite:
    case Kind::Texture: {
        const std::uint32_t start = textureStart(kind);
        if (size < start)
            throw XFileSeek(name);
        remapTexture(ByteWindow{bytes + start, size - start, name}, plan.remapTable());
        break;
    }
    case Kind::Object:
        remapObject(ByteWindow{bytes, size, name}, plan.remapTable());
        break;
    case Kind::None:
        break;
    }
}

/// The file the game opens under a name: a loose file of the track folder
/// whenever one opens for reading, else the archive member of that name.
struct Source {
    std::string loosePath;
    Handle<SubFile> member;
};

/// The path of an existing file of the folder with its name as the folder
/// spells it: where names ignore letter case, a path opens under any spelling,
/// and the file that replaces it must keep the name it had.
std::string spelledOnDisk(const std::string& directory, const std::string& path)
{
    const std::string name = FilePath(path).fileName();
    DirectoryEnumeration entries(joinPath(directory, name));
    DirectoryEnumeration::Entry entry;
    std::string first;
    while (entries.next(entry)) {
        if (entry.name == name)
            return path;
        if (first.empty())
            first = entry.name;
    }
    return first.empty() ? path : joinPath(directory, first);
}

/// The track folder's entries, listed once for the whole conversion: where a
/// loose file stands under a member's name in any letter case, and which
/// loose files there are. Nothing when the folder cannot be listed.
struct FolderNames {
    struct Entry {
        std::string name;
        bool isDirectory;
    };
    bool listed = false;
    std::vector<Entry> entries;
    /// The entries' names, as the rule of the loose file takes them.
    std::vector<std::string> names;

    explicit FolderNames(const std::string& directory)
    {
        listed = listFolder(directory, [&](const FolderEntry& entry) {
            entries.push_back({std::string(entry.name), entry.isDirectory});
            names.emplace_back(entry.name);
        });
    }

    /// Whether the listing finds a loose file: where the system matches names
    /// exactly, as resolveLikelyMissingPath would by listing the folder; where
    /// it matches them in any case (Windows, beyond ASCII too) the system finds it.
    bool findsSpellings() const { return listed && !namesMatchWithoutCase(); }
};

Source sourceOf(const std::string& directory, const FolderNames& names, const DatFile& archive, const std::string& fileName)
{
    std::optional<std::string> loose;
    if (names.findsSpellings()) {
        if (const std::optional<std::string> spelling = N2FileSource::listedName(names.names, fileName))
            loose = joinPath(directory, *spelling);
    } else {
        loose = resolveLikelyMissingPath(joinPath(directory, fileName));
    }
    const N2FileSource found = N2FileSource::find(loose, archive, fileName);
    Source source;
    if (found.loose.isEmpty())
        source.member = found.member;
    else
        source.loosePath = names.findsSpellings() ? found.loosePath : spelledOnDisk(directory, found.loosePath);
    return source;
}

/// Whether two paths name one file.
bool sameFile(const std::string& a, const std::string& b)
{
    try {
        const FileIdentity first = FileOperations::current().identityOf(a);
        const FileIdentity second = FileOperations::current().identityOf(b);
        return first.volume == second.volume && first.file == second.file;
    } catch (const std::system_error&) {
        return false;
    }
}

/// A member the conversion rewrites.
struct MemberTarget {
    Kind kind = Kind::None;
    Handle<SubFile> member;

    std::uint64_t start() const { return member->start(); }
    std::uint64_t end() const { return std::uint64_t(member->start()) + member->size(); }
};

/// A loose file the conversion rewrites.
struct LooseTarget {
    Kind kind = Kind::None;
    std::string path;
};

/// Everything a conversion of the track writes anew, each file into a new
/// file that replaces it, gathered and checked before anything is read whole.
struct Targets {
    std::vector<MemberTarget> members;
    std::vector<LooseTarget> loose;
    /// The picture files taken so far: loose paths, member windows.
    std::vector<std::string> loosePictures;
    std::vector<const SubFile*> memberPictures;
    /// Takes the identity of each loose file before it is read.
    TrackTransaction& transaction;
    const FolderNames& names;

    /// Takes the picture the game opens under baseName, checking that its
    /// palette can be read; false when it was taken already.
    bool addPicture(const std::string& directory, const DatFile& archive, const std::string& baseName)
    {
        const Source source = sourceOf(directory, names, archive, baseName + ".pcx");
        if (!source.loosePath.empty()) {
            // One file under two spellings where names ignore letter case.
            for (const std::string& taken : loosePictures) {
                if (taken == source.loosePath || sameFile(taken, source.loosePath))
                    return false;
            }
            transaction.noteRead(source.loosePath);
            PcxFile check(SubFile::openForReading(source.loosePath));
            loosePictures.push_back(source.loosePath);
            loose.push_back({Kind::Picture, source.loosePath});
            return true;
        }
        if (std::find(memberPictures.begin(), memberPictures.end(), source.member.get()) != memberPictures.end())
            return false;
        PcxFile check(source.member);
        memberPictures.push_back(source.member.get());
        members.push_back({Kind::Picture, source.member});
        return true;
    }
};

/// Members to rewrite in the order of their bytes, each range once; a range
/// that overlaps the directory or any other member, or that the archive ends
/// inside, is refused before anything is written.
std::vector<MemberTarget> orderedMembers(const DatFile& archive, std::vector<MemberTarget> targets, std::uint64_t archiveSize)
{
    std::stable_sort(targets.begin(), targets.end(), [](const MemberTarget& a, const MemberTarget& b) {
        return a.start() != b.start() ? a.start() < b.start() : a.end() < b.end();
    });
    // Two entries over exactly the same bytes are converted once.
    targets.erase(std::unique(targets.begin(), targets.end(),
                      [](const MemberTarget& a, const MemberTarget& b) { return a.start() == b.start() && a.end() == b.end(); }),
        targets.end());

    struct Range {
        std::uint64_t start;
        std::uint64_t end;
    };
    std::vector<Range> ranges;
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        if (member->size() != 0)
            ranges.push_back({member->start(), std::uint64_t(member->start()) + member->size()});
    }
    std::sort(ranges.begin(), ranges.end(),
        [](const Range& a, const Range& b) { return a.start != b.start ? a.start < b.start : a.end < b.end; });
    const std::uint64_t directoryEnd = archive.directoryEnd();
    for (const MemberTarget& target : targets) {
        if (target.end() > archiveSize)
            throw XFileRead(target.member->fileName());
        if (target.start() == target.end())
            continue;
        bool overlaps = target.start() < directoryEnd;
        for (const Range& range : ranges) {
            if (range.start >= target.end())
                break;
            const bool same = range.start == target.start() && range.end == target.end();
            if (!same && range.end > target.start())
                overlaps = true;
        }
        if (overlaps)
            throw XAssumption(kMemberOverlaps + target.member->fileName());
    }
    return targets;
}

using NewFile = TrackTransaction::NewFile;

/// The file whose place a new file takes: a symbolic link to a file of the
/// same folder is followed, so the link stays and both names read the new
/// file (a track reached under two names is converted once).
std::string replacedFile(const std::string& path)
{
    FileOperations& operations = FileOperations::current();
    if (operations.entryKind(path) != FileKind::Link)
        return path;
    const std::string target = operations.linkTarget(path);
    if (!CommitRecord::isFileName(target))
        return path;
    return path.substr(0, path.size() - FilePath(path).fileName().size()) + target;
}

/// Raises, before anything is written, what replacing the file would meet.
void checkReplaceable(const std::string& path)
{
    asWriteOf(FilePath(path).fileName(), [&] { FileOperations::current().checkReplaceable(path); });
}

/// The archive in one pass into its new file: blocks of bytes copied as they
/// are, the members to rewrite converted on the way through. progress is
/// told of each member, in directory order, once the pass is past it.
void convertArchive(const DatFile& archive, const std::string& archiveName, std::uint64_t archiveSize,
    const std::vector<MemberTarget>& targets, const RemapPlan& plan, NewFile* output, bool keepOriginal,
    const std::function<void()>& passed)
{
    // What the kept original holds, for the note of the backups.
    FileDigest original;
    // Every member by where it begins, to name the bytes a failing write held.
    std::vector<std::pair<std::uint64_t, std::string>> names;
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        names.emplace_back(member->start(), member->fileName());
    }
    std::sort(names.begin(), names.end());
    const auto labelAt = [&](std::uint64_t position) {
        const auto after = std::upper_bound(names.begin(), names.end(), position,
            [](std::uint64_t at, const std::pair<std::uint64_t, std::string>& name) { return at < name.first; });
        return after == names.begin() ? archiveName : std::prev(after)->second;
    };

    std::uint32_t reported = 0;
    const auto report = [&](std::uint64_t position) {
        for (; reported < archive.memberCount(); ++reported) {
            const Handle<SubFile> member = archive.member(reported);
            if (std::uint64_t(member->start()) + member->size() > position)
                break;
            passed();
        }
    };

    std::unique_ptr<unsigned char[]> block;
    std::uint64_t position = 0;
    std::size_t next = 0;
    while (position < archiveSize) {
        std::uint64_t end = std::min<std::uint64_t>(archiveSize, position + kBlockBytes);
        if (next < targets.size() && targets[next].start() == position && targets[next].end() > end) {
            // A member larger than a block is a block of its own.
            end = targets[next].end();
        } else {
            for (std::size_t t = next; t < targets.size() && targets[t].start() < end; ++t) {
                if (targets[t].end() > end) {
                    end = targets[t].start();
                    break;
                }
            }
        }
        const std::uint32_t size = std::uint32_t(end - position);
        unsigned char* bytes = nullptr;
        std::unique_ptr<unsigned char[]> large;
        if (size > kBlockBytes) {
            large.reset(new unsigned char[size]);
            bytes = large.get();
        } else {
            if (!block)
                block.reset(new unsigned char[kBlockBytes]);
            bytes = block.get();
        }
        archive.span(archiveName, std::uint32_t(position), size)->read(size, bytes);
        if (keepOriginal)
            original.add(bytes, size);
        for (; next < targets.size() && targets[next].end() <= end; ++next) {
            const MemberTarget& target = targets[next];
            convertBytes(target.kind, bytes + (target.start() - position), target.member->size(),
                target.member->fileName(), plan);
        }
        if (output != nullptr)
            output->write(bytes, size, labelAt(position));
        position = end;
        report(position);
    }
    report(archiveSize + 1);
    if (output != nullptr && keepOriginal)
        output->setOriginal(original.size(), original.value());
}

/// A loose file converted whole in memory into its new file.
void convertLoose(const LooseTarget& target, const RemapPlan& plan, NewFile* output, bool keepOriginal)
{
    const Handle<SubFile> file = SubFile::openForReading(target.path);
    const std::uint32_t size = file->size();
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size == 0 ? 1 : size]);
    file->read(size, bytes.get());
    if (output != nullptr && keepOriginal)
        output->setOriginal(size, FileDigest::of(bytes.get(), size));
    convertBytes(target.kind, bytes.get(), size, file->fileName(), plan);
    if (output != nullptr)
        output->write(bytes.get(), size, file->fileName());
}

/// Raises XFileOpen for path with the system's reason when the system
/// refuses to open it for reading; returns when it opens.
void throwIfUnreadable(const std::string& path)
{
    asOpenOf(path, [&] { FileOperations::current().checkReadable(resolvePath(path)); });
}

/// The archive opened for reading; XFileOpen carries the system's reason.
Handle<DatFile> openArchive(const std::string& path)
{
    try {
        return Handle<DatFile>(new DatFile(path, false));
    } catch (const XFileOpen&) {
        throwIfUnreadable(path);
        throw;
    }
}

} // namespace

ConvertResult convertTrack(const std::string& gameDirectory, const std::string& trackName, const ReferencePalette& reference,
    const ConvertOptions& options)
{
    const std::string directory = trackDirectory(gameDirectory, trackName);
    FileFactoryRegistry& registry = options.registry != nullptr ? *options.registry : FileFactoryRegistry::instance();
    const DirectoryPath directoryPath(directory);
    // The factory decides the game, as for every reading of the track.
    try {
        registry.factoryForDirectory(directoryPath);
    } catch (const XFileOpen&) {
        throwIfUnreadable(trackArchive(gameDirectory, trackName));
        throw;
    }

    // From the palette read to the end of the commit: another conversion of
    // this track waits, then finds it converted.
    std::optional<TrackTransaction> own;
    TrackTransaction& transaction
        = options.transaction != nullptr ? *options.transaction : own.emplace(directory, options.dryRun, &registry);

    // The archive and every window over it are closed once the pass ends,
    // before the commit: Windows replaces no file that is held open.
    {
        const std::string archivePath = trackArchive(gameDirectory, trackName);
        // The archive as the disk spells it, which the new one replaces.
        const std::string archiveFile = replacedFile(resolvePath(archivePath));
        if (FileOperations::current().entryKind(archiveFile) == FileKind::Regular)
            transaction.noteRead(archiveFile);
        const Handle<DatFile> archive = openArchive(archivePath);
        const std::string archiveName = FilePath(archivePath).fileName();

        const FolderNames names(directory);
        Targets targets{{}, {}, {}, {}, transaction, names};
        // The palette as it is on the disk now, whatever a factory read before.
        const Source sunny = sourceOf(directory, names, *archive, std::string(kTrackPaletteName) + ".pcx");
        if (!sunny.loosePath.empty())
            transaction.noteRead(sunny.loosePath);
        PcxFile sunnyFile(sunny.loosePath.empty() ? sunny.member : SubFile::openForReading(sunny.loosePath));
        if (conforms(*sunnyFile.paletteHandle(), reference))
            return ConvertResult::AlreadyConforms;
        const RemapPlan plan(*sunnyFile.paletteHandle(), reference);

        // Everything to rewrite, and every palette read, before the first byte is written.
        bool sunnyReached = false;
        for (std::uint32_t i = 0; i < archive->memberCount(); ++i) {
            const Handle<SubFile> member = archive->member(i);
            const Kind kind = convertedKindOf(member->extension());
            if (kind == Kind::Picture) {
                targets.addPicture(directory, *archive, member->baseName());
                sunnyReached = sunnyReached || member->baseName() == kTrackPaletteName;
            } else if (kind != Kind::None) {
                targets.members.push_back({kind, member});
            }
        }
        // Loose files override the members of the same name in the game, so
        // they are converted too.
        std::uint32_t looseSteps = 0;
        for (const FolderNames::Entry& entry : names.entries) {
            if (entry.isDirectory || TrackTransaction::isNewFile(entry.name))
                continue;
            const std::size_t dot = entry.name.rfind('.');
            const Kind kind = dot == std::string::npos ? Kind::None : convertedKindOf(entry.name.substr(dot + 1));
            if (kind == Kind::None)
                continue;
            if (kind == Kind::Picture) {
                const std::string baseName = entry.name.substr(0, dot);
                if (!targets.addPicture(directory, *archive, baseName))
                    continue;
                sunnyReached = sunnyReached || baseName == kTrackPaletteName;
            } else {
                transaction.noteRead(joinPath(directory, entry.name));
                targets.loose.push_back({kind, joinPath(directory, entry.name)});
            }
            ++looseSteps;
        }
        // The file the track palette came from always takes the new palette,
        // whatever the letter case of its name.
        const bool sunnyStep = !sunnyReached;
        targets.addPicture(directory, *archive, kTrackPaletteName);
        // In the order of their names, whatever order the folder lists them in.
        std::stable_sort(targets.loose.begin(), targets.loose.end(),
            [](const LooseTarget& a, const LooseTarget& b) { return a.path < b.path; });

        const std::uint64_t archiveSize = archive->fileSize();
        const std::vector<MemberTarget> members = orderedMembers(*archive, targets.members, archiveSize);

        // A file that cannot be replaced stops the conversion here, with nothing written.
        std::vector<std::string> replaced;
        std::uint64_t needed = members.empty() ? 0 : archiveSize;
        if (!members.empty())
            replaced.push_back(archiveFile);
        for (const LooseTarget& loose : targets.loose) {
            replaced.push_back(replacedFile(loose.path));
            needed += SubFile::openForReading(loose.path)->size();
        }
        const std::vector<std::string> ours = options.keepOriginals ? TrackBackup::backupsIn(directory) : std::vector<std::string>();
        for (const std::string& path : replaced) {
            TrackTransaction::checkRegular(path, false);
            checkReplaceable(path);
            // A NAME.orig that the note does not name is a stranger's: neither kept nor overwritten.
            const std::string backup = TrackBackup::backupPath(FilePath(path).fileName());
            if (options.keepOriginals && std::find(ours.begin(), ours.end(), backup) == ours.end()
                && FileOperations::current().entryKind(joinPath(directory, backup)) != FileKind::Missing)
                throw XGeneral(backup + " exists and was not written by Corvane");
        }
        asWriteOf(members.empty() ? FilePath(targets.loose.front().path).fileName() : archiveName,
            [&] { FileOperations::current().checkSpace(directory, needed); });

        const std::uint32_t count = archive->memberCount() + looseSteps + (sunnyStep ? 1 : 0);
        std::uint32_t step = 0;
        const auto done = [&]() {
            if (options.progress)
                options.progress(step, count);
            ++step;
        };
        // One file a rename alone puts in place needs no digest: no record names it.
        const bool digests = options.keepOriginals || (members.empty() ? 0 : 1) + targets.loose.size() > 1;
        if (!members.empty()) {
            NewFile& output = transaction.newFile(archiveFile, digests);
            convertArchive(*archive, archiveName, archiveSize, members, plan, &output, options.keepOriginals,
                [&]() { done(); });
            output.finish();
        } else {
            for (std::uint32_t i = 0; i < archive->memberCount(); ++i)
                done();
        }
        for (const LooseTarget& loose : targets.loose) {
            NewFile& output = transaction.newFile(replacedFile(loose.path), digests);
            convertLoose(loose, plan, &output, options.keepOriginals);
            output.finish();
            if (step < count)
                done();
        }
        while (step < count)
            done();
        if (options.dryRun)
            return ConvertResult::Converted;
    }

    if (options.keepOriginals) {
        // The note of what was written, one more new file of the commit: the
        // older backups stay, and what changed since their conversion is
        // undone by a restore too.
        const TrackBackup::Note older = TrackBackup::readNote(directory);
        const std::vector<std::string> backups = TrackBackup::backupsIn(directory);
        TrackBackup::Note note;
        note.laterChanges = TrackBackup::changedSinceConversion(directory);
        const auto backupOf = [&](const std::string& name) -> std::optional<TrackBackup::Written> {
            if (std::find(backups.begin(), backups.end(), TrackBackup::backupPath(name)) == backups.end())
                return std::nullopt;
            const TrackBackup::File& file = older.files.at(name);
            if (file.backup)
                return file.backup;
            return TrackBackup::writtenIn(joinPath(directory, TrackBackup::backupPath(name)));
        };
        for (const std::string& backup : backups) {
            const std::string name = TrackBackup::originalName(backup);
            const std::optional<TrackBackup::Written> content = backupOf(name);
            const std::optional<TrackBackup::Written> written = older.version == 1
                ? TrackBackup::writtenIn(joinPath(directory, name))
                : std::optional<TrackBackup::Written>(older.files.at(name).written);
            if (content && written)
                note.files[name] = TrackBackup::File{*written, content};
        }
        for (const auto& output : transaction.newFiles()) {
            const CommitRecord::Entry entry = output->entry();
            std::optional<TrackBackup::Written> content = backupOf(entry.name);
            if (!content)
                content = TrackBackup::Written{entry.originalSize, entry.originalDigest};
            note.files[entry.name] = TrackBackup::File{{entry.newSize, entry.newDigest}, content};
        }
        const std::string text = TrackBackup::noteText(note);
        NewFile& output = transaction.newFile(joinPath(directory, TrackTransaction::kNoteName));
        output.write(text.data(), text.size(), TrackTransaction::kNoteName);
        output.finish();
        transaction.commit(CommitRecord::Kind::ConvertKeepingOriginals);
    } else {
        transaction.commit(CommitRecord::Kind::Convert);
    }
    return ConvertResult::Converted;
}
