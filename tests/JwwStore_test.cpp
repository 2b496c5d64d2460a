// The entity store: acceptance of the adders, the fields they store, the
// overloads with an attribute record, and the attribute setters.
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"

#include "jww/internal/TJGdataInternals.h"
#include "support/NamedCases.h"
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using Access = TJGdataInternals;

// Compares the seven fields one by one in the order of the record's brace initialisers. A field
// added to the record has to be added here and in AttrText too, or the tests would not notice a
// wrong value in it.
bool SameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b)
{
    return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col && a.Ltp == b.Ltp &&
           a.Wid == b.Wid && a.Attr == b.Attr;
}

// Prints the fields in the same order as the brace initialisers, so a failure message can be held
// directly against a literal such as {2, 3, 4, 5, 6, 7, 5}.
std::string AttrText(const TJwwEntAttr& a)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    return "(" + std::to_string(a.IPNo) + "," + std::to_string(a.LGrp) + "," + std::to_string(a.Lay) + "," +
           std::to_string(a.Col) + "," + std::to_string(a.Ltp) + "," + std::to_string(a.Wid) + "," +
           std::to_string(a.Attr) + ")";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

// Both arguments are evaluated once for the comparison and again for the message when it fails, so
// they should have no side effects. A braced literal has to be wrapped in parentheses, because the
// preprocessor would split it at its commas.
#define EXPECT_ATTR(expected, actual) \
    EXPECT_TRUE(SameAttr(expected, actual)) << "expected " << AttrText(expected) << " got " << AttrText(actual)

// Total of the list counts of every kind: the index must always equal it.
std::int32_t ListTotal(const TJGdata& j)
{
    std::int32_t total = 0;
    // Sums the counts, not the vector sizes: the lists grow in blocks of a thousand, so size() is
    // normally larger than the number of stored elements.
    jww::ForEachEntityList(j, [&total](auto, std::int32_t count, const auto&) { total += count; });
    return total;
}

// The count of every kind, by kind number (1..Count; 0 unused).
using KindCounts = std::array<std::int32_t, JwwKind::Count + 1>;

KindCounts CountsOf(const TJGdata& j)
{
    // The braces zero the whole array, so the unused slot 0 compares equal in any two snapshots.
    KindCounts counts{};
    for (std::int32_t k = 1; k <= JwwKind::Count; ++k) counts[static_cast<std::size_t>(k)] = jww::EntityCount(j, k);
    return counts;
}

// ---------------------------------------------------------------------------
// Acceptance: every adder either adds exactly one entity of the stated kind
// (one index entry naming the new element) or changes nothing at all.
// ---------------------------------------------------------------------------

struct AcceptCase {
    // Becomes part of the test name, so it must stay unique after the characters that test names
    // do not allow have been replaced.
    const char* name;
    // Runs on a store that already holds one circle, so a case for a circle finds its list
    // non-empty and a case for another kind finds its own list empty.
    std::function<void(TJGdata&)> add;
    // The list the entity ends up in, which need not match the adder: A_Solid4 with two
    // neighbouring corners equal gives Sld3, and A_SolidD gives SldE.
    std::int32_t kind;  // 0: nothing is added
};

