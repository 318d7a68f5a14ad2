/*
 * Builds N2 3DO files for the n2_tdo_file target with a builder whose calls return the number by
 * which a later record refers to an earlier one. Records are therefore added children first, and
 * the list that holds them becomes the root last.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/TdoBuilder.h"

namespace {

/// A track's main object: an index and two sections of seven children and a link.
Bytes track()
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(31680, 0, 0).vertex(0, 31680, 0);
    const std::uint32_t wall = b.string("wall");
    const auto index = b.numbers({1, 2});
    // The index comes first in the root list and the two sections follow, so that list has three
    // entries.
    std::vector<std::int32_t> sections{index};
    for (int s = 0; s < 2; ++s) {
        std::vector<std::int32_t> children;
        // Seven wrapped polygons and the closing numbers give each section eight entries, and the
        // file fourteen polygons.
        for (int i = 0; i < 7; ++i)
            children.push_back(b.wrapper(b.polygon(1, 3, {0, 1, 2}, {0, 0x00030000, 0x00000003}), 1, {wall}));
        children.push_back(b.numbers({1, 2, 3, 4}));
        sections.push_back(b.list(children));
    }
    b.root(b.list(sections));
    return b.bytes();
}

/// One record of every kind under one list.
Bytes everyKind()
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(100, 200, 300);
    const std::uint32_t name = b.string("name");
    // The fuzzer serves its smaller image for a name that begins with a, so the two names lead to
    // both texture sizes.
    const std::uint32_t small = b.string("a");
    const std::vector<std::uint32_t> plane{0, 0, 2, 0, 63360};
    // u1 and line are added once and used again under wrappers, planes and the list, so one record
    // is reached from several parents. The planes of types 6 to 11 take 1, 2, 4, 3, 3 and 2
    // children.
    const auto u1 = b.add(15, {1, 2, 3, 4});
    const auto line = b.line(0, 5, {0, 1});
    const std::int32_t kinds[] = {
        u1,
        line,
        b.polygon(0, 7, {0, 1}),
        b.wrapper(b.polygon(2, 7, {0, 1}, {1, 2}), 5, {small, 3}),
        b.wrapper(b.polygon(3, 7, {0, 1}, {1, 2}, {0xFFFFFFFF, 0x80808080}), 1, {name}),
        b.add(3, {1, name, 0}),
        b.wrapper(u1, 0),
        b.wrapper(line, 4, {13}),
        b.plane(6, plane, {u1}),
        b.plane(7, plane, {u1, line}),
        b.plane(8, plane, {u1, line, u1, line}),
        b.plane(9, plane, {u1, line, u1}),
        b.plane(10, plane, {line, u1, line}),
        b.plane(11, plane, {line, u1}),
        b.add(13, {1, 2, 3, 0x40000000, 0, 0, 0x10000, std::uint32_t(u1)}),
        b.add(19, {1, 2, 3, 0, 0x40000000, 0, 0x10000, std::uint32_t(line)}),
        b.add(14, {name, 0}),
        b.numbers({9, 8}),
        b.add(17, {0, 1, 0, 2, 100, std::uint32_t(u1), 200, std::uint32_t(line)}),
        b.add(17, {4, name, 0, 1, 5, std::uint32_t(u1)}),
    };
    b.root(b.list(std::vector<std::int32_t>(std::begin(kinds), std::end(kinds))));
    return b.bytes();
}

SeedRegistry::Seeds n2TdoFileSeeds()
{
    // The empty seed comes from a builder given no record and no root.
    return {{"track", track()}, {"every-kind", everyKind()}, {"empty", TdoBuilder().bytes()}};
}

const SeedRegistry::Add kAdd("n2_tdo_file", &n2TdoFileSeeds);

} // namespace
