#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "foundation/Vertex.h"
#include "objects3d/TdoFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CharBuffer;
class FileFactory;

/// An N2 3DO file: the vertex table (PREP), the string table (STRN) and one
/// node per record (PRIM), stored by key, with the track palette. The
/// constructor reads the whole file and runs the fix-up pass over the graph;
/// the nodes resolve their references through the lookups afterwards.
class N2TdoFile : public TdoFile {
public:
    class FixupVisitor;

    /// Key of the node that stands for no node, and of the root.
    static constexpr std::int32_t kNullKey = -1;
    static constexpr std::int32_t kRootKey = -2;

    /// Reads the file; the factory gives the palette "sunny" now and the
    /// files the nodes name later. It must outlive this object.
    N2TdoFile(const Handle<SubFile>& file, FileFactory* factory);
    ~N2TdoFile() override;

    Handle<ThreeDObject> root() const override;
    Handle<ThreeDObject> object(std::int32_t key) const override;

    Vertex vertex(std::uint32_t index) const;
    /// The bytes from offset up to the next zero byte or the end of the table;
    /// offset must be the start of a string.
    std::string stringAt(std::uint32_t offset) const;
    /// The palette entry at index as it is now.
    Colour colour(std::uint32_t index) const;
    /// The internal display class of a file display class number.
    std::int32_t displayClass(std::int32_t number) const;
    /// Stores node under its own key, replacing what was stored there.
    void replaceObject(const Handle<ThreeDObject>& node);

    FileFactory* factory() const { return mFactory; }
    /// Whether the file is its track's main object file (its base name is the directory's name).
    bool mainFile() const { return mMainFile; }
    std::uint32_t vertexCount() const { return std::uint32_t(mVertices.size()); }
    /// Every node by key, the root and the null node included.
    const std::map<std::int32_t, Handle<ThreeDObject>>& objects() const { return mObjects; }

private:
    void readSection(std::uint32_t id, const std::vector<unsigned char>& data);
    void readVertices(const std::vector<unsigned char>& data);
    void readRecords(const std::vector<unsigned char>& data);
    Handle<ThreeDObject> readRecord(std::uint8_t type, CharBuffer& buffer, std::int32_t key);

    FileFactory* mFactory;
    std::map<std::int32_t, Handle<ThreeDObject>> mObjects;
    std::vector<Vertex> mVertices;
    std::map<std::int32_t, std::int32_t> mDisplayClasses;
    Handle<Palette> mPalette;
    std::vector<unsigned char> mStrings;
    std::int32_t mRootKey = 0;
    bool mMainFile = false;
};
