// The input is an N2 3DO file, read over the factory of a generated track
// directory whose archive holds the palette, a texture, a sprite and another
// object: the first input byte chooses whether it is the track's main object
// file (named after the directory, so the track structure is fixed up) or
// another object; the rest is the file. Once read, the whole graph is walked
// and every node asked what it holds, opening the files it names.

#include "archive/N2FileFactory.h"
#include "foundation/DirectoryPath.h"
#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzScratch.h"
#include "images/MipFile.h"
#include "images/SrbFile.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/ThreeDObjectClassTexture.h"
#include "objects3d/ThreeDObjectExtObject.h"
#include "objects3d/ThreeDObjectLine.h"
#include "objects3d/ThreeDObjectPolygon.h"
#include "objects3d/ThreeDObjectScaledBitmap.h"
#include "objects3d/ThreeDObjectTexture.h"
#include "objects3d/ThreeDObjectVisitor.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TdoBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kTrack = "fuzztrack";

/// Ends a walk that has visited enough nodes (a graph may share nodes along
/// many paths; the reader's own pass has already been through it).
struct WalkLongEnough {};

/// Asks every node it meets everything; each answer may be refused with our
/// own errors, which end only that question.
class Inspector : public ThreeDObjectVisitor {
public:
    double sum = 0;

    void visitPolygon(ThreeDObjectPolygon& polygon) override
    {
        count();
        ask([&] { sum += polygon.colour().red + polygon.hasDisplayClass(); });
        ask([&] { sum += polygon.displayClass(); });
        for (std::uint32_t i = 0; i < polygon.vertexCount() && i < kMaxVertices; ++i) {
            ask([&] { sum += polygon.vertex(i).x + polygon.vertexIndex(i); });
            if (polygon.hasVertexColours())
                ask([&] { sum += polygon.vertexColour(i).green; });
            if (polygon.hasVertexNormals())
                ask([&] { sum += polygon.vertexNormal(i).y; });
            if (polygon.hasTextureVertices())
                ask([&] { sum += polygon.textureVertex(i).u; });
        }
    }
    void visitLine(ThreeDObjectLine& line) override
    {
        count();
        ask([&] { sum += line.colour().blue; });
        for (std::int32_t i = 0; i < line.segmentCount() && i < std::int32_t(kMaxVertices); ++i)
            ask([&] {
                sum += line.segmentStart(i).z + line.segmentEnd(i).x + line.segmentStartIndex(i)
                    + line.segmentEndIndex(i);
            });
    }
    void visitExtObject(ThreeDObjectExtObject& object) override
    {
        count();
        ask([&] { sum += object.name().size(); });
        ask([&] { sum += object.open()->root()->key(); });
    }
    void visitScaledBitmap(ThreeDObjectScaledBitmap& bitmap) override
    {
        count();
        ask([&] { sum += bitmap.position().x + bitmap.positionIndex() + bitmap.scale(); });
        ask([&] { sum += bitmap.name().size(); });
        ask([&] { sum += bitmap.open()->levelCount(); });
    }
    bool beginTexture(ThreeDObjectTexture& texture) override
    {
        count();
        ask([&] { sum += texture.name().size(); });
        ask([&] { sum += texture.open()->levelCount(); });
        return true;
    }
    bool beginClassTexture(ThreeDObjectClassTexture& texture) override
    {
        count();
        ask([&] { sum += texture.name().size() + texture.displayClass(); });
        ask([&] { sum += texture.open()->levelCount(); });
        return true;
    }
    bool beginObjectList(ThreeDObjectObjectList&) override
    {
        count();
        return true;
    }

private:
    static constexpr std::uint32_t kMaxVertices = 64;
    static constexpr std::uint32_t kMaxVisits = 20000;

    template <class Question>
    void ask(Question question)
    {
        acceptOwnErrors(question);
    }
    void count()
    {
        if (++mVisits > kMaxVisits)
            throw WalkLongEnough();
    }

    std::uint32_t mVisits = 0;
};

/// The track directory with its archive, and its factory, made once.
N2FileFactory& trackFactory()
{
    static N2FileFactory* factory = [] {
        const FuzzScratch& scratch = FuzzScratch::instance();
        const std::string directory = scratch.makeDirectory(std::string("game/tracks/") + kTrack);
        N2SrbBytes tree;
        tree.lastUsedColumn = 3;
        tree.lastUsedRow = 3;
        tree.mip = N2MipBytes::chain(3, 2, 2, 2, 3);
        DatBuilder archive;
        archive.add("SUNNY.PCX", pcxBytes(samplePalette(1)))
            .add("WALL.MIP", N2MipBytes::chain(2, 6, 5, 2, 2).bytes())
            .add("TREE.SRB", tree.bytes())
            .add("CAR.3DO", tdobytes::file({{"PRIM", tdobytes::primitives(0xFFFFFFFF, {}), {}}}));
        archive.writeTo(directory + "/" + kTrack + ".dat");
        return new N2FileFactory(DirectoryPath(directory));
    }();
    return *factory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    N2FileFactory& factory = trackFactory();
    const std::string name = data[0] % 2 == 0 ? kTrack : "object";
    // Outside the track directory, so the factory never serves the input itself.
    const std::string path = FuzzScratch::instance().write(name + ".3do", data + 1, size - 1);
    acceptOwnErrors([&] {
        N2TdoFile file(Handle<SubFile>(new SubFile(path, false)), &factory);
        Inspector inspector;
        try {
            file.root()->accept(inspector);
        } catch (const WalkLongEnough&) {
        }
    });
    return 0;
}
