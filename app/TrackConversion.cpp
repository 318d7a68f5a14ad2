#include "app/TrackConversion.h"

#include "app/ObjectRemapper.h"
#include "app/RemapPlan.h"
#include "app/TextureRemapper.h"
#include "app/TrackPaths.h"
#include "archive/DatFile.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "foundation/XFileRead.h"
#include "images/PcxFile.h"
#include "platform/DirectoryEnumeration.h"

#include <exception>
#include <memory>
#include <set>
#include <vector>

namespace {

const char* const kNothingSelected = "No tracks are currently selected for conversion.";

/// SRB files carry their MIP structure after a header of this many bytes.
constexpr std::uint32_t kSpriteHeaderSize = 48;
/// Neighbouring texture members are remapped together up to this many bytes:
/// few calls into the system, and the block still in the processor's cache
/// when the remap walks it after the read.
constexpr std::uint64_t kRunBytes = std::uint64_t(256) << 10;

enum class Kind { None, Picture, Sprite, Texture, Object };

/// By extension, compared exactly: other spellings such as "Mip" are left alone.
Kind kindOf(const std::string& extension)
{
    if (extension == "pcx" || extension == "PCX")
        return Kind::Picture;
    if (extension == "srb" || extension == "SRB")
        return Kind::Sprite;
    if (extension == "mip" || extension == "MIP")
        return Kind::Texture;
    if (extension == "3do" || extension == "3DO")
        return Kind::Object;
    return Kind::None;
}

/// One file of the track to convert: an archive member, or a loose file
/// opened only while it is checked or written.
struct TrackFile {
    Kind kind = Kind::None;
    Handle<SubFile> member;
    std::string loosePath;
    /// The PCX file that receives the palette.
    Handle<PcxFile> picture;

    Handle<SubFile> open() const { return loosePath.empty() ? member : Handle<SubFile>(new SubFile(loosePath, false)); }
};

/// Where a walk of the file begins: SRB files carry their MIP structure after their header.
std::uint32_t walkStart(const TrackFile& file)
{
    return file.kind == Kind::Sprite ? kSpriteHeaderSize : 0;
}

/// An archive member that is remapped in memory with its neighbours.
bool inRun(const TrackFile& file)
{
    return (file.kind == Kind::Sprite || file.kind == Kind::Texture) && file.loosePath.empty() &&
           file.member->size() > walkStart(file);
}

/// The check of every file before the first write. A texture or sprite member
/// is rewritten whole, so the whole of it must be in the archive: its headers
/// alone could all be there when the archive ends inside its last pixels.
void checkFile(const TrackFile& file, std::uint64_t archiveSize)
{
    if (file.kind != Kind::Sprite && file.kind != Kind::Texture && file.kind != Kind::Object)
        return;
    const Handle<SubFile> window = file.open();
    window->seek(walkStart(file));
    if (file.kind == Kind::Object) {
        checkObject(window);
        return;
    }
    checkTexture(window);
    if (file.loosePath.empty() && std::uint64_t(window->start()) + window->size() > archiveSize)
        throw XFileRead(window->fileName());
}

void writeFile(const TrackFile& file, const RemapPlan& plan)
{
    switch (file.kind) {
    case Kind::Picture: {
        const Handle<Palette> palette = file.picture->paletteHandle();
        for (std::size_t i = 0; i < ReferencePalette::kEntryCount; ++i)
            palette->setColourAt(i, plan.convertedPalette().colourAt(i));
        file.picture->savePalette();
        break;
    }
    case Kind::Sprite:
    case Kind::Texture: {
        const Handle<SubFile> window = file.open();
        window->seek(walkStart(file));
        remapTexture(window, plan.remapTable());
        break;
    }
    case Kind::Object: {
        const Handle<SubFile> window = file.open();
        window->seek(0);
        remapObject(window, plan.remapTable());
        break;
    }
    case Kind::None:
        break;
    }
}

/// The end of the run of texture and sprite members that begins at first:
/// the members that follow it in the archive without a gap, as long as they
/// fit in kRunBytes with it (a larger member is a run of its own).
std::size_t runEnd(const std::vector<TrackFile>& files, std::size_t first)
{
    const std::uint64_t start = files[first].member->start();
    std::uint64_t end = start + files[first].member->size();
    std::size_t next = first + 1;
    for (; next < files.size() && inRun(files[next]); ++next) {
        const SubFile& member = *files[next].member;
        if (member.start() != end || end + member.size() - start > kRunBytes)
            break;
        end += member.size();
    }
    return next;
}

/// Reads the members of a run in one read, remaps each in memory and writes
/// the run back in one write: a track holds thousands of small textures, and
/// each read or write is a call into the system.
void remapRun(const DatFile& archive, const std::vector<TrackFile>& files, std::size_t first, std::size_t end,
    const RemapTable& table)
{
    const std::uint32_t start = files[first].member->start();
    const SubFile& last = *files[end - 1].member;
    const std::uint32_t size = last.start() + last.size() - start;
    const Handle<SubFile> run = archive.span(files[first].member->fileName(), start, size);
    // Not value-initialised: the read fills it.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    run->read(size, bytes.get());
    for (std::size_t i = first; i < end; ++i) {
        const SubFile& member = *files[i].member;
        const std::uint32_t skipped = walkStart(files[i]);
        const ByteWindow texture{bytes.get() + (member.start() - start) + skipped, member.size() - skipped, member.fileName()};
        remapTexture(texture, table);
    }
    run->seek(0);
    run->write(size, bytes.get());
}

/// The PCX file the factory serves for the name; each PCX file object takes
/// the palette once, however many names lead to it.
Handle<PcxFile> pictureFor(FileFactory& factory, const std::string& baseName, std::set<const PcxFile*>& pictures)
{
    const Handle<PcxFile> picture = factory.openPcx(baseName);
    if (!pictures.insert(picture.get()).second)
        return Handle<PcxFile>();
    return picture;
}

} // namespace

