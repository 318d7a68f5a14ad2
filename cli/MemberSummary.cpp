/*
 * Describes one track file as a Json object. The entry point opens the file through the
 * FileFactory by the member's kind, checks the object's class where the factory's return type is
 * too general, and passes it to the function for that kind. Those functions copy sizes, formats,
 * palettes and positions, but no pixels of a texture.
 */
#include "cli/MemberSummary.h"

#include "archive/FileFactory.h"
#include "foundation/XGeneral.h"
#include "images/GPLMipFile.h"
#include "images/N2MipFile.h"
#include "images/N2SrbFile.h"
#include "images/PcxFile.h"
#include "objects3d/N2TdoFile.h"
#include "tracks/CamFile.h"
#include "tracks/TrkFile.h"

#include <map>

namespace {

/// The extension the factory's openMip takes for the game's own textures.
constexpr const char* kN2Extension = "";
constexpr const char* kGplExtension = "m16";

// Shared by ofN2Mip and ofN2Srb, whose files both hold an N2MipSection. The size comes from the
// level's bitmap and the format from its section, so both are looked up under the same index.
Json n2Levels(const N2MipSection& section)
{
    Json levels = Json::array();
    for (std::uint32_t i = 0; i < section.levelCount(); ++i) {
        const Bitmap& bitmap = *section.level(i);
        levels.push_back({{"width", bitmap.width()}, {"height", bitmap.height()}, {"format", section.levelSection(i)->format()}});
    }
    return levels;
}

// Four numbers in the order red, green, blue, alpha. ofPcx writes its palette entries with three
// and leaves alpha out.
Json colourOf(const Colour& colour)
{
    return Json::array({colour.red, colour.green, colour.blue, colour.alpha});
}

/// A file object of another class than the member's type promises.
[[noreturn]] void unexpected(const MemberName& member)
{
    throw XGeneral("The factory opened " + member.text() + " as a file of another type");
}

// Narrows an opened file to the class its summary function needs, or throws through unexpected.
// The reference does not keep the object alive by itself: in the calls below, a handle returned by
// the factory lasts until the end of the full expression, when the summary is already built. Do
// not store the reference beyond the life of the handle.
template <class Wanted, class Given>
Wanted& as(const Handle<Given>& file, const MemberName& member)
{
    Wanted* wanted = dynamic_cast<Wanted*>(file.get());
    if (wanted == nullptr)
        unexpected(member);
    return *wanted;
}

} // namespace

Json MemberSummary::of(FileFactory& factory, const MemberName& member)
{
    switch (member.kind()) {
    case MemberName::Kind::Pcx:
        // Pcx, trk and cam files go on without a cast, because what the factory returns already
        // fits the function's parameter.
        return ofPcx(*factory.openPcx(member.baseName()));
    case MemberName::Kind::Mip:
        return ofN2Mip(as<N2MipFile>(factory.openMip(member.baseName(), kN2Extension), member));
    case MemberName::Kind::GplMip:
        return ofGplMip(as<GPLMipFile>(factory.openMip(member.baseName(), kGplExtension), member));
    case MemberName::Kind::Srb:
        return ofN2Srb(as<N2SrbFile>(factory.openSrb(member.baseName()), member));
    case MemberName::Kind::Tdo:
        return ofN2Tdo(as<N2TdoFile>(factory.openTdo(member.baseName()), member));
    case MemberName::Kind::Trk:
        return ofTrk(*factory.openTrk(member.baseName()));
    case MemberName::Kind::Cam:
        return ofCam(*factory.openCam(member.baseName()));
    }
    // Each named kind returns above, so this is reached only with a value outside the enum.
    // unexpected never returns, which is why no return statement follows.
    unexpected(member);
}

Json MemberSummary::ofPcx(PcxFile& file)
{
    const Palette& palette = *file.palette();
    Json entries = Json::array();
    // The position in the array is the palette index, so the entries keep their order and none is
    // left out.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Colour colour = palette.colourAt(i);
        entries.push_back(Json::array({colour.red, colour.green, colour.blue}));
    }
    return {{"kind", "pcx"}, {"palette", entries}};
}

Json MemberSummary::ofN2Mip(N2MipFile& file)
{
    const N2MipSection& section = *file.section();
    // The average colour is written as the index the section gives, while ofGplMip writes four
    // colour components.
    return {{"kind", "mip"},
            {"mipFormat", section.format()},
            {"averageColourIndex", section.averageColourIndex()},
            {"transparency", file.transparency()},
            {"levels", n2Levels(section)}};
}

