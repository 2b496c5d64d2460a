// The splitting core of the two tokenizers, over bytes and over UTF-16 code
// units: the block masks (SSE2, or portable under RAMUS_NO_SIMD) against the
// unit-by-unit test at every lane, the masks of a line's last, shifted block,
// and where the splitting cuts and stops.
#include "jww/internal/TokenSplit.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using jww::token_split::IsSpecial;
using jww::token_split::kBlock;

// The classification at its edges, where a signed, a byte-wise or an
// off-by-one comparison would differ.
TEST(TokenSplitTest, SpecialUnits)
{
    const struct {
        std::uint32_t value;
        bool special;
    } cases[] = {
        {0x00, true},  {0x09, true}, {0x1F, true},  {0x20, true},  {0x21, false}, {0x22, true},  {0x23, false},
        {0x3C, false}, {0x3D, true}, {0x3E, false}, {0x7F, false}, {0x80, false}, {0xA0, false}, {0xFF, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSpecial(static_cast<char>(c.value)), c.special) << std::hex << c.value;
        EXPECT_EQ(IsSpecial(static_cast<char16_t>(c.value)), c.special) << std::hex << c.value;
    }
    // UTF-16 units whose low byte alone would be special, and units that a
    // signed comparison would take for control characters.
    for (const std::uint32_t c :
         {0x0100u, 0x0120u, 0x2200u, 0x223Du, 0x3D00u, 0x8000u, 0xD800u, 0xDC20u, 0xFF00u, 0xFFFFu}) {
        EXPECT_FALSE(IsSpecial(static_cast<char16_t>(c))) << std::hex << c;
    }
}

// Every unit value at every lane of a block, among ordinary units and among
// special ones: the block mask has the bits that IsSpecial gives.
template <class Unit>
void ExpectBlockMaskAtEveryLane(std::uint32_t values)
{
    constexpr std::ptrdiff_t kUnits = kBlock<Unit>;
    for (const Unit background : {Unit('a'), Unit(' '), Unit('"'), Unit(0x7F), static_cast<Unit>(~Unit(0))}) {
        const std::uint32_t rest = IsSpecial(background) ? (1u << kUnits) - 1 : 0;
        for (std::uint32_t v = 0; v < values; ++v) {
            const auto unit = static_cast<Unit>(v);
            for (std::ptrdiff_t lane = 0; lane < kUnits; ++lane) {
                std::array<Unit, kUnits> block;
                block.fill(background);
                block[static_cast<std::size_t>(lane)] = unit;
                const std::uint32_t bit = 1u << lane;
                const std::uint32_t expected = (rest & ~bit) | (IsSpecial(unit) ? bit : 0);
                const std::uint32_t mask = jww::token_split::SpecialMask(block.data());
                if (mask != expected || jww::token_split::MaskOf(block.data(), kUnits) != expected) {
                    ADD_FAILURE() << "unit " << std::hex << v << " in lane " << std::dec << lane << " among "
                                  << std::hex << static_cast<std::uint32_t>(background) << ": mask " << mask;
                    return;
                }
            }
        }
    }
}

TEST(TokenSplitTest, ByteMaskAtEveryLane)
{
    ExpectBlockMaskAtEveryLane<char>(0x100);
}

TEST(TokenSplitTest, Utf16MaskAtEveryLane)
{
    ExpectBlockMaskAtEveryLane<char16_t>(0x10000);
}

template <class Unit>
class TokenSplitUnits : public ::testing::Test {
};
using UnitTypes = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(TokenSplitUnits, UnitTypes);

// Lines up to three blocks long with one or two special units anywhere:
// walked block by block as the splitting walks them, the masks name each
// special unit once. Each line has a buffer of its own size, so that a read
// past its end shows under the address sanitizer.
TYPED_TEST(TokenSplitUnits, BlockMasksOfALineNameEachSpecialUnitOnce)
{
    using Unit = TypeParam;
    constexpr std::ptrdiff_t kLongest = 3 * kBlock<Unit> + 1;
    for (std::ptrdiff_t length = 1; length <= kLongest; ++length) {
        for (std::ptrdiff_t first = 0; first < length; ++first) {
            for (std::ptrdiff_t second = first; second < length; ++second) {
                std::vector<Unit> line(static_cast<std::size_t>(length), Unit('x'));
                line[static_cast<std::size_t>(first)] = Unit('=');
                line[static_cast<std::size_t>(second)] = Unit('\t');
                const Unit* const begin = line.data();
                const Unit* const end = begin + length;
                std::vector<std::ptrdiff_t> found;
                for (const Unit* block = begin; block < end; block += kBlock<Unit>) {
                    for (std::uint32_t mask = jww::token_split::BlockMask(begin, block, end); mask != 0;
                         mask &= mask - 1) {
                        found.push_back(block - begin + std::countr_zero(mask));
                    }
                }
                std::vector<std::ptrdiff_t> expected{first};
                if (second != first) expected.push_back(second);
                ASSERT_EQ(found, expected) << "length " << length << ", special at " << first << " and " << second;
            }
        }
    }
}