// The cases sit on both sides of the 1e-10 tolerance, and the adders treat the limit itself
// differently. A line with an extent of exactly 1e-10 is accepted, a radius of 1e-10 is refused. A
// text vector of (1e-10, -1e-10) is refused although it is about 1.4e-10 long, so its components
// count, not its length. A four-point solid survives as a triangle when neighbouring corners
// coincide, but is refused when opposite ones do (P1=P3 or P2=P4), or when the triangle left over
// is itself degenerate.
const AcceptCase kAcceptCases[] = {
    {"line_5e-11_in_x", [](TJGdata& j) { j.A_Line(0, 0, 5e-11, 0); }, 0},
    {"line_1e-10_in_x", [](TJGdata& j) { j.A_Line(0, 0, 1e-10, 0); }, JwwKind::Line},
    {"line_1e-10_in_y", [](TJGdata& j) { j.A_Line(3, 3, 3, 3 + 1e-10 * 2); }, JwwKind::Line},
    {"line_zero", [](TJGdata& j) { j.A_Line(5, 5, 5, 5); }, 0},
    {"point_at_origin", [](TJGdata& j) { j.A_Ten(0, 0); }, JwwKind::Pnt},
    {"mark_any", [](TJGdata& j) { j.A_Mark(0, 0, 0, 0, 99); }, JwwKind::Mark},
    {"circle_r_5e-11", [](TJGdata& j) { j.A_Circle(1, 1, 5e-11); }, 0},
    {"circle_r_1e-10", [](TJGdata& j) { j.A_Circle(1, 1, 1e-10); }, 0},
    {"circle_r_0", [](TJGdata& j) { j.A_Circle(1, 1, 0); }, 0},
    {"circle_r_negative", [](TJGdata& j) { j.A_Circle(1, 1, -3); }, 0},
    {"circle_r_2e-10", [](TJGdata& j) { j.A_Circle(1, 1, 2e-10); }, JwwKind::Circ},
    {"arc_r_5e-11", [](TJGdata& j) { j.A_Arc(0, 0, 5e-11, 0, 1, 1, 0); }, 0},
    {"arc_r_negative", [](TJGdata& j) { j.A_Arc(0, 0, -1, 0, 1, 1, 0); }, 0},
    {"arc_r_2e-10", [](TJGdata& j) { j.A_Arc(0, 0, 2e-10, 0, 1, 1, 0); }, JwwKind::Arc},
    {"arc_flatness_0_still_added", [](TJGdata& j) { j.A_Arc(0, 0, 5, 0, 1, 0, 0); }, JwwKind::Arc},
    {"text_zero_vector", [](TJGdata& j) { j.A_Text(0, 1, 1, 0, 0, u"abc"); }, 0},
    {"text_vector_1e-10", [](TJGdata& j) { j.A_Text(0, 1, 1, 1e-10, -1e-10, u"abc"); }, 0},
    {"text_vector_y_only", [](TJGdata& j) { j.A_Text(0, 1, 1, 0, 1, u"abc"); }, JwwKind::Text},
    {"text_only_blanks", [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u" \u3000\t\x01 "); }, 0},
    {"text_empty", [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u""); }, 0},
    {"text_blanks_around_letter", [](TJGdata& j) { j.A_Text(0, 0, 0, 1, 0, u"  a "); }, JwwKind::Text},
    {"dim_degenerate_line", [](TJGdata& j) { j.A_Dim(0, 0, 5e-11, 5e-11, 0, 0, 1, 0, u"x"); }, 0},
    {"dim_zero_text_vector", [](TJGdata& j) { j.A_Dim(0, 0, 1, 0, 0, 0, 0, 1e-10, u"x"); }, 0},
    {"dim_line_1e-10", [](TJGdata& j) { j.A_Dim(0, 0, 0, 1e-10, 0, 0, 1, 0, u"x"); }, JwwKind::Dim},
    {"solid2_coincide", [](TJGdata& j) { j.A_Solid2(1, 1, 1 + 5e-11, 1); }, 0},
    {"solid2_ok", [](TJGdata& j) { j.A_Solid2(1, 1, 2, 1); }, JwwKind::Sld2},
    {"solid3_collinear_distinct", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 2, 0); }, JwwKind::Sld3},
    {"solid3_p1_eq_p3", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 0, 0); }, 0},
    {"solid3_p2_eq_p3", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 1, 0); }, 0},
    {"solid4_distinct", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, JwwKind::Sld4},
    {"solid4_crossing_distinct", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 1, 1, 0, 0, 1); }, JwwKind::Sld4},
    {"solid4_p1_eq_p2", [](TJGdata& j) { j.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1); }, JwwKind::Sld3},
    {"solid4_p1_eq_p3", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0},
    {"solid4_p1_eq_p4", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, JwwKind::Sld3},
    {"solid4_p2_eq_p3", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1); }, JwwKind::Sld3},
    {"solid4_p2_eq_p4", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, 0},
    {"solid4_p3_eq_p4", [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, JwwKind::Sld3},
    {"solid4_p1_p2_p4_same", [](TJGdata& j) { j.A_Solid4(0, 0, 0, 0, 1, 1, 0, 0); }, 0},
    {"solidC_code_5", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, 5); }, JwwKind::SldC},
    {"solidC_code_0", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, 0); }, JwwKind::SldC},
    {"solidC_code_100", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, 100); }, JwwKind::SldC},
    {"solidC_code_-1", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, -1); }, JwwKind::SldC},
    {"solidC_code_1", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, 1); }, 0},
    {"solidC_flatness_0", [](TJGdata& j) { j.A_SolidC(0, 0, 1, 0, 0, 0, 6.28, 0); }, 0},
    {"solidC_r_1e-10", [](TJGdata& j) { j.A_SolidC(0, 0, 1e-10, 1, 0, 0, 6.28, 0); }, 0},
    {"solidD_code_5", [](TJGdata& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 6.28, 5); }, 0},
    {"solidD_code_-1", [](TJGdata& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 6.28, -1); }, 0},
    {"solidD_code_100", [](TJGdata& j) { j.A_SolidD(0, 0, 1, -1, 0, 0, 6.28, 100); }, JwwKind::SldE},
    {"solidO_ri_eq_r", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 6.28, 2); }, 0},
    {"solidO_ri_above_r", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 6.28, 3); }, 0},
    {"solidO_ri_0", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 6.28, 0); }, 0},
    {"solidO_ri_just_inside", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 6.28, 2 - 2e-10); }, JwwKind::SldO},
    {"solidO_flatness_0", [](TJGdata& j) { j.A_SolidO(0, 0, 2, 0, 0, 0, 6.28, 1); }, 0},
    {"solidG_ri_eq_r", [](TJGdata& j) { j.A_SolidG(0, 0, 2, 1, 0, 0, 6.28, 2); }, 0},
    {"solidG_ok", [](TJGdata& j) { j.A_SolidG(0, 0, 2, 1, 0, 0, 6.28, 1); }, JwwKind::SldG},
};

class StoreAcceptance : public ::testing::TestWithParam<AcceptCase> {};

// Compares snapshots of all the list counts taken before and after the call, so an entity that
// lands in the wrong list fails as clearly as one that is missing or added twice.
TEST_P(StoreAcceptance, AddsOneEntityOfItsKindOrNothing)
{
    const AcceptCase& c = GetParam();
    TJGdata j;
    j.A_Circle(0, 0, 1);  // something before, so positions are not all 0
    const std::int32_t entBefore = j.EntN;
    const KindCounts countsBefore = CountsOf(j);

    c.add(j);

    const KindCounts countsAfter = CountsOf(j);
    // Starts at 1 because slot 0 is unused. For a refused case c.kind is 0, which no k equals, so
    // every list must then keep its count.
    for (std::size_t k = 1; k < countsAfter.size(); ++k) {
        EXPECT_EQ(countsAfter[k], countsBefore[k] + (k == static_cast<std::size_t>(c.kind) ? 1 : 0))
            << "list of kind " << k;
    }
    EXPECT_EQ(j.EntN, ListTotal(j));
    if (c.kind == 0) {
        EXPECT_EQ(j.EntN, entBefore);
    } else {
        // Has to stop the test on failure, because the next two lines read the last index entry
        // through EntN - 1.
        ASSERT_EQ(j.EntN, entBefore + 1);
        EXPECT_EQ(j.EntNo[static_cast<std::size_t>(j.EntN) - 1].yn, c.kind);
        // The position is zero-based within its own kind, so it equals the count before the call.
        // For circle_r_2e-10 the circle added first holds position 0 and the new one gets 1; for a
        // line it is 0 although EntN is already 2.
        EXPECT_EQ(j.EntNo[static_cast<std::size_t>(j.EntN) - 1].no, countsBefore[static_cast<std::size_t>(c.kind)]);
    }
    EXPECT_EQ(j.t_MemN, 0) << "the store writes no command";
}

INSTANTIATE_TEST_SUITE_P(Adders, StoreAcceptance, ::testing::ValuesIn(kAcceptCases),
                         [](const ::testing::TestParamInfo<AcceptCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name. The replacement keeps the names distinct:
                             // solidC_code_-1 becomes solidC_code__1 with two underscores, next to
                             // solidC_code_1.
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (ch == '-' || ch == '.') ch = '_';
                             return n;
                         });

// ---------------------------------------------------------------------------
// Stored fields with a distinctive working state.
// ---------------------------------------------------------------------------