Json MemberSummary::ofGplMip(GPLMipFile& file)
{
    const GPLMipSection& section = *file.section();
    Json levels = Json::array();
    for (std::uint32_t i = 0; i < section.levelCount(); ++i) {
        // One level section gives both the bitmap and the format here, unlike in n2Levels, where
        // they come from two lookups.
        const GPLBitmapSection& level = *section.level(i);
        levels.push_back({{"width", level.bitmap()->width()}, {"height", level.bitmap()->height()}, {"format", level.format()}});
    }
    return {{"kind", "gpl-mip"},
            {"mipFormat", section.format()},
            {"repeatsU", section.repeatsU()},
            {"repeatsV", section.repeatsV()},
            {"averageColour", colourOf(section.averageColour())},
            {"hasColourMap", section.hasColourMap()},
            {"levelsHavePalettes", section.levelsHavePalettes()},
            {"levels", levels}};
}

Json MemberSummary::ofN2Srb(N2SrbFile& file)
{
    // These members are set outside the try below, so they stay in the summary when the corners
    // cannot be computed.
    Json summary = {{"kind", "srb"},
                    {"worldWidth", file.worldWidth()},
                    {"worldHeight", file.worldHeight()},
                    {"anchorColumn", file.anchorColumn()},
                    {"anchorRow", file.anchorRow()},
                    {"lastUsedColumn", file.lastUsedColumn()},
                    {"lastUsedRow", file.lastUsedRow()}};
    // A sprite whose header leaves its corners undefined still reads; the
    // summary says why there are none instead of failing.
    try {
        Json corners = Json::array();
        for (std::int32_t corner = 0; corner < 4; ++corner) {
            const Vertex position = file.cornerVertex(corner);
            const TextureVertex texture = file.cornerTextureVertex(corner);
            corners.push_back({{"x", position.x}, {"y", position.y}, {"z", position.z}, {"u", texture.u}, {"v", texture.v}});
        }
        // Assigned only after all four corners were read: if corner 2 throws, the two already
        // collected are dropped and no partial array appears.
        summary["corners"] = corners;
    } catch (const std::exception& e) {
        // The key is present in both cases, as an array or as null, and cornersError is added only
        // beside the null.
        summary["corners"] = nullptr;
        summary["cornersError"] = e.what();
    }
    // The texture part is read after the try block, so an error in it reaches the caller instead
    // of being taken for missing corners.
    summary["mipFormat"] = file.section()->format();
    summary["levels"] = n2Levels(*file.section());
    return summary;
}

Json MemberSummary::ofN2Tdo(const N2TdoFile& file)
{
    // Sorted by class name, so the same file always gives the same text.
    std::map<std::string, std::uint32_t> counts;
    // A class seen for the first time starts at 0 and is raised to 1. Three nodes of one class and
    // one of another thus give two entries, 3 and 1; the table's own keys are not used.
    for (const auto& [key, node] : file.objects())
        ++counts[node->className()];
    Json nodes = Json::object();
    for (const auto& [name, count] : counts)
        nodes[name] = count;
    return {{"kind", "3do"}, {"mainFile", file.mainFile()}, {"vertexCount", file.vertexCount()}, {"nodes", nodes}};
}

Json MemberSummary::ofTrk(const TrkFile& file)
{
    Json sections = Json::array();
    // Each section is asked for its own number of attributes, so the inner arrays may differ in
    // length; a section without any gets an empty one.
    for (std::int32_t s = 0; s < file.sectionCount(); ++s) {
        Json attributes = Json::array();
        for (std::int32_t k = 0; k < file.sectionAttributeCount(s); ++k)
            attributes.push_back(file.sectionAttribute(s, k));
        sections.push_back({{"curve", file.isCurve(s)},
                            {"start", file.sectionStart(s)},
                            {"length", file.sectionLength(s)},
                            {"heading", file.sectionHeading(s)},
                            {"attributes", attributes},
                            {"objectCount", file.objectCount(s)},
                            {"surfaceCount", file.surfaceCount(s)}});
    }
    // The summary carries a single line count, the one for index 0, while objects and surfaces are
    // counted for each section.
    return {{"kind", "trk"},
            {"totalLength", file.totalLength()},
            {"lineCount", file.lineCount(0)},
            {"sectionCount", file.sectionCount()},
            {"sections", sections}};
}

Json MemberSummary::ofCam(const CamFile& file)
{
    // Started as an explicit array, so a file without cameras gives an empty list.
    Json cameras = Json::array();
    for (std::int32_t i = 0; i < file.cameraCount(); ++i) {
        const Camera& camera = *file.camera(i);
        Json measures = Json::array();
        // The number of measures is asked of each camera, so the lists may differ in length from
        // one camera to the next.
        for (std::int32_t k = 0; k < camera.measureCount(); ++k)
            measures.push_back(camera.measure(k));
        cameras.push_back({{"kind", camera.kind()},
                           {"x", camera.x()},
                           {"y", camera.y()},
                           {"z", camera.z()},
                           {"angle1", camera.angle1()},
                           {"angle2", camera.angle2()},
                           {"angle3", camera.angle3()},
                           {"scale", camera.scale()},
                           {"flagSet", camera.flagSet()},
                           {"measures", measures}});
    }
    return {{"kind", "cam"}, {"cameras", cameras}};
}
