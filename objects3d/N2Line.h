#pragma once

#include "objects3d/ThreeDObjectLine.h"

#include <cstdint>
#include <vector>

class CharBuffer;
class N2TdoFile;

/// Record type 21: attribute, colour index, n, then n vertex indices.
class N2Line : public ThreeDObjectLine {
public:
    N2Line(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "21"; }
    std::int32_t attributeCount() const override { return 1; }
    std::int32_t attribute(std::int32_t) const override { return std::int32_t(mAttribute); }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::int32_t segmentCount() const override { return std::int32_t(mVertexIndices.size()) - 1; }
    Vertex segmentStart(std::uint32_t segment) const override;
    std::uint32_t segmentStartIndex(std::uint32_t segment) const override { return mVertexIndices[segment]; }
    Vertex segmentEnd(std::uint32_t segment) const override;
    std::uint32_t segmentEndIndex(std::uint32_t segment) const override { return mVertexIndices[segment + 1]; }
    Colour colour() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mAttribute;
    std::uint32_t mColourIndex;
    std::vector<std::uint32_t> mVertexIndices;
};