class StoreFields : public ::testing::Test {
protected:
    // Gives nearly every attribute its own number, so a value stored in the wrong field shows up.
    // The colours are told apart as well: 5 for lines, 8 for points and marks, 9 for text of kind
    // 3, and 0x123456 for solids. The last argument 0 of the colour and line type setters stores
    // the number without mapping it.
    void SetUp() override
    {
        j.A_LGrp(3);
        j.A_Lay(4);
        j.A_Col(5, 0);
        j.A_Ltp(6, 0);
        j.A_Wid(7);
        j.A_PCol(8, 0);
        j.A_SCol(0x123456);
        // The value 5 passes the setter unchanged. A_Attr keeps the low five bits and drops 8 when
        // 16 is also set, so 31 would have been stored as 23.
        j.A_Attr(5);
        Access::SetIPNo(j, 2);
        j.A_Mbs(4);
        j.A_Font(u"Font A");
        // In order the width, height, spacing and colour of text kind 3, which the text tests
        // expect back as mw, mh, md and the attribute colour.
        j.Mojisyu[3] = TJwwMojisyu{4.0, 4.5, 0.5, 9};
        // Must mirror the setter calls above; a change to one of them needs the same change here.
        working = TJwwEntAttr{2, 3, 4, 5, 6, 7, 5};
    }
    // Points, marks and texts differ from the working attributes only in their colour, so their
    // expected records are built from the working one.
    TJwwEntAttr WithCol(std::int32_t col) const
    {
        TJwwEntAttr a = working;
        a.Col = col;
        return a;
    }
    TJGdata j;
    TJwwEntAttr working;
};

