/*
 * Checks the reading of a complete object file, from its header through sections and records to
 * the lookups the finished file offers. Layout errors are built with tdobytes::file, which takes
 * raw sections, and record errors with TdoBuilder, which also hands out keys. Every record in the
 * PRIM data is decoded, but keys are followed only from the root, so a bad record fails anywhere
 * while a bad key fails only where the root leads to it. That walk is bounded by checks for
 * cycles, depth and total visits. Strings, vertices, colours and display classes are looked up on
 * request and raise an error for values they do not know.
 */
#include "objects3d/N2TdoFile.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "objects3d/N2Line.h"
#include "objects3d/ThreeDObjectNull.h"
#include "objects3d/ThreeDObjectRoot.h"
#include "objects3d/ThreeDObjectVisitor.h"
#include "tests/fixtures/ByteAppender.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/fixtures/TdoBytes.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<unsigned char>;
using tdobytes::Section;

// Builds the full text of an XAssumption, so the tables below need only the part that differs.
std::string assumption(const std::string& detail)
{
    return XAssumption::kPrefix + detail;
}

/// The error text the reading raises, or "" when it reads.
std::string readError(TdoTestFactory& factory, const Bytes& bytes, const std::string& name = "object")
{
    try {
        factory.read(bytes, name);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Packs 32-bit words into section data, for contents TdoBuilder would not produce, such as a wrong
// vertex index.
Bytes words(std::initializer_list<std::uint32_t> values)
{
    Bytes bytes;
    ByteAppender out(bytes);
    for (std::uint32_t v : values)
        out.u32(v);
    return bytes;
}

const std::string kPrep = "PREP";
const std::string kStrn = "STRN";
const std::string kPrim = "PRIM";
const std::string kNorm = "NORM";
/// PRIM data naming the null node as the root's child.
const Bytes kEmptyPrim = words({0xFFFFFFFF});

TEST(N2TdoFileTest, idIsStoredWithItsCharactersReversed)
{
    TdoTestFactory factory;
    Bytes accepted = tdobytes::file({{kPrim, kEmptyPrim}});
    ASSERT_EQ(Bytes(accepted.begin(), accepted.begin() + 4), (Bytes{0x33, 0x4F, 0x44, 0x33}));
    EXPECT_EQ(readError(factory, accepted), "");

    // The first and last characters of the id are equal, so exchanging the middle two is enough to
    // get the unreversed order.
    Bytes readingOrder = accepted;
    readingOrder[1] = 0x44;
    readingOrder[2] = 0x4F;
    EXPECT_EQ(readError(factory, readingOrder), assumption("N2 3DO file id not 3DO4"));
}

TEST(N2TdoFileTest, fileHeaderAndSectionLayoutErrors)
{
    // This file has 28 bytes: a 12-byte header with subtype at 4 and size at 8, a 12-byte section
    // header with its size at 20, and 4 bytes of data. The size field excludes the file header, so
    // the right value is 16, and 15 and 17 are the nearest wrong ones. In the trailing bytes case
    // the size is 24 and matches the 36 bytes, but after the section only 8 remain, too few for
    // another header.
    const Bytes good = tdobytes::file({{kPrim, kEmptyPrim}});
    const struct {
        const char* what;
        std::function<Bytes()> bytes;
        std::string error;
    } cases[] = {
        {"file subtype", [&] { Bytes b = good; b[4] = 1; return b; }, assumption("N2 3DO file subtype not 0")},
        {"size too small", [&] { return tdobytes::file({{kPrim, kEmptyPrim}}, 15); }, assumption("N2 3DO file size mismatch")},
        {"size too large", [&] { return tdobytes::file({{kPrim, kEmptyPrim}}, 17); }, assumption("N2 3DO file size mismatch")},
        {"trailing bytes", [&] { Bytes b = tdobytes::file({{kPrim, kEmptyPrim}}, 24); b.resize(36); return b; },
            assumption("N2 3DO file not enough room left for header")},
        {"section subtype", [&] { return tdobytes::file({{kPrim, kEmptyPrim, {}, 2}}); }, assumption("N2 3DO file subtype not zero")},
        {"section too big", [&] { Bytes b = good; b[20] = 5; return b; }, assumption("N2 3DO section extends beyond end of file")},
        {"unknown section", [&] { return tdobytes::file({{"PRIX", kEmptyPrim}}); },
            assumption("N2 3DO Unrecognized section type")},
        {"PREP of 24 bytes", [&] { return tdobytes::file({{kPrep, Bytes(24)}, {kPrim, kEmptyPrim}}); },
            assumption("N2 3DO PREP size not multiple of 16")},
        {"PREP index 1 at 0", [&] { return tdobytes::file({{kPrep, words({1, 0, 0, 0})}, {kPrim, kEmptyPrim}}); },
            assumption("N2 3DO PREP index value mismatch")},
        {"PRIM of 3 bytes", [&] { return tdobytes::file({{kPrim, Bytes{0xFF, 0xFF, 0xFF}}}); }, "Couldn't read file CharBuffer"},
        {"padding missing at the end", [&] { Bytes b = tdobytes::file({{kNorm, Bytes(5)}}); b.erase(b.end() - 3, b.end());
            // Dropping the three padding bytes leaves 29, and the size becomes 17 to match, so the
            // size checks pass and the reading fails at the padding. That error names the file
            // itself, whereas data cut short inside a section names the CharBuffer.
            b[8] = std::uint8_t(b.size() - 12); return b; }, "Couldn't read file object.3do"},
    };
    for (const auto& c : cases) {
        TdoTestFactory factory;
        EXPECT_EQ(readError(factory, c.bytes()), c.error) << c.what;
    }
}

TEST(N2TdoFileTest, fileWithoutSectionsHasNoRoot)
{
    TdoTestFactory factory;
    const Bytes bytes = tdobytes::file({});
    // A bare header is well formed; the error comes from looking for a root that no PRIM section
    // has defined.
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(readError(factory, bytes), assumption("N2 3DO file nonexistent subobject referenced"));
}

TEST(N2TdoFileTest, rootOfAnEmptyPrimIsTheNullNode)
{
    TdoTestFactory factory;
    const auto file = factory.read(tdobytes::file({{kPrim, kEmptyPrim}}));
    const auto root = file->root();
    // Root and null node have the reserved keys -2 and -1, which cannot clash with records, whose
    // keys are offsets. The null node reports -1 as its location, but the root has none and
    // raises.
    EXPECT_EQ(root->key(), -2);
    EXPECT_EQ(root->typeName(), "");
    auto* rootKind = dynamic_cast<ThreeDObjectRoot*>(root.get());
    ASSERT_NE(rootKind, nullptr);
    ASSERT_EQ(rootKind->childCount(), 1u);
    const auto child = rootKind->child(0);
    EXPECT_NE(dynamic_cast<ThreeDObjectNull*>(child.get()), nullptr);
    EXPECT_EQ(child->key(), -1);
    EXPECT_EQ(child->location(), -1);
    try {
        root->location();
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_EQ(e.what(), assumption("N2Root location requested"));
    }
}

TEST(N2TdoFileTest, sectionPaddingIsSkippedWhateverItsValue)
{
    TdoTestFactory factory;
    const Bytes bytes = tdobytes::file({{kNorm, Bytes(5, 0x11), {0xAB, 0xAB, 0xAB}}, {kPrim, kEmptyPrim}});
    // Five data bytes are padded to eight. The data starts at 12 + 12, so the first padding byte
    // is at 24 + 5 = 29.
    ASSERT_EQ(bytes.size(), 12u + 12 + 8 + 12 + 4);
    ASSERT_EQ(bytes[29], 0xAB);
    EXPECT_EQ(readError(factory, bytes), "");
}

TEST(N2TdoFileTest, prepSectionsAppendAndLaterStringTablesReplace)
{
    TdoTestFactory factory;
    TdoBuilder first;
    first.vertex(1, 2, 3).vertex(31680, -31680, 0);
    TdoBuilder second;
    second.vertex(7, 8, 9).vertex(0, 0, 63360);
    // Each PREP section numbers its vertices from 0, but in the file they continue: the second
    // section's become 2 and 3. The string table is not extended, so offset 0 gives "new".
    const Bytes bytes = tdobytes::file({{kPrep, first.prep()}, {kStrn, Bytes{'o', 'l', 'd', 0}}, {kPrep, second.prep()},
        {kStrn, Bytes{'n', 'e', 'w', 0}}, {kPrim, kEmptyPrim}});
    const auto file = factory.read(bytes);
    EXPECT_EQ(file->vertex(1), Vertex(1.609344, -1.609344, 0));
    EXPECT_EQ(file->vertex(3), Vertex(0, 0, 2 * 1.609344));
    EXPECT_EQ(file->stringAt(0), "new");
    try {
        // Two sections of two vertices end at index 3, which makes 4 the first bad index.
        file->vertex(4);
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_EQ(e.what(), assumption("N2 3DO file nonexistent vertex referenced"));
    }
}

TEST(N2TdoFileTest, recordErrors)
{
    // The two oversized counts are chosen for 32-bit arithmetic: 0x40000000 × 4 wraps to 0, and
    // 0x20000001 × 8 wraps to 8, exactly the two words present. A size computed in 32 bits would
    // accept both. The shaded polygon fails here, not on access, because its vertex colours are
    // scaled by the palette colour during reading.
    const struct {
        const char* what;
        std::uint8_t type;
        std::vector<std::uint32_t> body;
        std::uint32_t reserved;
        std::string error;
    } cases[] = {
        {"type 12", 12, {0, 0, 0, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"type 0", 0, {0, 0, 0, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"type 255", 255, {0, 0, 0, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"polygon subtype 4", 2, {4, 0, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"wrapper subtype 2", 5, {0xFFFFFFFF, 2, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"splitter subtype 1", 17, {1, 0, 0, 0}, 0, assumption("N2 TDO File unknown instruction type")},
        {"reserved word 1", 16, {0}, 1, assumption("N2 3DO PRIM header reserved not zero")},
        {"external object's second word", 14, {0, 1}, 0, assumption("N2 3DO type 14 second word not zero")},
        {"body cut short", 21, {0, 0, 2, 0}, 0, "Couldn't read file CharBuffer"},
        {"count larger than the data", 4, {0x40000000}, 0, "Couldn't read file CharBuffer"},
        {"splitter count larger than the data", 17, {0, 0, 0, 0x20000001, 0, 0}, 0, "Couldn't read file CharBuffer"},
        {"shaded polygon colour 256", 2, {3, 256, 1, 0, 0, 0}, 0, assumption("N2 3DO nonexistent colour referenced")},
    };
    for (const auto& c : cases) {
        TdoTestFactory factory;
        TdoBuilder builder;
        // The record is not attached to the root, so the error must come from decoding it and not
        // from the walk.
        builder.add(c.type, c.body, c.reserved);
        EXPECT_EQ(readError(factory, builder.bytes()), c.error) << c.what;
    }
}

TEST(N2TdoFileTest, keysAreOffsetsIntoThePrimData)
{
    TdoTestFactory factory;
    TdoBuilder builder;
    builder.vertex(0, 0, 0);
    // The root's child key takes the first four bytes, so the first record is at 4. This one has a
    // type byte, a reserved word and four body words, 21 bytes in all, which puts the next at 25.
    EXPECT_EQ(builder.line(0, 1, {0}), 4);
    const std::int32_t next = builder.numbers({9});
    EXPECT_EQ(next, 25);
    builder.root(builder.list({4, next}));
    const auto file = factory.read(builder.bytes());
    EXPECT_EQ(file->object(25)->typeName(), "16");
    EXPECT_EQ(file->object(4)->typeName(), "21");
    EXPECT_EQ(file->object(25)->key(), 25);
    EXPECT_EQ(file->object(25)->location(), 25);
}

TEST(N2TdoFileTest, recordsOfLaterPrimSectionsShareTheKeySpace)
{
    TdoTestFactory factory;
    TdoBuilder first;
    first.numbers({1});
    TdoBuilder second;
    // Offsets start again in each PRIM section, so this line also gets key 4, like the number list
    // in the first. The later record is the one found.
    second.line(0, 0, {});
    second.root(4);
    const auto file = factory.read(tdobytes::file({{kPrim, first.prim()}, {kPrim, second.prim()}}));
    EXPECT_EQ(file->object(4)->typeName(), "21");
}

TEST(N2TdoFileTest, unreachableRecordsAreNotResolvedButReachableOnesAre)
{
    TdoTestFactory factory;
    TdoBuilder unreachable;
    // No record has key 1000. As the list is not under the root, nothing ever follows that key.
    unreachable.list({1000});
    EXPECT_EQ(readError(factory, unreachable.bytes()), "");

    TdoBuilder reachable;
    reachable.root(reachable.list({1000}));
    EXPECT_EQ(readError(factory, reachable.bytes()), assumption("N2 3DO file nonexistent subobject referenced"));
}

TEST(N2TdoFileTest, aCycleOfKeysIsRejectedInsteadOfOverflowingTheStack)
{
    TdoTestFactory factory;
    TdoBuilder builder;
    const std::int32_t outer = builder.nextKey();
    // A wrapper of this kind takes 13 bytes, so outer + 13 is the key of the list added next. That
    // list names the wrapper again, which closes the cycle.
    const std::int32_t inner = builder.wrapper(outer + 13, 0);
    builder.list({inner});
    builder.root(outer);
    EXPECT_EQ(readError(factory, builder.bytes()), assumption("N2 3DO object graph has a cycle"));
}

TEST(N2TdoFileTest, nestingDeeperThanTheTraversalFollowsIsRejected)
{
    // Wrappers nested depth deep around the null node: depth + 1 nodes below the root.
    const auto nested = [](std::size_t depth) {
        TdoBuilder builder;
        std::int32_t inner = -1;
        for (std::size_t i = 0; i < depth; ++i)
            inner = builder.wrapper(inner, 0);
        builder.root(inner);
        return builder.bytes();
    };
    TdoTestFactory factory;
    // With one wrapper fewer than the limit, the null node is the last level allowed; one more
    // wrapper pushes it past.
    EXPECT_EQ(readError(factory, nested(ThreeDObjectVisitor::kMaxDepth - 1)), "");
    EXPECT_EQ(readError(factory, nested(ThreeDObjectVisitor::kMaxDepth)), assumption("N2 3DO objects nested too deeply"));
}

TEST(N2TdoFileTest, stringTableLookups)
{
    TdoTestFactory factory;
    TdoBuilder builder;
    builder.strings({'a', 'b', 'c', 0, 'd', 'e', 'f', 0});
    const auto file = factory.read(builder.bytes());
    EXPECT_EQ(file->stringAt(0), "abc");
    EXPECT_EQ(file->stringAt(4), "def");
    // Offset 2 lies inside "abc", 8 is just past the table, and the others are further out. An
    // offset has to be the start of a string, not merely within the table.
    for (std::uint32_t bad : {2u, 8u, 9u, 0xFFFFFFFFu}) {
        try {
            file->stringAt(bad);
            // Records the failure but lets the loop go on, so each bad offset gets its own report.
            ADD_FAILURE() << bad;
        } catch (const XAssumption& e) {
            EXPECT_EQ(e.what(), assumption("N2 3DO file nonexistent string referenced")) << bad;
        }
    }
}

TEST(N2TdoFileTest, unterminatedStringStopsAtTheEndOfTheTable)
{
    TdoTestFactory factory;
    TdoBuilder builder;
    // The last string has no closing zero, so its end has to come from the table's size.
    builder.strings({'a', 0, 'd', 'e'});
    const auto file = factory.read(builder.bytes());
    EXPECT_EQ(file->stringAt(2), "de");
}

TEST(N2TdoFileTest, fileWithoutStringTableHasNoStrings)
{
    TdoTestFactory factory;
    const auto file = factory.read(TdoBuilder().bytes());
    // Offset 0 is no special case: with no table even the first offset is unknown.
    EXPECT_THROW(file->stringAt(0), XAssumption);
}

TEST(N2TdoFileTest, coloursComeFromTheSharedPaletteWhenAsked)
{
    TdoTestFactory factory;
    const auto file = factory.read(TdoBuilder().bytes());
    EXPECT_EQ(file->colour(255), Colour(255, 0, 127, 255));
    // The entry is changed after the reading, so the new colour can only come from a lookup in the
    // shared palette.
    factory.palette()->setColourAt(7, Colour(1, 2, 3, 4));
    EXPECT_EQ(file->colour(7), Colour(1, 2, 3, 4));
    try {
        file->colour(256);
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_EQ(e.what(), assumption("N2 3DO nonexistent colour referenced"));
    }
}

TEST(N2TdoFileTest, displayClassTable)
{
    TdoTestFactory factory;
    const auto file = factory.read(TdoBuilder().bytes());
    // Several numbers may share a result: 13, 26 and 27 all give 17. Numbers up to 15 are mapped
    // without a gap, but later ones are not, so a plain range check would let 16, 25 and 28
    // through.
    const std::pair<std::int32_t, std::int32_t> table[] = {{0, 15}, {1, 8}, {2, 19}, {3, 12}, {4, 1}, {5, 10}, {6, 4},
        {7, 2}, {8, 16}, {9, 0}, {10, 13}, {11, 18}, {12, 11}, {13, 17}, {14, 7}, {15, 14}, {26, 17}, {27, 17}, {29, 9},
        {30, 6}};
    for (const auto& [number, internal] : table)
        EXPECT_EQ(file->displayClass(number), internal) << number;
    for (std::int32_t missing : {16, 25, 28, 31, -1}) {
        try {
            file->displayClass(missing);
            ADD_FAILURE() << missing;
        } catch (const XAssumption& e) {
            EXPECT_EQ(e.what(), assumption("N2 3DO unknown display class")) << missing;
        }
    }
}

TEST(N2TdoFileTest, replaceObjectStoresUnderTheNodesOwnKey)
{
    TdoTestFactory factory;
    TdoBuilder builder;
    builder.numbers({});
    const auto file = factory.read(builder.bytes());
    const auto other = factory.read(builder.bytes(), "other");
    // Both files come from the same bytes, so key 4 exists in each, and the node taken from the
    // other file replaces the one already there.
    const auto replacement = other->object(4);
    file->replaceObject(replacement);
    EXPECT_TRUE(file->object(4) == replacement);
    try {
        // The record at 4 is nine bytes long, so 8 falls inside it. Keys match only where a record
        // starts.
        file->object(8);
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_EQ(e.what(), assumption("N2 3DO file nonexistent subobject referenced"));
    }
}

TEST(N2TdoFileTest, sharedNodesThatUnfoldBeyondTheVisitBudgetAreRejected)
{
    // Lists that each name the next one twice: depth lists of 17 bytes
    // unfold into 2^depth paths, every one of which a traversal walks.
    const auto doubling = [](std::size_t depth) {
        TdoBuilder builder;
        std::int32_t inner = -1;
        for (std::size_t i = 0; i < depth; ++i)
            inner = builder.list({inner, inner});
        builder.root(inner);
        return builder.bytes();
    };
    TdoTestFactory factory;
    // About 2^17 child visits, within the budget.
    EXPECT_EQ(readError(factory, doubling(16)), "");
    // These 40 lists take 680 bytes but unfold into 2^40 paths. Neither the file size nor the
    // depth gives that away, so the visits themselves have to be limited.
    EXPECT_EQ(readError(factory, doubling(40)), assumption("N2 3DO object graph too large to traverse"));
}

TEST(N2TdoFileTest, theVisitBudgetGrowsWithTheNumberOfNodes)
{
    // One list of 100 leaves named 3,000 times: about 303,000 visits, beyond
    // the budget of a small file. With 5,000 more nodes the file is large
    // enough for them; without, it is refused.
    const auto sharedHundred = [](std::size_t extraNodes) {
        TdoBuilder builder;
        std::vector<std::int32_t> leaves;
        for (int i = 0; i < 100; ++i)
            leaves.push_back(builder.list({}));
        const std::int32_t hundred = builder.list(leaves);
        // The parentheses matter: braces would make a list of the two numbers 3000 and hundred.
        std::vector<std::int32_t> top(3000, hundred);
        std::vector<std::int32_t> extra;
        for (std::size_t i = 0; i < extraNodes; ++i)
            extra.push_back(builder.list({}));
        // This list is added even when it is empty, so the two files differ only in the extra
        // leaves.
        top.push_back(builder.list(extra));
        builder.root(builder.list(top));
        return builder.bytes();
    };
    TdoTestFactory factory;
    EXPECT_EQ(readError(factory, sharedHundred(0)), assumption("N2 3DO object graph too large to traverse"));
    // The 5,000 leaves add visits of their own, about one each, but raise the budget by more than
    // that.
    EXPECT_EQ(readError(factory, sharedHundred(5000)), "");
}

} // namespace
