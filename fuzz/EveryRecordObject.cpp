/*
 * Assembles a small 3DO file in memory from three sections, the middle one packing a table of
 * hand-written records, each a type number and its words.
 */
#include "fuzz/EveryRecordObject.h"

#include "tests/fixtures/TdoBytes.h"

using tdobytes::record;

Bytes everyRecordObject()
{
    // Counts inside a record agree with the words after them. In type 2 with a first number of 0,
    // 1, 2 or 3, the third number counts groups of one, two, two or three words. In type 5 the
    // second number 0, 1, 4 or 5 is followed by 0, 1, 1 or 2 words, as a byte count rounded up to
    // whole words.
    const std::vector<std::vector<unsigned char>> records = {
        record(2, {0, 40, 3, 1, 2, 3}),
        record(2, {1, 41, 2, 1, 2, 3, 4}),
        record(2, {2, 42, 1, 5, 6}),
        record(2, {3, 43, 1, 7, 8, 9}),
        record(2, {4, 44, 9}),
        record(3, {1, 2, 3}),
        record(4, {2, 10, 11}),
        record(5, {0, 0}),
        record(5, {0, 1, 12}),
        record(5, {0, 4, 13}),
        record(5, {0, 5, 14, 15}),
        record(6, {1, 2, 3, 4, 5, 6}),
        record(7, {1, 2, 3, 4, 5, 6, 7}),
        record(8, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
        record(9, {1, 2, 3, 4, 5, 6, 7, 8}),
        record(10, {1, 2, 3, 4, 5, 6, 7, 8}),
        record(11, {1, 2, 3, 4, 5, 6, 7}),
        record(13, {1, 2, 3, 4, 5, 6, 7, 8}),
        record(14, {1, 2}),
        record(15, {1, 2, 3, 4}),
        record(16, {3, 1, 2, 3}),
        record(17, {0, 0, 0, 2, 1, 2, 3, 4}),
        record(19, {1, 2, 3, 4, 5, 6, 7, 8}),
        record(21, {0, 45, 2, 1, 2}),
    };
    return tdobytes::file({
        {"NAME", {'w', 'a', 'l', 'l', 0}, {}},
        {"PRIM", tdobytes::primitives(0, records), {}},
        {"VERT", std::vector<unsigned char>(24, 1), {}},
    });
}
