// The input is an N2 3DO file, read twice: once under a name of its own and
// once as its track's main object file, so that the track structure is
// rebuilt too. Textures are served as 4 x 4 images, or 1 x 1 for names that
// begin with "a". A file that reads is walked and every node reached is
// asked its references and written to a scratch file.

#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/SunnyFactory.h"
#include "images/N2MipFile.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/ThreeDObjectLine.h"
#include "objects3d/ThreeDObjectObjectList.h"
#include "objects3d/ThreeDObjectPolygon.h"
#include "objects3d/ThreeDObjectVisitor.h"
#include "tests/fixtures/N2MipBytes.h"

#include <string>

namespace {

class TextureFactory : public SunnyFactory {
public:
    TextureFactory()
    {
        const FuzzScratch& scratch = FuzzScratch::instance();
        mLarge.reset(new N2MipFile(Handle<SubFile>(new SubFile(scratch.write("large.mip", N2MipBytes::chain(2, 2, 2, 1, 2).bytes()), false)), this));
        mSmall.reset(new N2MipFile(Handle<SubFile>(new SubFile(scratch.write("small.mip", N2MipBytes::chain(2, 0, 0, 1, 2).bytes()), false)), this));
    }

    Handle<MipFile> openMip(const std::string& name, const std::string&) override
    {
        return !name.empty() && name[0] == 'a' ? mSmall : mLarge;
    }

private:
    Handle<MipFile> mLarge;
    Handle<MipFile> mSmall;
};

/// Asks the drawing nodes for what they refer to and writes every node it
/// meets; a reference that resolves to nothing raises XAssumption.
class Prober : public ThreeDObjectVisitor {
public:
    explicit Prober(const Handle<SubFile>& out) : mOut(out) {}

    void visitPolygon(ThreeDObjectPolygon& polygon) override
    {
        probe(polygon);
        acceptOwnErrors([&] {
            for (std::uint32_t i = 0; i < polygon.vertexCount(); ++i) {
                polygon.vertex(i);
                if (polygon.hasTextureVertices())
                    polygon.textureVertex(i);
                if (polygon.hasVertexColours())
                    polygon.vertexColour(i);
            }
            polygon.colour();
        });
    }

    void visitLine(ThreeDObjectLine& line) override
    {
        probe(line);
        acceptOwnErrors([&] {
            for (std::int32_t i = 0; i < line.segmentCount(); ++i) {
                line.segmentStart(std::uint32_t(i));
                line.segmentEnd(std::uint32_t(i));
            }
            line.colour();
        });
    }

    bool beginObjectList(ThreeDObjectObjectList& list) override
    {
        probe(list);
        return true;
    }

private:
    void probe(ThreeDObject& node)
    {
        acceptOwnErrors([&] {
            mOut->seek(0);
            node.write(mOut, node.key());
        });
    }

    Handle<SubFile> mOut;
};

void readAs(const std::string& baseName, const std::uint8_t* data, std::size_t size, TextureFactory& factory)
{
    const FuzzScratch& scratch = FuzzScratch::instance();
    const std::string path = scratch.write(baseName + ".3do", data, size);
    acceptOwnErrors([&] {
        N2TdoFile file(Handle<SubFile>(new SubFile(path, false)), &factory);
        Prober prober(Handle<SubFile>(new SubFile(scratch.pathOf("written.bin"), true)));
        file.root()->accept(prober);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TextureFactory factory;
    static const std::string mainName = factory.directory().name();
    readAs("object", data, size, factory);
    readAs(mainName, data, size, factory);
    return 0;
}
