// jww::Items: a counted list of the exchange object as exactly its counted
// elements, whatever the count says.
#include "jww/Items.h"
#include "jww/JwwGaibu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Items, GivesTheCountedElementsAndNeverASpareOrMissingOne)
{
    struct Case {
        std::size_t size;
        std::int32_t count;
        std::size_t items;
    };
    const Case cases[] = {
        {1000, 3, 3},                 // a list with spare room
        {1000, 0, 0}, {1000, -1, 0},  // a negative count holds nothing
        {2, 5, 2},                    // a count beyond the list stops at its end
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<int> list(c.size, 7);
        EXPECT_EQ(jww::Items(list, c.count).size(), c.items);
        const std::vector<int>& fixed = list;
        EXPECT_EQ(jww::Items(fixed, c.count).size(), c.items);
    }
}

TEST(Items, RangeForOverTheStoreSeesOnlyTheAddedLines)
{
    TJGdata jg;
    jg.A_Line(0, 0, 1, 0);
    jg.A_Line(0, 0, 2, 0);
    ASSERT_GT(jg.EntLine.size(), 2u) << "the list keeps spare room";
    double length = 0.0;
    for (TJwwEntLine& line : jww::Items(jg.EntLine, jg.EntLineN)) {
        length += line.x2 - line.x1;
        line.y1 = line.y2 = 5.0;  // edits the store itself
    }
    EXPECT_EQ(length, 3.0);
    EXPECT_EQ(jg.EntLine[1].y1, 5.0);
}

}  // namespace