TEST_F(StoreFields, LineCircleArcStoreArgumentsInOrder)
{
    j.A_Line(1, 2, 3, 4);
    j.A_Circle(5, 6, 7);
    j.A_Arc(1, 2, 3, 0.5, 1.5, 0.25, 0.75);
    // The flatness 5e-11 is below the tolerance without being exactly zero, so this arc checks
    // that such values are handled like zero. The arc is still added, unlike a solid with no
    // flatness.
    j.A_Arc(1, 2, 3, 0.5, 1.5, 5e-11, 0.75);
    const TJwwEntLine& l = j.EntLine[0];
    EXPECT_ATTR(working, l.att);
    EXPECT_EQ(l.CrvNo, 0);
    // The arrays are compared exactly, since the arguments must be stored without any arithmetic.
    // The inner parentheses keep the commas of the template arguments and braces away from the
    // macro.
    EXPECT_EQ((std::array<double, 4>{l.x1, l.y1, l.x2, l.y2}), (std::array<double, 4>{1, 2, 3, 4}));
    const TJwwEntCircle& c = j.EntCirc[0];
    EXPECT_ATTR(working, c.att);
    EXPECT_EQ((std::array<double, 3>{c.cx, c.cy, c.cr}), (std::array<double, 3>{5, 6, 7}));
    const TJwwEntArc& a = j.EntArc[0];
    EXPECT_ATTR(working, a.att);
    EXPECT_EQ((std::array<double, 7>{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
              (std::array<double, 7>{1, 2, 3, 0.5, 1.5, 0.25, 0.75}));
    EXPECT_EQ(j.EntArc[1].he, 1.0) << "a flatness of zero is stored as 1";
}

TEST_F(StoreFields, PointsAndMarksTakeThePointColour)
{
    j.A_Ten(0, 0);
    // Each row gives the scale and code passed in, then the pair expected in the store. A scale
    // within 1e-10 of zero, of either sign, is stored as 1, while -2 is a real scale and stays. In
    // the rows with such a scale, the codes 12 and -8 end up as -3, whereas -7 and 0 are kept;
    // with a real scale, 3 and 11 are kept.
    struct {
        double bai;
        std::int32_t cod;
        double storedBai;
        std::int32_t storedCod;
    } const marks[] = {
        {2, 3, 2, 3}, {0, 12, 1, -3}, {5e-11, -8, 1, -3}, {-5e-11, -7, 1, -7}, {-2, 11, -2, 11}, {1e-10, 0, 1, 0},
    };
    for (const auto& m : marks) j.A_Mark(1, 2, m.bai, 0.5, m.cod);
    EXPECT_ATTR(WithCol(8), j.EntPnt[0].att);
    EXPECT_EQ(j.EntPnt[0].px, 0);
    // Stops here if a mark was refused or added twice, because the loop pairs element k with row
    // k.
    ASSERT_EQ(j.EntMarkN, 6);
    for (std::size_t k = 0; k < std::size(marks); ++k) {
        const TJwwEntMark& e = j.EntMark[k];
        EXPECT_ATTR(WithCol(8), e.att);
        EXPECT_EQ(e.bai, marks[k].storedBai) << k;
        EXPECT_EQ(e.cod, marks[k].storedCod) << k;
        EXPECT_EQ(e.px, 1);
        EXPECT_EQ(e.py, 2);
        EXPECT_EQ(e.ang, 0.5);
    }
}

// Kind 3 takes its sizes and colour from the Mojisyu[3] entry of the fixture, so the record must
// show 4.0, 4.5, 0.5 and colour 9 and none of the nines given as sizes to A_Mjs.
TEST_F(StoreFields, TextOfADrawingKindTakesTheKindsSizesAndColour)
{
    j.A_Mjs(3, 9, 9, 9, 1, 0);  // the free values must be ignored
    j.A_Text(10, 1, 2, 3, 4, u"  a ");
    const TJwwEntText& t = j.EntText[0];
    EXPECT_ATTR(WithCol(9), t.att);
    EXPECT_EQ(t.no, 0) << "a prefix number out of range becomes 0";
    EXPECT_EQ(t.cc, 4);
    // The kind number is stored beside the sizes copied from it, so the text carries both.
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ((std::array<double, 3>{t.mw, t.mh, t.md}), (std::array<double, 3>{4.0, 4.5, 0.5}));
    EXPECT_EQ((std::array<double, 4>{t.x1, t.y1, t.x2, t.y2}), (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(t.fo, u"Font A");
    EXPECT_EQ(t.st, u"  a ") << "the text is stored with its blanks";
}

TEST_F(StoreFields, TextOfTheFreeKindTakesTheFreeSizeAndColour)
{
    // Kind 0 is the one whose size and colour come from the arguments of A_Mjs themselves: 2.5,
    // 3.5, 0.25 and colour 6.
    j.A_Mjs(0, 2.5, 3.5, 0.25, 6, 0);
    // 9 is the largest prefix number that is kept; the test above passes 10 and gets 0.
    j.A_Text(9, 0, 0, 1, 0, u"x");
    const TJwwEntText& t = j.EntText[0];
    EXPECT_ATTR(WithCol(6), t.att);
    EXPECT_EQ(t.no, 9);
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ((std::array<double, 3>{t.mw, t.mh, t.md}), (std::array<double, 3>{2.5, 3.5, 0.25}));
}

TEST_F(StoreFields, DimensionStoresLineTextAndDefaultLength)
{
    // The zero sizes and colour given here must not reach the text. Kind 3 brings its own, which
    // is why the height below is 4.5 and the colour 9.
    j.A_Mjs(3, 0, 0, 0, 0, 0);
    // A text that is empty or holds only blanks, the ideographic space included, is replaced by
    // the length of the line. (3, 4) gives 5 with no decimals, and (1, 1) gives the root of 2
    // rounded to ten decimals. A text with any visible character is stored as given, with its
    // blanks.
    struct {
        double lx2, ly2;
        std::u16string given, stored;
    } const cases[] = {
        {3, 4, u"", u"5"},
        {1, 1, u" \u3000", u"1.4142135624"},
        {1, 1, u" 12 ", u" 12 "},
    };
    for (const auto& c : cases) j.A_Dim(0, 0, c.lx2, c.ly2, 5, 6, 1, 0, c.given);
    ASSERT_EQ(j.EntDimN, 3);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const TJwwEntDim& d = j.EntDim[k];
        EXPECT_EQ(d.txt.st, cases[k].stored) << k;
        // A dimension holds three attribute records: its own, that of its line and that of its
        // text. The first two take the working attributes, and only the text gets the colour of
        // the text kind.
        EXPECT_ATTR(working, d.att);
        EXPECT_ATTR(working, d.lin.att);
        EXPECT_ATTR(WithCol(9), d.txt.att);
        EXPECT_EQ(d.lin.CrvNo, 0);
        EXPECT_EQ((std::array<double, 4>{d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2}),
                  (std::array<double, 4>{0, 0, cases[k].lx2, cases[k].ly2}));
        // A_Dim has no parameter for the prefix number; its text is given 2.
        EXPECT_EQ(d.txt.no, 2);
        EXPECT_EQ(d.txt.cn, 3);
        EXPECT_EQ(d.txt.cc, 4);
        EXPECT_EQ(d.txt.mh, 4.5);
        EXPECT_EQ((std::array<double, 4>{d.txt.x1, d.txt.y1, d.txt.x2, d.txt.y2}), (std::array<double, 4>{5, 6, 1, 0}));
        EXPECT_EQ(d.txt.fo, u"Font A");
    }
}

TEST_F(StoreFields, SolidsTakeTheSolidColourValue)
{
    j.A_Solid2(0, 0, 1, 0);
    j.A_Solid3(0, 0, 1, 0, 1, 1);
    j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    j.A_SolidC(1, 2, 3, 0.5, 0.25, 0.125, 6, 100);
    j.A_SolidD(1, 2, 3, 0.5, 0.25, 0.125, 6, 0);
    j.A_SolidO(1, 2, 3, 0.5, 0.25, 0.125, 6, 1.5);
    j.A_SolidG(1, 2, 3, 0.5, 0.25, 0.125, 6, 2.5);
    // Seven calls give seven entities, one in each list, so each can be read at position 0 below.
    EXPECT_EQ(j.EntN, 7);
    for (const TJwwEntAttr* a : {&j.EntSld2[0].att, &j.EntSld3[0].att, &j.EntSld4[0].att, &j.EntSldC[0].att,
                                 &j.EntSldE[0].att, &j.EntSldO[0].att, &j.EntSldG[0].att}) {
        EXPECT_ATTR(working, *a);
    }
    // The solid colour is a field of its own beside the attribute record. The record keeps the
    // working colour 5 while Color holds the value from A_SCol.
    for (std::int32_t col : {j.EntSld2[0].Color, j.EntSld3[0].Color, j.EntSld4[0].Color, j.EntSldC[0].Color,
                             j.EntSldE[0].Color, j.EntSldO[0].Color, j.EntSldG[0].Color}) {
        EXPECT_EQ(col, 0x123456);
    }
    const TJwwEntSld4& q = j.EntSld4[0];
    EXPECT_EQ((std::array<double, 8>{q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4}),
              (std::array<double, 8>{0, 0, 1, 0, 1, 1, 0, 1}));
    const TJwwEntSldC& c = j.EntSldC[0];
    // The argument order differs from A_Arc: he and ka come before sa and da here, but after sa
    // and ea there. Mixing up the two orders would compile without complaint, as all of them are
    // doubles.
    EXPECT_EQ((std::array<double, 7>{c.cx, c.cy, c.cr, c.he, c.ka, c.sa, c.da}),
              (std::array<double, 7>{1, 2, 3, 0.5, 0.25, 0.125, 6}));
    EXPECT_EQ(c.fl, 100);
    EXPECT_EQ(j.EntSldE[0].fl, 0);
    EXPECT_EQ(j.EntSldO[0].ri, 1.5);
    EXPECT_EQ(j.EntSldG[0].ri, 2.5);
    EXPECT_EQ(j.EntSldG[0].da, 6);
}

// A degenerate quadrilateral becomes the triangle that the four-point solid
// command would write, with its corners in that order.
TEST(StoreSolid4, ReducedTriangleKeepsTheCornersOfTheCommand)
{
    struct {
        const char* name;
        std::array<double, 8> quad;
        std::array<double, 6> triangle;
    } const cases[] = {
        {"P1=P2", {0, 0, 0, 0, 2, 0, 2, 2}, {0, 0, 2, 0, 2, 2}},
        {"P1=P4", {0, 0, 1, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 1, 1}},
        {"P2=P3", {0, 0, 1, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1}},
        {"P3=P4", {0, 0, 1, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh store, because the checks read the first triangle and the first
        // index entry.
        TJGdata j;
        const auto& q = c.quad;
        j.A_Solid4(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        ASSERT_EQ(j.EntSld3N, 1) << c.name;
        const TJwwEntSld3& t = j.EntSld3[0];
        EXPECT_EQ((std::array<double, 6>{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}), c.triangle) << c.name;
        // The reduction replaces the quadrilateral; it must not leave one behind in its own list
        // next to the triangle.
        EXPECT_EQ(j.EntSld4N, 0);
        EXPECT_EQ(j.EntNo[0].yn, JwwKind::Sld3);
    }
}

// ---------------------------------------------------------------------------
// Overloads with an attribute record.
// ---------------------------------------------------------------------------

struct AtCase {
    const char* name;
    // Calls the overload that takes the attribute record as its first argument, with input that
    // the adder accepts.
    std::function<void(TJGdata&, TJwwEntAttr)> add;
    std::int32_t kind;
    std::function<void(TJGdata&, TJwwEntAttr)> reject;  // the same adder with input it rejects
};

// The attributes of the last element of the list of kind `kind`.
TJwwEntAttr LastAttr(const TJGdata& j, std::int32_t kind)
{
    // VisitKind turns the run-time kind number into a compile-time tag, which picks the list type.
    // The last element is found through the count, as the vector has unused slots after it. The
    // list must hold at least one element, since the position is the count minus 1.
    TJwwEntAttr att{};
    jww::VisitKind(kind, [&](auto k) {
        using List = jww::TJwwEntityList<decltype(k)::value>;
        att = List::List(j)[static_cast<std::size_t>(List::Count(j)) - 1].att;
    });
    return att;
}

// The rejected input must leave the store wholly unchanged. For solid4 it therefore makes the
// opposite corners P1 and P3 equal; equal neighbours would still add a triangle. The empty text in
// the dim row is no reason to refuse, since the length takes its place. Points and marks have no
// rejected input here and carry nullptr instead.
const AtCase kAtCases[] = {
    {"line", [](TJGdata& j, TJwwEntAttr a) { j.A_Line(a, 0, 0, 1, 1); }, JwwKind::Line,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Line(a, 1, 1, 1, 1); }},
    {"circle", [](TJGdata& j, TJwwEntAttr a) { j.A_Circle(a, 0, 0, 1); }, JwwKind::Circ,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Circle(a, 0, 0, 0); }},
    {"arc", [](TJGdata& j, TJwwEntAttr a) { j.A_Arc(a, 0, 0, 1, 0, 1, 1, 0); }, JwwKind::Arc,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Arc(a, 0, 0, 0, 0, 1, 1, 0); }},
    {"text", [](TJGdata& j, TJwwEntAttr a) { j.A_Text(a, 1, 0, 0, 1, 0, u"t"); }, JwwKind::Text,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Text(a, 0, 0, 0, 0, 0, u"t"); }},
    {"point", [](TJGdata& j, TJwwEntAttr a) { j.A_Ten(a, 0, 0); }, JwwKind::Pnt, nullptr},
    {"mark", [](TJGdata& j, TJwwEntAttr a) { j.A_Mark(a, 0, 0, 1, 0, 1); }, JwwKind::Mark, nullptr},
    {"dim", [](TJGdata& j, TJwwEntAttr a) { j.A_Dim(a, 0, 0, 1, 0, 0, 0, 1, 0, u""); }, JwwKind::Dim,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Dim(a, 0, 0, 0, 0, 0, 0, 1, 0, u""); }},
    {"solid2", [](TJGdata& j, TJwwEntAttr a) { j.A_Solid2(a, 0, 0, 1, 0); }, JwwKind::Sld2,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Solid2(a, 0, 0, 0, 0); }},
    {"solid3", [](TJGdata& j, TJwwEntAttr a) { j.A_Solid3(a, 0, 0, 1, 0, 1, 1); }, JwwKind::Sld3,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Solid3(a, 0, 0, 0, 0, 1, 1); }},
    {"solid4", [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 1, 0, 1, 1, 0, 1); }, JwwKind::Sld4,
     [](TJGdata& j, TJwwEntAttr a) { j.A_Solid4(a, 0, 0, 1, 0, 0, 0, 0, 1); }},
    {"solidC", [](TJGdata& j, TJwwEntAttr a) { j.A_SolidC(a, 0, 0, 1, 1, 0, 0, 1, 5); }, JwwKind::SldC,
     [](TJGdata& j, TJwwEntAttr a) { j.A_SolidC(a, 0, 0, 1, 1, 0, 0, 1, 1); }},
    {"solidD", [](TJGdata& j, TJwwEntAttr a) { j.A_SolidD(a, 0, 0, 1, 1, 0, 0, 1, 0); }, JwwKind::SldE,
     [](TJGdata& j, TJwwEntAttr a) { j.A_SolidD(a, 0, 0, 1, 1, 0, 0, 1, 5); }},
    {"solidO", [](TJGdata& j, TJwwEntAttr a) { j.A_SolidO(a, 0, 0, 2, 1, 0, 0, 1, 1); }, JwwKind::SldO,
     [](TJGdata& j, TJwwEntAttr a) { j.A_SolidO(a, 0, 0, 1, 1, 0, 0, 1, 1); }},
    {"solidG", [](TJGdata& j, TJwwEntAttr a) { j.A_SolidG(a, 0, 0, 2, 1, 0, 0, 1, 1); }, JwwKind::SldG,
     [](TJGdata& j, TJwwEntAttr a) { j.A_SolidG(a, 0, 0, 1, 1, 0, 0, 1, 1); }},
};

