/*
 * Registers three complete object files under the name remap_object during static initialisation.
 * None starts with a selector byte, because ObjectRemapperFuzzer.cpp treats the entire input as
 * the object.
 */
#include "fuzz/EveryRecordObject.h"

#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/TdoBytes.h"

using tdobytes::record;

namespace {

SeedRegistry::Seeds objectRemapperSeeds()
{
    const Bytes single = tdobytes::file({{"PRIM", tdobytes::primitives(0, {record(2, {0, 9, 3, 0, 1, 2})}), {}}});
    const Bytes twoSections = tdobytes::file({
        {"PRIM", tdobytes::primitives(0, {record(21, {0, 17, 2, 0, 1})}), {}},
        {"PRIM", tdobytes::primitives(1, {record(2, {1, 18, 1, 0, 1})}), {}},
    });
    return {{"every-record", everyRecordObject()}, {"single-polygon", single}, {"two-sections", twoSections}};
}

const SeedRegistry::Add kAdd("remap_object", &objectRemapperSeeds);

} // namespace
