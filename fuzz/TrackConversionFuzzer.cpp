// The whole conversion of a generated track one of whose files is the input:
// the first input byte chooses which (a picture, texture, sprite or object
// member, the "sunny" palette itself, a member of no kind, or a loose
// picture, texture, sprite or object file beside the archive) and the game;
// the rest is the file. Afterwards the track must be either converted, every
// file exactly as converting it alone gives and its palette conforming, or,
// when the conversion raised one of our errors, byte for byte as before.

#include "app/remap/ObjectRemapper.h"
#include "app/remap/ReferencePalette.h"
#include "app/remap/RemapPlan.h"
#include "app/remap/TextureRemapper.h"
#include "app/transaction/TrackConversion.h"
#include "archive/DatFile.h"
#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileFactory.h"
#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/EveryRecordObject.h"
#include "images/PcxFile.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kTrack = "fuzzed";
constexpr std::uint32_t kSpriteHeaderSize = 48;

/// Where the input goes, by the first byte modulo the count.
/// Names in lower case are loose files in the track directory.
const char* const kInputNames[] = {"FUZZ.PCX", "FUZZ.MIP", "FUZZ.SRB", "FUZZ.3DO", "SUNNY.PCX", "FUZZ.Mip", "fuzz.pcx",
    "fuzz.mip", "fuzz.srb", "fuzz.3do"};
constexpr std::size_t kInputNameCount = sizeof(kInputNames) / sizeof(kInputNames[0]);

const Palette& fixedSunnyPalette()
{
    static const Palette kPalette = samplePalette(1);
    return kPalette;
}

const Bytes& fixedSunny()
{
    static const Bytes kBytes = pcxBytes(fixedSunnyPalette());
    return kBytes;
}

/// Most inputs leave the palette alone: its plan is made once per game.
const RemapPlan& fixedPlan(const ReferencePalette& reference)
{
    static const RemapPlan kRacing3(fixedSunnyPalette(), ReferencePalette::nascarRacing3());
    static const RemapPlan kLegends(fixedSunnyPalette(), ReferencePalette::nascarLegends());
    return &reference == &ReferencePalette::nascarRacing3() ? kRacing3 : kLegends;
}

struct Member {
    std::string name;
    Bytes bytes;
};

/// The member's bytes as converting them on their own gives, or nothing
/// when that raises one of our errors. The kinds go by extension, exactly.
std::optional<Bytes> converted(const Member& member, const RemapPlan& plan)
{
    std::string extension = member.name.substr(member.name.rfind('.') + 1);
    // Both spellings the conversion knows, and no others.
    if (extension == "pcx" || extension == "mip" || extension == "srb" || extension == "3do")
        for (char& c : extension)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    Bytes bytes = member.bytes;
    if (extension == "PCX") {
        if (bytes.size() < 768)
            return std::nullopt;
        const Bytes palette = paletteBytes(plan.convertedPalette());
        std::copy(palette.begin(), palette.end(), bytes.end() - 768);
        return bytes;
    }
    if (extension != "MIP" && extension != "SRB" && extension != "3DO")
        return bytes;
    // In memory, as the conversion converts it.
    const std::size_t start = extension == "SRB" ? kSpriteHeaderSize : 0;
    if (bytes.size() < start)
        return std::nullopt;
    const ByteWindow window{bytes.data() + start, std::uint32_t(bytes.size() - start), "expected." + extension};
    const bool remapped = acceptOwnErrors([&] {
        if (extension == "3DO")
            remapObject(window, plan.remapTable());
        else
            remapTexture(window, plan.remapTable());
    });
    if (!remapped)
        return std::nullopt;
    return bytes;
}

