/*
 * Checks that a test case carrying a name prints as that name, and that CaseName turns it into a
 * valid, unique gtest name. The expected failures are caught with gtest-spi, so they do not fail
 * these tests. CaseName remembers names between calls until index 0 starts a new set, so the order
 * of calls matters.
 */
#include "support/NamedCases.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using test_support::PrintTo;

// A case as the tests write them: a name among members that print badly.
struct Case {
    const char* name;
    std::function<void()> run;
};

struct OwnedNameCase {
    std::string name;
    int value;
};

std::string NameOf(const Case& c, std::size_t index)
{
    // Builds by hand what gtest passes to a name generator, so a test can choose the index.
    return test_support::CaseName(::testing::TestParamInfo<Case>(c, index));
}

TEST(NamedCases, PrintAsTheirNameAlone)
{
    EXPECT_EQ(::testing::PrintToString(Case{"Plain", [] {}}), "Plain");
    EXPECT_EQ(::testing::PrintToString(OwnedNameCase{"Owned", 7}), "Owned");
}

TEST(NamedCases, ValidNamesAreTheTestNames)
{
    EXPECT_EQ(NameOf({"First", {}}, 0), "First");
    EXPECT_EQ(NameOf({"Second_2", {}}, 1), "Second_2");
}

TEST(NamedCases, InvalidNamesFailAndRunUnderAStandIn)
{
    const struct {
        const char* name;
        const char* fault;
    } kInvalid[] = {{"", "is empty"}, {"Two Words", "holds ' '"}, {"dash-ed", "holds '-'"}, {"a.b", "holds '.'"}};
    for (const auto& invalid : kInvalid) {
        std::string name;
        EXPECT_NONFATAL_FAILURE(name = NameOf({invalid.name, {}}, 0), invalid.fault);
        // The replacement is made from the index, so it stays valid whatever the name held.
        EXPECT_EQ(name, "Case0") << invalid.name;
    }
}

TEST(NamedCases, ANameGivenTwiceFails)
{
    EXPECT_EQ(NameOf({"Same", {}}, 0), "Same");
    EXPECT_EQ(NameOf({"Other", {}}, 1), "Other");
    std::string name;
    EXPECT_NONFATAL_FAILURE(name = NameOf({"Same", {}}, 2), "given to an earlier case");
    EXPECT_EQ(name, "Case2");
    // A new instantiation (index 0 again) may use the name once more.
    EXPECT_EQ(NameOf({"Same", {}}, 0), "Same");
}

}  // namespace