template <class Unit>
std::basic_string<Unit> Widen(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// Where the splitting cuts a line, and where it stops, in either unit type:
// separators and stops at and around the blocks' edges (lanes 7 and 8 of the
// first UTF-16 block, 15 and 16 of the first block of bytes).
TYPED_TEST(TokenSplitUnits, CutsAtBlanksAndTabsUpToAStop)
{
    using Unit = TypeParam;
    const struct {
        const char* line;
        std::vector<std::string> tokens;  // finished before the stop, or all
        std::ptrdiff_t stop;              // -1: split through
        std::ptrdiff_t run;               // at the stop: where the current token began
    } cases[] = {
        {"", {""}, -1, 0},
        {" \t  ", {""}, -1, 0},
        {"ci", {"ci"}, -1, 0},
        {"  ci\t10  20 5 ", {"ci", "10", "20", "5", ""}, -1, 0},
        {"abcdefg hijklmn opqrstu", {"abcdefg", "hijklmn", "opqrstu"}, -1, 0},
        {"abcdefgh ijklmno\tpqrstuvw", {"abcdefgh", "ijklmno", "pqrstuvw"}, -1, 0},
        {"abcdefghijklmnopqrstuvwxyz 0123456789 ABCDEF", {"abcdefghijklmnopqrstuvwxyz", "0123456789", "ABCDEF"}, -1, 0},
        {"ch 1 2 \"text", {"ch", "1", "2"}, 7, 7},
        {"ch 1 2 a\"b", {"ch", "1", "2"}, 8, 7},
        {"abcdefg=h", {}, 7, 0},
        {"abcdefgh=", {}, 8, 0},
        {"abcdefghijklmno\x01", {}, 15, 0},
        {"abcdefghijklmnop\x1F", {}, 16, 0},
        {"abcdefghijklmnopq r\"s", {"abcdefghijklmnopq"}, 19, 18},
        {"a b c d e f g h i j k l\"", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, 23, 22},
    };
    std::array<std::basic_string_view<Unit>, 32> tokens{};
    for (const auto& c : cases) {
        const std::basic_string<Unit> line = Widen<Unit>(c.line);
        const jww::token_split::Split<Unit> split =
            jww::token_split::SplitAtBlanks(std::basic_string_view<Unit>(line), tokens);
        ASSERT_EQ(split.count, static_cast<std::int32_t>(c.tokens.size())) << c.line;
        for (std::size_t k = 0; k < c.tokens.size(); ++k) {
            EXPECT_EQ(tokens[k], Widen<Unit>(c.tokens[k])) << c.line << ", token " << k;
        }
        if (c.stop < 0) {
            EXPECT_EQ(split.stop, nullptr) << c.line;
        } else {
            EXPECT_EQ(split.stop, line.data() + c.stop) << c.line;
            EXPECT_EQ(split.run, line.data() + c.run) << c.line;
        }
    }
}

// A full table ends the splitting; the rest of the line, a stop included,
// is not looked at.
TYPED_TEST(TokenSplitUnits, AFullTableEndsTheSplitting)
{
    using Unit = TypeParam;
    const std::basic_string<Unit> line = Widen<Unit>("a b c d e\x01");
    for (const char* tail : {"", " ", "\t"}) {
        std::array<std::basic_string_view<Unit>, 3> tokens{};
        const std::basic_string<Unit> full = Widen<Unit>(std::string("a b c") + tail);
        const jww::token_split::Split<Unit> split =
            jww::token_split::SplitAtBlanks(std::basic_string_view<Unit>(full), tokens);
        EXPECT_EQ(split.stop, nullptr);
        EXPECT_EQ(split.count, 3);
        EXPECT_EQ(tokens[2], Widen<Unit>("c"));
    }
    std::array<std::basic_string_view<Unit>, 3> tokens{};
    const jww::token_split::Split<Unit> split =
        jww::token_split::SplitAtBlanks(std::basic_string_view<Unit>(line), tokens);
    EXPECT_EQ(split.stop, nullptr);
    EXPECT_EQ(split.count, 3);
    EXPECT_EQ(tokens[0], Widen<Unit>("a"));
    EXPECT_EQ(tokens[2], Widen<Unit>("c"));
}

}  // namespace
