// A row written once where a dataset keeps its fetched rows: the cells read
// back as written, a text beyond the room asked for still fits, and a later
// edit gives the row storage of its own.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/dataset/RowValues.h"

using velta::db::RowArena;
using velta::db::RowValues;

namespace {

TEST(RowValuesTest, ARowMadeInTheArenaReadsWhatWasPutAndOwnsItsStorageOnceEdited) {
    RowArena arena;
    RowValues row = RowValues::NullsInArena(5, 8, arena);
    row.PutInteger(0, 42);
    row.PutText(1, "abc");
    row.PutFloat(3, 1.25);
    row.PutText(4, "beyond the room");  // 3 + 15 bytes: more than the 8 asked for
    EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(row.IntegerAt(0), 42);
    EXPECT_EQ(row.TextAt(1), "abc");
    EXPECT_TRUE(row.IsNull(2));
    EXPECT_EQ(row.FloatAt(3), 1.25);
    EXPECT_EQ(row.TextAt(4), "beyond the room");

    RowValues other = RowValues::NullsInArena(2, 4, arena);
    other.PutText(0, "wxyz");
    const RowValues copy = other;
    other.SetText(0, "a longer text than before");
    other.SetNull(1);
    EXPECT_EQ(other.TextAt(0), "a longer text than before");
    EXPECT_EQ(copy.TextAt(0), "wxyz");
    EXPECT_TRUE(copy.IsNull(1));
    EXPECT_EQ(row.TextAt(1), "abc");  // the arena's other rows stay as they were
}

}  // namespace