// Every kind that has an adder has its cases in both tables; blocks have
// none, only the reader stores them.
TEST(StoreCases, EveryKindWithAnAdderHasItsCases)
{
    for (std::int32_t k = 1; k <= JwwKind::Count; ++k) {
        if (k == JwwKind::Blk) continue;
        // A generic lambda, because the two tables have different element types that share only
        // the name of the kind field.
        const auto ofKind = [k](const auto& c) { return c.kind == k; };
        EXPECT_TRUE(std::any_of(std::begin(kAcceptCases), std::end(kAcceptCases), ofKind)) << JwwKind::Name(k);
        // Exactly one row is wanted per kind here, while the acceptance table may hold several.
        EXPECT_EQ(std::count_if(std::begin(kAtCases), std::end(kAtCases), ofKind), 1) << JwwKind::Name(k);
    }
}

class StoreWithAttr : public ::testing::TestWithParam<AtCase> {};
// A suite of its own, because it runs on only part of the table: the cases that have a rejecting
// call.
class StoreWithAttrRejected : public ::testing::TestWithParam<AtCase> {};

// The working colours 4, 6 and 7 all differ from the record's 14, so a colour taken from the
// working state instead of the record would show, whichever of the three the kind normally uses.
TEST_P(StoreWithAttr, TheRecordReplacesAllSevenAttributes)
{
    const AtCase& c = GetParam();
    TJGdata j;
    j.A_Col(4, 0);
    j.A_PCol(6, 0);
    j.A_Mjs(0, 2, 2, 0, 7, 0);  // free kind: the text colour would be 7
    // The 31 must arrive whole. A_Attr would turn it into 23, so this also shows that the record
    // does not go through the rules of the setter.
    const TJwwEntAttr at{11, 12, 13, 14, 15, 16, 31};
    c.add(j, at);
    ASSERT_EQ(jww::EntityCount(j, c.kind), 1);
    EXPECT_ATTR(at, LastAttr(j, c.kind));
    EXPECT_EQ(j.EntNo[0].yn, c.kind);
}

