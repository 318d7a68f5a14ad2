#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <vector>

/// Builds one 3DO record in memory: the type byte, the reserved zero word and
/// the body words; it reaches the stream in one write, so a record whose
/// children cannot all be resolved leaves the stream untouched.
class N2RecordWriter {
public:
    explicit N2RecordWriter(std::uint8_t type);

    N2RecordWriter& word(std::uint32_t value);
    N2RecordWriter& signedWord(std::int32_t value) { return word(std::uint32_t(value)); }
    /// A child reference: the location of the node stored under the child's key.
    N2RecordWriter& location(const Handle<ThreeDObject>& node) { return signedWord(node->location()); }

    std::uint32_t size() const { return std::uint32_t(mBytes.size()); }
    void write(const Handle<SubFile>& stream) const;

private:
    std::vector<unsigned char> mBytes;
};
