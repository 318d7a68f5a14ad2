/*
 * Checks the in-memory list box: its sort order, the index that adding returns, selections that
 * follow their items, and the error for an index outside the list.
 */
#include "tests/support/MemoryListBox.h"

#include "foundation/XAssumption.h"
#include "tests/fixtures/ErrorText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(MemoryListBoxTest, namesSortWithoutRegardToAsciiCaseWhateverTheOrderOfArrival)
{
    MemoryListBox list;
    for (const char* name : {"talladega", "Bristol", "atlanta", "Daytona", "charlotte", "Atlanta2"})
        list.addString(name);
    EXPECT_THAT(list.texts(), ElementsAre("atlanta", "Atlanta2", "Bristol", "charlotte", "Daytona", "talladega"));
}

TEST(MemoryListBoxTest, namesEqualButForCaseKeepByteOrderAndAddReturnsTheIndex)
{
    MemoryListBox first;
    MemoryListBox second;
    for (const char* name : {"dover", "DOVER", "Dover"})
        first.addString(name);
    for (const char* name : {"Dover", "dover", "DOVER"})
        second.addString(name);
    // Capitals come before small letters in ASCII, so bytes decide between names that differ only
    // in case, whichever arrived first.
    EXPECT_THAT(first.texts(), ElementsAre("DOVER", "Dover", "dover"));
    EXPECT_EQ(first.texts(), second.texts());
    EXPECT_EQ(first.addString("a"), 0);
    // The list is now a, DOVER, Dover, dover, so a second dover goes after its equal at 3, and
    // Dovera after both.
    EXPECT_EQ(first.addString("dover"), 4);
    EXPECT_EQ(first.addString("Dovera"), 5);
}

TEST(MemoryListBoxTest, selectionStaysWithItsItemAsOthersComeAndGo)
{
    MemoryListBox list;
    for (const char* name : {"b", "d", "f"})
        list.addString(name);
    list.setSel(1, true); // d
    list.setSel(2, true); // f
    // Moves b, d and f to 1, 2 and 3, so the selected items are now 2 and 3.
    list.addString("a");
    EXPECT_EQ(list.selCount(), 2);
    EXPECT_THAT(list.selItems(10), ElementsAre(2, 3));
    EXPECT_THAT(list.selItems(1), ElementsAre(2));
    // Takes d away with its selection, and f moves down to 2, still selected.
    list.deleteString(2);
    EXPECT_THAT(list.texts(), ElementsAre("a", "b", "f"));
    EXPECT_THAT(list.selectedTexts(), ElementsAre("f"));
    list.setSel(2, false);
    EXPECT_EQ(list.selCount(), 0);
    EXPECT_TRUE(list.selItems(1).empty());
    EXPECT_TRUE(list.select("b"));
    EXPECT_FALSE(list.select("z"));
    EXPECT_EQ(list.text(list.selItems(1).at(0)), "b");
    list.resetContent();
    EXPECT_EQ(list.count(), 0);
}

TEST(MemoryListBoxTest, indexOutsideTheListIsRejected)
{
    MemoryListBox list;
    list.addString("x");
    // With one item only index 0 is valid, so these are its nearest neighbours on either side.
    for (int index : {-1, 1}) {
        EXPECT_EQ(errorText<XAssumption>([&] { list.text(index); }),
            "A programming assumption was invalid: List box index out of range");
        EXPECT_THROW(list.deleteString(index), XAssumption);
        EXPECT_THROW(list.setSel(index, true), XAssumption);
    }
    EXPECT_EQ(list.count(), 1);
}

} // namespace