// The first element is stored with ones and the refused call carries nines. An overload that wrote
// its record to the last element without checking that one had been added would turn the ones into
// nines.
TEST_P(StoreWithAttrRejected, LeavesThePreviousElementAlone)
{
    const AtCase& c = GetParam();
    TJGdata j;
    c.add(j, TJwwEntAttr{1, 1, 1, 1, 1, 1, 1});
    const TJwwEntAttr first = LastAttr(j, c.kind);
    const std::int32_t before = j.EntN;
    c.reject(j, TJwwEntAttr{9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(j.EntN, before);
    EXPECT_ATTR(first, LastAttr(j, c.kind));
}

std::vector<AtCase> RejectableCases()
{
    std::vector<AtCase> v;
    // An empty std::function tests as false, which leaves out the rows that hold nullptr.
    for (const AtCase& c : kAtCases)
        if (c.reject) v.push_back(c);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Adders, StoreWithAttr, ::testing::ValuesIn(kAtCases), test_support::CaseName);
INSTANTIATE_TEST_SUITE_P(Adders, StoreWithAttrRejected, ::testing::ValuesIn(RejectableCases()), test_support::CaseName);

TEST(StoreWithAttrRules, FieldsOutsideTheRecordKeepWhatThePlainAdderStored)
{
    TJGdata j;
    j.A_SCol(777);
    j.A_Mjs(0, 2.5, 3, 0, 7, 0);
    j.A_Mbs(3);
    // The record sets only the seven attributes. The solid colour 777, the text size 2.5 and the
    // value 3 from A_Mbs still come from the working state, while the colour 3 of the record beats
    // the text colour 7 and the point colour.
    const TJwwEntAttr at{0, 1, 2, 3, 4, 5, 0};
    j.A_Solid2(at, 0, 0, 1, 0);
    j.A_Text(at, 4, 0, 0, 1, 0, u"t");
    j.A_Ten(at, 0, 0);
    EXPECT_EQ(j.EntSld2[0].Color, 777);
    EXPECT_EQ(j.EntText[0].att.Col, 3) << "no correction by the text kind";
    EXPECT_EQ(j.EntText[0].no, 4);
    EXPECT_EQ(j.EntText[0].cc, 3);
    EXPECT_EQ(j.EntText[0].mw, 2.5);
    EXPECT_EQ(j.EntPnt[0].att.Col, 3);
}

TEST(StoreWithAttrRules, DimensionTextKeepsTheColourOfADrawingTextKind)
{
    // With kind 2 the dimension text takes colour 8 from Mojisyu[2] even though a record is given.
    // With kind 0 it takes the record's 3, not the free colour 6. A plain text with a record
    // differs: it takes the record's colour.
    struct {
        std::int32_t mjs;
        std::int32_t textCol;
    } const cases[] = {{2, 8}, {0, 3}};
    for (const auto& c : cases) {
        TJGdata j;
        j.Mojisyu[2].MjsC = 8;
        j.A_Mjs(c.mjs, 2, 2, 0, 6, 0);
        const TJwwEntAttr at{1, 2, 3, 3, 5, 6, 1};
        j.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
        const TJwwEntDim& d = j.EntDim[0];
        EXPECT_ATTR(at, d.att);
        EXPECT_ATTR(at, d.lin.att);
        // Only the colour may differ from the record; the other six attributes must still come
        // from it.
        TJwwEntAttr txt = at;
        txt.Col = c.textCol;
        EXPECT_ATTR(txt, d.txt.att) << "text kind " << c.mjs;
    }
}

TEST(StoreWithAttrRules, DegenerateQuadrilateralTriangleKeepsTheWorkingAttributes)
{
    TJGdata j;
    j.A_Col(4, 0);
    j.A_LGrp(2);
    // P1 and P2 are equal, so a triangle is stored instead. The record is not applied to it, and
    // the triangle shows colour 4 and layer group 2 from the setters, not the nines.
    j.A_Solid4(TJwwEntAttr{1, 9, 9, 9, 9, 9, 1}, 0, 0, 0, 0, 1, 1, 0, 1);
    ASSERT_EQ(j.EntSld3N, 1);
    EXPECT_EQ(j.EntSld4N, 0);
    EXPECT_ATTR(Access::GetCurAttr(j), j.EntSld3[0].att);
}

// ---------------------------------------------------------------------------
// Storage growth and the index.
// ---------------------------------------------------------------------------

TEST(StoreGrowth, ListsAndIndexGrowInBlocksOfAThousand)
{
    TJGdata j;
    // Fills the first block exactly. Growth must wait for the next element, so both sizes are
    // still 1000 after the loop.
    for (int k = 0; k < 1000; ++k) j.A_Line(0, 0, 1, k);
    EXPECT_EQ(j.EntLine.size(), 1000u);
    EXPECT_EQ(j.EntNo.size(), 1000u);
    j.A_Line(0, 0, 1, 1);
    EXPECT_EQ(j.EntLine.size(), 2000u);
    EXPECT_EQ(j.EntNo.size(), 2000u);
    j.A_Ten(0, 0);  // the index follows the total, the point list its own count
    EXPECT_EQ(j.EntNo.size(), 2000u);
    EXPECT_EQ(j.EntPnt.size(), 1000u);
    // Position 1000 is the first slot of the second block and holds the line that caused the
    // growth.
    EXPECT_EQ(j.EntLine[1000].y2, 1);
    // Slot 1500 lies in the new block but beyond the count, so no adder has written to it.
    EXPECT_EQ(j.EntLine[1500].x2, 0) << "new storage is zeroed";
}

// A tool that copies stored texts passes a stored text itself; the list may
// grow under it while the new text is added.
TEST(StoreGrowth, AddingACopyOfAStoredTextWhileTheListGrows)
{
    TJGdata j;
    // Fills the block so that the next A_Text has to move the list. The text is long enough to
    // live in its own allocation and not inside the string object.
    for (int k = 0; k < 1000; ++k) j.A_Text(0, 0, 0, 1, 0, u"a text longer than the short-string buffer");
    // The argument refers to an element of the list that is about to grow, so its characters must
    // be taken over before the old storage is given up.
    j.A_Text(0, 0, 0, 1, 0, j.EntText[0].st);
    // Here the stored text goes into the dimension's own text record; the text list keeps its 1001
    // elements.
    j.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, j.EntText[1].st);
    ASSERT_EQ(j.EntTextN, 1001);
    EXPECT_EQ(j.EntText[1000].st, u"a text longer than the short-string buffer");
    EXPECT_EQ(j.EntDim[0].txt.st, u"a text longer than the short-string buffer");
}

// Positions count within each kind, not over the whole index. The reduced quadrilateral is the
// first triangle, so the real triangle after it gets position 1.
TEST(StoreIndex, EntriesOfEachKindNameTheElementsInOrder)
{
    TJGdata j;
    j.A_Line(0, 0, 1, 0);
    j.A_Ten(0, 0);
    j.A_Line(0, 0, 2, 0);
    j.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1);  // a triangle
    j.A_Solid3(0, 0, 2, 0, 2, 2);
    j.A_Ten(1, 1);
    const TJwwEntNo expected[] = {{JwwKind::Line, 0}, {JwwKind::Pnt, 0},  {JwwKind::Line, 1},
                                  {JwwKind::Sld3, 0}, {JwwKind::Sld3, 1}, {JwwKind::Pnt, 1}};
    ASSERT_EQ(j.EntN, 6);
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(j.EntNo[k].yn, expected[k].yn) << k;
        EXPECT_EQ(j.EntNo[k].no, expected[k].no) << k;
    }
}