/// The whole archive as converting the track gives, or nothing when the
/// conversion must fail.
std::optional<Bytes> convertedArchive(const std::vector<Member>& members, const ReferencePalette& reference)
{
    std::optional<RemapPlan> plan;
    if (members[0].bytes == fixedSunny()) {
        plan.emplace(fixedPlan(reference));
    } else {
        const std::string sunnyPath = FuzzScratch::instance().write("expected-sunny.pcx", members[0].bytes);
        if (!acceptOwnErrors([&] {
                PcxFile sunny(Handle<SubFile>(new SubFile(sunnyPath, false)));
                plan.emplace(*sunny.paletteHandle(), reference);
            }))
            return std::nullopt;
    }
    DatBuilder archive;
    for (const Member& member : members) {
        const std::optional<Bytes> bytes = converted(member, *plan);
        if (!bytes)
            return std::nullopt;
        archive.add(member.name, *bytes);
    }
    return archive.bytes();
}

Bytes archiveOf(const std::vector<Member>& members)
{
    DatBuilder archive;
    for (const Member& member : members)
        archive.add(member.name, member.bytes);
    return archive.bytes();
}

bool paletteConforms(const std::string& archivePath, const ReferencePalette& reference)
{
    const DatFile archive(archivePath, false);
    PcxFile sunny(archive.findMember("SUNNY.PCX"));
    return conforms(*sunny.paletteHandle(), reference);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static N2FileFactory prototype;
    static const Bytes kWall = everyRecordObject();
    static const Bytes kSky = N2MipBytes::chain(3, 3, 3, 3, 3).bytes();
    if (size == 0)
        return 0;

    const std::string inputName = kInputNames[data[0] % kInputNameCount];
    const ReferencePalette& reference
        = (data[0] / kInputNameCount) % 2 == 0 ? ReferencePalette::nascarRacing3() : ReferencePalette::nascarLegends();
    const Bytes input(data + 1, data + size);
    const bool loose = std::islower(static_cast<unsigned char>(inputName[0])) != 0;
    std::vector<Member> members = {{"SUNNY.PCX", fixedSunny()}, {"WALL.3DO", kWall}, {"SKY.MIP", kSky}};
    if (inputName == "SUNNY.PCX")
        members[0].bytes = input;
    else if (!loose)
        members.push_back({inputName, input});

    const FuzzScratch& scratch = FuzzScratch::instance();
    const std::string game = scratch.makeDirectory("game");
    scratch.makeDirectory(std::string("game/tracks/") + kTrack);
    const Bytes before = archiveOf(members);
    const std::string trackPath = std::string("game/tracks/") + kTrack + "/";
    const std::string archivePath = scratch.write(trackPath + kTrack + ".dat", before);
    // Removed again below: a loose file stays only for its own input.
    const std::string loosePath = loose ? scratch.write(trackPath + inputName, input) : std::string();

    // A registry of this input's own: the process's would keep serving the
    // factory, archive and palette of the first input.
    FileFactoryRegistry registry;
    registry.registerPrototype(&prototype);
    ConvertOptions options;
    options.registry = &registry;
    const bool done = acceptOwnErrors([&] { convertTrack(game, kTrack, reference, options); });

    const Bytes after = FuzzScratch::read(archivePath);
    std::optional<Bytes> expected = convertedArchive(members, reference);
    std::optional<Bytes> expectedLoose;
    Bytes looseAfter;
    if (loose) {
        looseAfter = FuzzScratch::read(loosePath);
        std::remove(loosePath.c_str());
        if (expected) {
            // The palette is the archive's, which the input leaves alone.
            expectedLoose = converted({inputName, input}, fixedPlan(reference));
            if (!expectedLoose)
                expected.reset();
        }
    }
    if (!done) {
        FUZZ_CHECK(!expected);
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(!loose || looseAfter == input);
        return 0;
    }
    FUZZ_CHECK(expected);
    FUZZ_CHECK(after == *expected);
    FUZZ_CHECK(!loose || looseAfter == *expectedLoose);
    FUZZ_CHECK(paletteConforms(archivePath, reference));
    return 0;
}