void convertTrack(const std::string& gameDirectory, const std::string& trackName, const ReferencePalette& reference,
    const ConvertOptions& options)
{
    const std::string directory = trackDirectory(gameDirectory, trackName);
    FileFactoryRegistry& registry = options.registry != nullptr ? *options.registry : FileFactoryRegistry::instance();
    const Handle<FileFactory> factory = registry.factoryForDirectory(DirectoryPath(directory));
    const Handle<PcxFile> sunny = factory->openPcx(kTrackPaletteName);
    const RemapPlan plan(*sunny->paletteHandle(), reference);

    // The factory's archive, open for the whole conversion: the palettes
    // written through the factory's PCX files and the members remapped here
    // reach the file through one stream, which knows the file as it left it.
    const DatFile& archive = *factory->datFile();
    const FileStream::Hold open = archive.hold();

    // Gather every file first; nothing is written until all are checked.
    std::vector<TrackFile> files;
    std::set<const PcxFile*> pictures;
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        TrackFile file;
        file.member = archive.member(i);
        file.kind = kindOf(file.member->extension());
        if (file.kind == Kind::Picture) {
            file.picture = pictureFor(*factory, file.member->baseName(), pictures);
            if (file.picture.isEmpty())
                file.kind = Kind::None;
        }
        files.push_back(file);
    }
    // Loose files override the members of the same name in the game, so they
    // are converted too.
    DirectoryEnumeration loose(joinPath(directory, "*"));
    DirectoryEnumeration::Entry entry;
    while (loose.next(entry)) {
        if (entry.isDirectory)
            continue;
        TrackFile file;
        const std::size_t dot = entry.name.rfind('.');
        file.kind = dot == std::string::npos ? Kind::None : kindOf(entry.name.substr(dot + 1));
        if (file.kind == Kind::None)
            continue;
        if (file.kind == Kind::Picture) {
            file.picture = pictureFor(*factory, entry.name.substr(0, dot), pictures);
            if (file.picture.isEmpty())
                continue;
        } else {
            file.loosePath = joinPath(directory, entry.name);
        }
        files.push_back(file);
    }
    loose.close();
    // The file the track palette came from always takes the new palette, so
    // the palette cached under "sunny" and the file agree, whatever the
    // letter case of its name.
    if (pictures.insert(sunny.get()).second) {
        TrackFile file;
        file.kind = Kind::Picture;
        file.picture = sunny;
        files.push_back(file);
    }

    const std::uint64_t archiveSize = archive.fileSize();
    for (const TrackFile& file : files)
        checkFile(file, archiveSize);
    // An archive that cannot be written is refused before any file is.
    if (!options.dryRun)
        archive.openForWriting();

    const std::uint32_t count = std::uint32_t(files.size());
    for (std::uint32_t i = 0; i < count;) {
        std::uint32_t end = i + 1;
        if (!options.dryRun) {
            if (inRun(files[i])) {
                end = std::uint32_t(runEnd(files, i));
                remapRun(archive, files, i, end, plan.remapTable());
            } else {
                writeFile(files[i], plan);
            }
        }
        for (; i < end; ++i)
            if (options.progress)
                options.progress(i, count);
    }
}

void convertSelected(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell)
{
    const int selected = unconverted.selCount();
    if (selected <= 0) {
        shell.messageBox(kNothingSelected);
        return;
    }
    shell.beginWaitCursor();
    try {
        for (int n = 0; n < selected; ++n) {
            const std::vector<int> first = unconverted.selItems(1);
            if (first.empty())
                break;
            const std::string track = unconverted.text(first[0]);
            convertTrack(gameDirectory, track, reference);
            ok.addString(track);
            unconverted.deleteString(first[0]);
        }
    } catch (const std::exception& e) {
        shell.endWaitCursor();
        shell.messageBox(e.what());
        return;
    }
    shell.endWaitCursor();
}