// ---------------------------------------------------------------------------
// Attribute setters.
// ---------------------------------------------------------------------------

struct SetterCase {
    const char* name;
    std::function<void(TJGdata&)> set;
    // Reads either a working value through the internals or one of the public results, aCol and
    // aSCol, which the colour setters also fill.
    std::function<std::int32_t(const TJGdata&)> read;
    // Packed colours hold red in the low byte, then green, then blue, and a part out of range
    // counts as 0. A_SColRGB(256, 1, 1) gives 0 + 256 + 65536 = 65792, and (1, -1, 2) gives 1 + 0
    // + 131072 = 131073.
    std::int32_t expected;
};

// Groups and layers are stored unchecked, while other setters replace values out of range: a width
// of 30001 or -5 becomes 0, and so does a base point of 9. Mode 1 maps the number before it is
// stored, so colour 10 becomes 101, colour 25 becomes 116 and line type 19 becomes 31; mode 0
// keeps it.
const SetterCase kSetterCases[] = {
    {"lgrp_unchecked", [](TJGdata& j) { j.A_LGrp(-7); }, [](const TJGdata& j) { return Access::Working(j).LGrp; }, -7},
    {"lay_unchecked", [](TJGdata& j) { j.A_Lay(99); }, [](const TJGdata& j) { return Access::Working(j).Lay; }, 99},
    {"col_mode0", [](TJGdata& j) { j.A_Col(10, 0); }, [](const TJGdata& j) { return Access::Working(j).Col; }, 10},
    {"col_mode1", [](TJGdata& j) { j.A_Col(10, 1); }, [](const TJGdata& j) { return Access::Working(j).Col; }, 101},
    {"col_mode1_zero_gives_current",
     [](TJGdata& j) {
         // The current colour has to be set before the call, because A_Col reads it to resolve the
         // 0.
         j.CurCol = 6;
         j.A_Col(0, 1);
     },
     [](const TJGdata& j) { return Access::Working(j).Col; }, 6},
    {"col_rgb", [](TJGdata& j) { j.A_Col(1, 0); }, [](const TJGdata& j) { return j.aCol; }, MakeRGB(0, 192, 192)},
    {"col_rgb_mode1", [](TJGdata& j) { j.A_Col(11, 1); }, [](const TJGdata& j) { return j.aCol; }, MakeRGB(255, 0, 0)},
    {"ltp_mode1", [](TJGdata& j) { j.A_Ltp(19, 1); }, [](const TJGdata& j) { return Access::Working(j).Ltp; }, 31},
    {"ltp_mode0", [](TJGdata& j) { j.A_Ltp(19, 0); }, [](const TJGdata& j) { return Access::Working(j).Ltp; }, 19},
    {"wid_minus1_current",
     [](TJGdata& j) {
         // Only -1 stands for the current width; another negative number such as -5 gives 0.
         j.CurWid = 3;
         j.A_Wid(-1);
     },
     [](const TJGdata& j) { return Access::Working(j).Wid; }, 3},
    {"wid_30000", [](TJGdata& j) { j.A_Wid(30000); }, [](const TJGdata& j) { return Access::Working(j).Wid; }, 30000},
    {"wid_30001", [](TJGdata& j) { j.A_Wid(30001); }, [](const TJGdata& j) { return Access::Working(j).Wid; }, 0},
    {"wid_minus5", [](TJGdata& j) { j.A_Wid(-5); }, [](const TJGdata& j) { return Access::Working(j).Wid; }, 0},
    {"mbs_8", [](TJGdata& j) { j.A_Mbs(8); }, [](const TJGdata& j) { return Access::Working(j).Mbs; }, 8},
    {"mbs_9", [](TJGdata& j) { j.A_Mbs(9); }, [](const TJGdata& j) { return Access::Working(j).Mbs; }, 0},
    {"mbs_minus1", [](TJGdata& j) { j.A_Mbs(-1); }, [](const TJGdata& j) { return Access::Working(j).Mbs; }, 0},
    {"pcol_mode1", [](TJGdata& j) { j.A_PCol(25, 1); }, [](const TJGdata& j) { return Access::Working(j).PtCol; }, 116},
    {"pcol_rgb", [](TJGdata& j) { j.A_PCol(25, 1); }, [](const TJGdata& j) { return j.aCol; }, MakeRGB(128, 128, 128)},
    {"scol_max", [](TJGdata& j) { j.A_SCol(16777215); }, [](const TJGdata& j) { return j.aSCol; }, 16777215},
    {"scol_above", [](TJGdata& j) { j.A_SCol(16777216); }, [](const TJGdata& j) { return Access::Working(j).SlCol; },
     0},
    {"scol_negative", [](TJGdata& j) { j.A_SCol(-1); }, [](const TJGdata& j) { return j.aSCol; }, 0},
    {"scolrgb_red_out", [](TJGdata& j) { j.A_SColRGB(256, 1, 1); },
     [](const TJGdata& j) { return Access::Working(j).SlCol; }, 65792},
    {"scolrgb_result", [](TJGdata& j) { j.A_SColRGB(256, 1, 1); }, [](const TJGdata& j) { return j.aSCol; }, 65792},
    {"scolrgb_blue", [](TJGdata& j) { j.A_SColRGB(0, 0, 255); }, [](const TJGdata& j) { return j.aSCol; }, 16711680},
    {"scolrgb_negative", [](TJGdata& j) { j.A_SColRGB(1, -1, 2); }, [](const TJGdata& j) { return j.aSCol; }, 131073},
    {"attr_24", [](TJGdata& j) { j.A_Attr(24); }, [](const TJGdata& j) { return Access::Working(j).Attr; }, 16},
    {"attr_31", [](TJGdata& j) { j.A_Attr(31); }, [](const TJGdata& j) { return Access::Working(j).Attr; }, 23},
    {"attr_8", [](TJGdata& j) { j.A_Attr(8); }, [](const TJGdata& j) { return Access::Working(j).Attr; }, 8},
    {"attr_32", [](TJGdata& j) { j.A_Attr(32); }, [](const TJGdata& j) { return Access::Working(j).Attr; }, 0},
    {"attr_high_bits", [](TJGdata& j) { j.A_Attr(-1); }, [](const TJGdata& j) { return Access::Working(j).Attr; }, 23},
    {"mjs_rgb", [](TJGdata& j) { j.A_Mjs(2, 1, 1, 1, 3, 0); }, [](const TJGdata& j) { return j.aCol; },
     MakeRGB(0, 192, 0)},
    {"mjs_out_of_range",
     [](TJGdata& j) {
         // Kind 11 does not exist, so the current kind 4 is taken instead of 0.
         j.CurMjs = 4;
         j.A_Mjs(11, 1, 1, 1, 3, 0);
     },
     [](const TJGdata& j) { return Access::Working(j).Mjs; }, 4},
};

class StoreSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(StoreSetters, SetsTheValueAndWritesNothing)
{
    const SetterCase& c = GetParam();
    TJGdata j;
    // Puts the writer in its starting state with all force flags set, which the check at the end
    // relies on. It runs before the setter, so values the case assigns to the store are not reset.
    j.S_Init();
    c.set(j);
    EXPECT_EQ(c.read(j), c.expected);
    EXPECT_EQ(j.t_MemN, 0);
    const auto w = Access::Working(j);
    // The flags make the next attribute command be written even when its value has not changed. A
    // setter that cleared one would suppress that command.
    EXPECT_TRUE(w.FlgLGrp && w.FlgLay && w.FlgCol && w.FlgLtp && w.FlgWid && w.FlgMjs && w.FlgMbs && w.FlgFont &&
                w.FlgPCol && w.FlgSCol)
        << "the setters leave the force flags alone";
}

INSTANTIATE_TEST_SUITE_P(Setters, StoreSetters, ::testing::ValuesIn(kSetterCases), test_support::CaseName);

TEST(StoreSetterRules, FreeKindOutOfRangeTakesTheHostsFreeSize)
{
    TJGdata j;
    j.CurMjs = 0;
    j.CurMjsW = 4;
    j.CurMjsH = 5;
    j.CurMjsD = 0.5;
    j.CurMjsC = 6;
    // Kind -1 is out of range, so the current kind 0 is taken. As that is the free kind, its size
    // and colour come from the current values 4, 5, 0.5 and 6, and the arguments are ignored.
    j.A_Mjs(-1, 1, 1, 1, 2, 0);
    auto w = Access::Working(j);
    EXPECT_EQ(w.Mjs, 0);
    EXPECT_EQ((std::array<double, 3>{w.MjsW, w.MjsH, w.MjsD}), (std::array<double, 3>{4, 5, 0.5}));
    EXPECT_EQ(w.MjsC, 6);

    // In range, all five values are stored, whatever the kind; mode 1 maps
    // the colour first.
    j.A_Mjs(7, 1.5, 2.5, 0.25, 12, 1);
    // w is a copy taken before the second call, so it has to be read again.
    w = Access::Working(j);
    EXPECT_EQ(w.Mjs, 7);
    EXPECT_EQ((std::array<double, 3>{w.MjsW, w.MjsH, w.MjsD}), (std::array<double, 3>{1.5, 2.5, 0.25}));
    EXPECT_EQ(w.MjsC, 103);
    EXPECT_EQ(j.aCol, MakeRGB(0, 255, 0));  // colour 103
}

// Only an empty name and exactly <> fall back to the current font. A single blank or brackets with
// a blank between them are kept as names.
TEST(StoreSetterRules, FontEmptyOrBracketsTakesTheHostsFont)
{
    struct {
        std::u16string given, stored;
    } const cases[] = {{u"", u"Host"}, {u"<>", u"Host"}, {u" ", u" "}, {u"< >", u"< >"}, {u"Mine", u"Mine"}};
    for (const auto& c : cases) {
        TJGdata j;
        j.CurFont = u"Host";
        j.A_Font(c.given);
        EXPECT_EQ(Access::Working(j).Font, c.stored);
    }
}

TEST(StoreSetterRules, SettersAndAttributeCommandsShareTheirState)
{
    TJGdata j;
    j.S_Init();
    j.A_Col(5, 0);
    // A_Col has already stored 5, so without the flag the command would be dropped as unchanged.
    j.S_Col(5, 0);  // the force flag is still set
    ASSERT_EQ(j.t_MemN, 1);
    EXPECT_EQ(j.t_Mem[0], u"lc5");

    TJGdata k;
    k.S_Init();
    // Writes lc3 and uses up the force flag, so from here on only a changed value produces a
    // command.
    k.S_Col(3, 0);
    k.A_Col(5, 0);
    k.S_Col(5, 0);  // w_Col already holds 5
    ASSERT_EQ(k.t_MemN, 1);
    EXPECT_EQ(k.t_Mem[0], u"lc3");
}

// Pins the values that S_Init leaves for the adders: text of kind 1, line type 1, point colour 1,
// and zero for the solid colour and the remaining attributes.
TEST(StoreSetterRules, EntityAfterInitTakesTheWriterDefaults)
{
    TJGdata j;
    j.S_Init();
    j.A_Text(0, 0, 0, 1, 0, u"t");
    j.A_Solid2(0, 0, 1, 0);
    j.A_Ten(0, 0);
    EXPECT_ATTR((TJwwEntAttr{0, 0, 0, 2, 1, 0, 0}), j.EntText[0].att);  // colour of text kind 1
    EXPECT_EQ(j.EntText[0].cn, 1);
    EXPECT_EQ(j.EntText[0].cc, 0);
    EXPECT_EQ(j.EntText[0].fo, u"<ＭＳ ゴシック>");
    EXPECT_EQ(j.EntSld2[0].Color, 0);
    EXPECT_EQ(j.EntPnt[0].att.Col, 1);
}

}  // namespace
