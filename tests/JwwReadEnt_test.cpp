// The temp-file reader's entity records: what each record stores, the
// attributes it takes, the solid reductions, dimensions, curves and the
// reader state that every entity clears.
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test_support::PrintTo;

using A = TJGdataInternals;

// Feeds lines of the temp file to the reader one at a time and checks what the store then holds.
// The reader keeps its state in the store between lines, so order matters: setting lines such as
// lc4 act on entities read later, and pl or msg change how the following coordinate lines are
// taken. Tables of records drive the suites for attributes, fields and solid corners. Separate
// tests cover dimensions, curve numbers and the growth of the lists.
void Read(TJGdata& jg, const std::vector<std::u16string_view>& lines)
{
    for (const std::u16string_view line : lines) A::ReadTempLine(jg, line);
}

// The attribute record of the entity that an index entry names.
const TJwwEntAttr& AttOf(const TJGdata& j, const TJwwEntNo& e)
{
    // Returned when the lookup fails, so the caller still gets a valid reference and the test can
    // go on after the recorded failure.
    static const TJwwEntAttr none;
    const TJwwEntAttr* att = &none;
    // The number is checked against the count first, and the visit is skipped if it is out of
    // range. The returned record lies in a list of the store, so a reference should not be kept
    // while more entities are read: a growing list may move.
    if (e.no < 0 || e.no >= jww::EntityCount(j, e.yn) ||
        !jww::VisitEntity(j, e, [&att](auto, const auto& entity) { att = &entity.att; })) {
        ADD_FAILURE() << "no entity " << e.no << " of kind " << e.yn;
    }
    return *att;
}

// Every entity record, with the kind it stores and the colour its attribute
// record must carry under the state that StampsTheWorkingAttributes arranges.
struct EntityLine {
    const char* name;
    std::u16string_view line;
    int kind;
    int colour;
};

// Line colour 4, point colour 6, text kind 3 with colour 7 (hcc below).
const EntityLine kEntityLines[] = {
    {"Line", u"0 0 100 50", JwwKind::Line, 4},
    {"Circle", u"ci 10 20 5", JwwKind::Circ, 4},
    {"Arc", u"ci 10 20 5 0 3.14 1 0", JwwKind::Arc, 4},
    {"Text", u"ch 0 0 1 0 \"Hello", JwwKind::Text, 7},
    {"Point", u"pt 5 5", JwwKind::Pnt, 6},
    {"Mark", u"pt 5 5 2 0 3", JwwKind::Mark, 6},
    {"Block", u"BL 10 20 door", JwwKind::Blk, 4},
    {"Solid2", u"sl 0 0 5 5", JwwKind::Sld2, 4},
    {"Solid3", u"sl 0 0 5 0 5 5", JwwKind::Sld3, 4},
    {"Solid4", u"sl 0 0 5 0 5 5 0 5", JwwKind::Sld4, 4},
    {"SolidC", u"sc 0 0 10 1 0 0 6.28 5", JwwKind::SldC, 4},
    {"SolidE", u"se 0 0 10 1 0 0 6.28 5", JwwKind::SldE, 4},
    {"SolidO", u"so 0 0 10 1 0 0 6.28 5", JwwKind::SldO, 4},
    {"SolidG", u"sg 0 0 10 1 0 0 6.28 5", JwwKind::SldG, 4},
};

class EntityRecord : public ::testing::TestWithParam<EntityLine> {};

TEST_P(EntityRecord, StampsTheWorkingAttributesAndClearsTheEntityFlags)
{
    TJGdata jg;
    // The third value of hcc is 7 and cn3 selects it, while lc4 and pn6 set 4 and 6. As the three
    // colours differ, an entity that took the wrong one is noticed.
    Read(jg,
         {u"hcc 1 2 7 4 5 6 7 8 9 10", u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"pn6", u"cn3", u"z2", u"z5", u"hhp9"});
    A::ReadTempLine(jg, GetParam().line);
    ASSERT_EQ(jg.EntN, 1);
    EXPECT_EQ(jg.EntNo[0].yn, GetParam().kind);
    EXPECT_EQ(jg.EntNo[0].no, 0);
    const TJwwEntAttr& a = AttOf(jg, jg.EntNo[0]);
    EXPECT_EQ(a.IPNo, 9);
    EXPECT_EQ(a.LGrp, 2);
    EXPECT_EQ(a.Lay, 3);
    EXPECT_EQ(a.Col, GetParam().colour);
    EXPECT_EQ(a.Ltp, 5);
    EXPECT_EQ(a.Wid, 6);
    // Both flags are kept: 2 from z2 and 16 from z5.
    EXPECT_EQ(a.Attr, 18);
    // Flags and point number go with this one entity only.
    EXPECT_EQ(A::Working(jg).Attr, 0);
    EXPECT_EQ(A::Working(jg).IPNo, 0);
    // The same record without new flag lines. Numbers within a kind start at 0, so this one is 1.
    A::ReadTempLine(jg, GetParam().line);
    ASSERT_EQ(jg.EntN, 2);
    EXPECT_EQ(jg.EntNo[1].no, 1);
    EXPECT_EQ(AttOf(jg, jg.EntNo[1]).Attr, 0);
    EXPECT_EQ(AttOf(jg, jg.EntNo[1]).IPNo, 0);
}

TEST_P(EntityRecord, EndsACurveOrADimensionUnlessACoordinateLine)
{
    // A coordinate line is the one record that belongs inside a curve or a dimension, so it alone
    // leaves the state as it was.
    const bool coordinateLine = GetParam().kind == JwwKind::Line;
    TJGdata curve;
    Read(curve, {u"pl", GetParam().line});
    EXPECT_EQ(A::Working(curve).CrvFl, coordinateLine);

    TJGdata dimension;
    Read(dimension, {u"msg", GetParam().line});
    EXPECT_EQ(A::Working(dimension).DimFl, coordinateLine);
    // Inside a dimension a coordinate line is the dimension line, no entity.
    EXPECT_EQ(dimension.EntN, coordinateLine ? 0 : 1);
}

// The table of kinds names each record's keyword under the kind it stores,
// and the kind's short name.
TEST_P(EntityRecord, IsARowOfTheKindsTable)
{
    const std::u16string_view line = GetParam().line;
    const std::u16string_view first = line.substr(0, line.find(u' '));
    // A coordinate line begins with a digit, and digits come before 'A' in the character set, so
    // "0" is not taken for a keyword while "ci" and "BL" are.
    const bool keyword = !first.empty() && first[0] >= u'A';
    std::vector<std::u16string> keywords;
    std::u16string word;
    // The blank added at the end makes the loop store the last word as well; without it that word
    // would be lost.
    for (const char c : std::string(JwwKind::Keywords(GetParam().kind)) + " ") {
        if (c != ' ') {
            word.push_back(static_cast<char16_t>(c));
        } else if (!word.empty()) {
            // Moves the finished word into the list and leaves an empty one for the next letters.
            keywords.push_back(std::exchange(word, std::u16string()));
        }
    }
    if (keyword) {
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), first), keywords.end());
    } else {
        EXPECT_TRUE(keywords.empty());
    }
    std::string name = GetParam().name;
    // Lowers the first letter, so that Solid2 becomes solid2; the row names must therefore begin
    // with a capital A to Z.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    EXPECT_EQ(JwwKind::Name(GetParam().kind), name);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntityRecord, ::testing::ValuesIn(kEntityLines), test_support::CaseName);

// Every kind has its row, but the dimension, which takes several records
// (the cases below).
TEST(EntityRecords, EveryKindOfOneRecordHasARow)
{
    // Kinds run from 1 to Count inclusive, so a kind added to the table of kinds fails here until
    // it has a row above.
    for (std::int32_t k = 1; k <= JwwKind::Count; ++k) {
        if (k == JwwKind::Dim) continue;
        EXPECT_TRUE(std::any_of(std::begin(kEntityLines), std::end(kEntityLines), [k](const EntityLine& e) {
            return e.kind == k;
        })) << JwwKind::Name(k);
    }
}

// ---------------------------------------------------------------------------
// Fields of each kind
// ---------------------------------------------------------------------------

struct FieldCase {
    const char* name;
    std::vector<std::u16string_view> lines;
    // An ASSERT inside leaves just this function, which is enough because the test does nothing
    // after calling it.
    std::function<void(const TJGdata&)> check;
};

class EntityFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EntityFields, AsReadFromTheTokens)
{
    TJGdata jg;
    Read(jg, GetParam().lines);
    GetParam().check(jg);
}

const FieldCase kFieldCases[] = {
    {"Line",
     {u"0 0 100 50"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntLineN, 1);
         const TJwwEntLine& l = j.EntLine[0];
         EXPECT_EQ(l.CrvNo, 0);
         EXPECT_EQ(l.x1, 0.0);
         EXPECT_EQ(l.y1, 0.0);
         EXPECT_EQ(l.x2, 100.0);
         EXPECT_EQ(l.y2, 50.0);
         EXPECT_EQ(l.att.Col, 1);  // the working defaults
         EXPECT_EQ(l.att.Ltp, 1);
     }},
    {"LineFromKeywordAndThreeValues",
     {u"pt 5 5 9"},
     [](const TJGdata& j) {
         // pt takes two or five values. With three the record has four tokens and is read as a
         // coordinate line, in which the keyword itself is the first value and reads as 0.
         ASSERT_EQ(j.EntLineN, 1);
         EXPECT_EQ(j.EntLine[0].x1, 0.0);
         EXPECT_EQ(j.EntLine[0].y1, 5.0);
         EXPECT_EQ(j.EntLine[0].x2, 5.0);
         EXPECT_EQ(j.EntLine[0].y2, 9.0);
     }},
    {"Circle",
     {u"ci 10 20 5"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntCircN, 1);
         EXPECT_EQ(j.EntCirc[0].cx, 10.0);
         EXPECT_EQ(j.EntCirc[0].cy, 20.0);
         EXPECT_EQ(j.EntCirc[0].cr, 5.0);
     }},
    {"CircleOfRadiusZeroIsStored", {u"ci 1 2 0"}, [](const TJGdata& j) { EXPECT_EQ(j.EntCircN, 1); }},
    {"Arc",
     {u"ci 10 20 5 0 3.14 1 0.5 extra"},
     [](const TJGdata& j) {
         // The eighth token, "extra", is ignored.
         ASSERT_EQ(j.EntArcN, 1);
         const TJwwEntArc& a = j.EntArc[0];
         EXPECT_EQ(a.cx, 10.0);
         EXPECT_EQ(a.cy, 20.0);
         EXPECT_EQ(a.cr, 5.0);
         EXPECT_EQ(a.sa, 0.0);
         EXPECT_EQ(a.ea, 3.14);
         EXPECT_EQ(a.he, 1.0);
         EXPECT_EQ(a.ka, 0.5);
     }},
    {"TextTakesItsKindsSizeAndColour",
     {u"hcw 1 1 4 1 1 1 1 1 1 1", u"hch 1 1 4 1 1 1 1 1 1 1", u"hcd 0 0 0.5 0 0 0 0 0 0 0", u"hcc 1 1 5 1 1 1 1 1 1 1",
      u"lc8", u"cn3", u"cc4", u"cn\"$Mincho A", u"ch 0 0 1 0 \"Hello World"},
     [](const TJGdata& j) {
         // cn3 selects the third column of the hcw, hch, hcd and hcc lines: 4, 4, 0.5 and 5. The
         // other columns hold different values, so a wrong column is noticed.
         ASSERT_EQ(j.EntTextN, 1);
         const TJwwEntText& t = j.EntText[0];
         EXPECT_EQ(t.no, 0);
         EXPECT_EQ(t.cc, 4);
         EXPECT_EQ(t.cn, 3);
         EXPECT_EQ(t.mw, 4.0);
         EXPECT_EQ(t.mh, 4.0);
         EXPECT_EQ(t.md, 0.5);
         EXPECT_EQ(t.att.Col, 5);  // not the line colour 8
         EXPECT_EQ(t.x1, 0.0);
         EXPECT_EQ(t.y1, 0.0);
         EXPECT_EQ(t.x2, 1.0);
         EXPECT_EQ(t.y2, 0.0);
         // The leading $ is not stored, and the name keeps its blank.
         EXPECT_EQ(t.fo, u"Mincho A");
         // The opening quote makes the rest of the line one text, blanks included.
         EXPECT_EQ(t.st, u"Hello World");
     }},
    {"TextWithFreeSize",
     {u"cn0 2 3 0 6", u"cv 1 2 3 4 x"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntTextN, 1);
         const TJwwEntText& t = j.EntText[0];
         // 1 belongs to cv, the second of the text keywords. The sizes 2, 3 and 0 and the colour 6
         // come from the cn0 line.
         EXPECT_EQ(t.no, 1);
         EXPECT_EQ(t.cn, 0);
         EXPECT_EQ(t.mw, 2.0);
         EXPECT_EQ(t.mh, 3.0);
         EXPECT_EQ(t.md, 0.0);
         EXPECT_EQ(t.att.Col, 6);
         EXPECT_EQ(t.fo, u"<ＭＳ ゴシック>");  // the default font
     }},
    {"TextKindOutOfRangeUsesFreeSize",
     {u"cn0 2 3 0 6", u"cn11", u"ch 1 2 3 4 x"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntTextN, 1);
         // The hcc lines have ten columns, so 11 names none of them. The number is stored as
         // given, and size and colour fall back to the values of cn0.
         EXPECT_EQ(j.EntText[0].cn, 11);
         EXPECT_EQ(j.EntText[0].mh, 3.0);
         EXPECT_EQ(j.EntText[0].att.Col, 6);
     }},
    {"TextWithoutQuoteIsOneToken",
     {u"ch 1 2 3 4 Hello World"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntTextN, 1);
         // Without a quote the text ends at the next blank.
         EXPECT_EQ(j.EntText[0].st, u"Hello");
     }},
    {"Point",
     {u"pn5", u"lc2", u"pt 5 6"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntPntN, 1);
         EXPECT_EQ(j.EntPnt[0].px, 5.0);
         EXPECT_EQ(j.EntPnt[0].py, 6.0);
         // Taken from pn5; lc2 in between has no effect on points.
         EXPECT_EQ(j.EntPnt[0].att.Col, 5);
     }},
    {"Mark",
     {u"pt 5 6 2 0.5 3"},
     [](const TJGdata& j) {
         // Five values after pt make a mark, where two make a point.
         ASSERT_EQ(j.EntMarkN, 1);
         const TJwwEntMark& m = j.EntMark[0];
         EXPECT_EQ(m.px, 5.0);
         EXPECT_EQ(m.py, 6.0);
         EXPECT_EQ(m.bai, 2.0);
         EXPECT_EQ(m.ang, 0.5);
         EXPECT_EQ(m.cod, 3);
         EXPECT_EQ(m.att.Col, 1);  // the default point colour
     }},
    {"Block",
     {u"BL 10 20 door 99"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntBlkN, 1);
         EXPECT_EQ(j.EntBlk[0].px, 10.0);
         EXPECT_EQ(j.EntBlk[0].py, 20.0);
         // The token after the name is ignored.
         EXPECT_EQ(j.EntBlk[0].nam, u"door");
     }},
    {"CircularSolidWithCode",
     {u"lc10 255", u"lc3", u"sc 1 2 10 0.5 0.25 0.125 6.28 5"},
     [](const TJGdata& j) {
         ASSERT_EQ(j.EntSldCN, 1);
         const TJwwEntSldC& s = j.EntSldC[0];
         // The value given with lc10 outlasts the change to lc3, so the record holds 255 next to
         // colour 3.
         EXPECT_EQ(s.Color, 255);
         EXPECT_EQ(s.att.Col, 3);
         EXPECT_EQ(s.cx, 1.0);
         EXPECT_EQ(s.cy, 2.0);
         EXPECT_EQ(s.cr, 10.0);
         EXPECT_EQ(s.he, 0.5);
         EXPECT_EQ(s.ka, 0.25);
         EXPECT_EQ(s.sa, 0.125);
         EXPECT_EQ(s.da, 6.28);
         EXPECT_EQ(s.fl, 5);
     }},
    {"CircularSolidKinds",
     {u"se 0 0 10 1 0 0 6.28 7", u"so 0 0 10 1 0 0 6.28 5", u"sg 0 0 10 1 0 0 6.28 2.5"},
     [](const TJGdata& j) {
         // The records have the same layout but differ in the last value: whole for se, a real
         // number for so and sg, where 2.5 must keep its fraction.
         ASSERT_EQ(j.EntSldEN, 1);
         EXPECT_EQ(j.EntSldE[0].fl, 7);
         ASSERT_EQ(j.EntSldON, 1);
         EXPECT_EQ(j.EntSldO[0].ri, 5.0);
         EXPECT_EQ(j.EntSldO[0].da, 6.28);
         ASSERT_EQ(j.EntSldGN, 1);
         EXPECT_EQ(j.EntSldG[0].ri, 2.5);
     }},
    {"ValuesThatAreNoNumbersReadAsZero",
     {u"ci x 1,5 3 ", u"ch 1e 2 3"},
     [](const TJGdata& j) {
         // "ci x 1,5 3 " has five tokens (the last empty): nothing.
         EXPECT_EQ(j.EntCircN, 0);
         ASSERT_EQ(j.EntLineN, 1);  // a text keyword with three values is a coordinate line
         // "1e" is an incomplete number and reads as 0. The keyword takes the place of x1, so the
         // 2 ends up in x2.
         EXPECT_EQ(j.EntLine[0].y1, 0.0);
         EXPECT_EQ(j.EntLine[0].x2, 2.0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EntityFields, ::testing::ValuesIn(kFieldCases), test_support::CaseName);

TEST(TextKeywords, PrefixNumbersInKeywordOrder)
{
    // The position in this list is the number expected in the record: ch gives 0, cs gives 2 and
    // c2 gives 9. No msg comes before, so cs is stored as a text here.
    const std::u16string_view keywords[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
    TJGdata jg;
    for (const std::u16string_view k : keywords) A::ReadTempLine(jg, std::u16string(k) + u" 1 2 3 4 t");
    ASSERT_EQ(jg.EntTextN, 10);
    for (int no = 0; no < 10; ++no) {
        EXPECT_EQ(jg.EntText[static_cast<std::size_t>(no)].no, no);
        EXPECT_EQ(jg.EntNo[static_cast<std::size_t>(no)].yn, 4);
    }
}

// ---------------------------------------------------------------------------
// Solids: coinciding corners reduce the solid
// ---------------------------------------------------------------------------

struct SolidCase {
    const char* name;
    std::u16string_view line;
    int kind;
    // The corners expected after the reduction, two coordinates each, so their number has to fit
    // the kind.
    std::vector<double> points;
};

class Solid : public ::testing::TestWithParam<SolidCase> {};

TEST_P(Solid, StoresOneSolidOfTheReducedKind)
{
    TJGdata jg;
    // Sets an explicit colour first, so the test also shows that a reduced solid keeps both the
    // colour number 10 and the value 255.
    Read(jg, {u"lc10 255", GetParam().line});
    ASSERT_EQ(jg.EntN, 1);
    // Has to stop the test on a mismatch, because the switch reads element 0 of the list for the
    // expected kind, which might be empty.
    ASSERT_EQ(jg.EntNo[0].yn, GetParam().kind);
    std::vector<double> got;
    std::int32_t colour = 0, lineColour = 0;
    switch (GetParam().kind) {
        case JwwKind::Sld2: {
            const TJwwEntSld2& s = jg.EntSld2[0];
            got = {s.x1, s.y1, s.x2, s.y2};
            colour = s.Color;
            lineColour = s.att.Col;
            break;
        }
        case JwwKind::Sld3: {
            const TJwwEntSld3& s = jg.EntSld3[0];
            got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
            colour = s.Color;
            lineColour = s.att.Col;
            break;
        }
        default: {
            const TJwwEntSld4& s = jg.EntSld4[0];
            got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
            colour = s.Color;
            lineColour = s.att.Col;
            break;
        }
    }
    // Exact comparison works because remaining corners are kept as read and not averaged: of 0 0
    // and 1e-12 -1e-12 the first stays.
    EXPECT_EQ(got, GetParam().points);
    EXPECT_EQ(colour, 255);
    EXPECT_EQ(lineColour, 10);
}

// Two corners coincide when x and y both differ by no more than 1e-12; 1.1e-12 in one of them
// keeps them apart. With three corners the first and last are not compared. With four, reductions
// to two corners take precedence: 0 0 0 0 0 0 5 5 ends as two corners, not as a three-cornered
// solid with a doubled point. Four equal corners still leave a solid of two equal points.
INSTANTIATE_TEST_SUITE_P(
    Corners, Solid,
    ::testing::Values(SolidCase{"TwoPoints", u"sl 0 0 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"ThreeP1IsP2", u"sl 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"ThreeP2IsP3", u"sl 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"ThreeP1IsP3NotTested", u"sl 0 0 5 0 0 0", 10, {0, 0, 5, 0, 0, 0}},
                      SolidCase{"ThreeDistinct", u"sl 0 0 5 0 5 5", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"ThreeWithinTolerance", u"sl 0 0 1e-12 -1e-12 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"ThreeJustOutsideTolerance", u"sl 0 0 1.1e-12 0 5 5", 10, {0, 0, 1.1e-12, 0, 5, 5}},
                      SolidCase{"ThreeXSameYDiffers", u"sl 0 0 0 1e-11 5 5", 10, {0, 0, 0, 1e-11, 5, 5}},
                      SolidCase{"FourP1P2P3Same", u"sl 0 0 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"FourAllSame", u"sl 1 1 1 1 1 1 1 1", 9, {1, 1, 1, 1}},
                      SolidCase{"FourP2P3P4Same", u"sl 0 0 5 5 5 5 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"FourP1P2AndP3P4", u"sl 0 0 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
                      SolidCase{"FourP4IsP1", u"sl 0 0 5 0 5 5 0 0", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"FourP4IsP2", u"sl 0 0 5 0 5 5 5 0", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"FourP4IsP3", u"sl 0 0 5 0 5 5 5 5", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"FourP3IsP1", u"sl 0 0 5 0 0 0 0 5", 10, {0, 0, 5, 0, 0, 5}},
                      SolidCase{"FourP3IsP2", u"sl 0 0 5 0 5 0 0 5", 10, {0, 0, 5, 0, 0, 5}},
                      SolidCase{"FourP2IsP1", u"sl 0 0 0 0 5 0 5 5", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"FourP2IsP1WithinTolerance", u"sl 0 0 1e-12 0 5 0 5 5", 10, {0, 0, 5, 0, 5, 5}},
                      SolidCase{"FourDistinct", u"sl 0 0 5 0 5 5 0 5", 11, {0, 0, 5, 0, 5, 5, 0, 5}},
                      SolidCase{
                          "FourJustOutsideTolerance", u"sl 0 0 1.1e-12 0 5 0 5 5", 11, {0, 0, 1.1e-12, 0, 5, 0, 5, 5}},
                      SolidCase{"FourExtraValuesIgnored", u"sl 0 0 5 0 5 5 0 5 9 9", 11, {0, 0, 5, 0, 5, 5, 0, 5}}),
    test_support::CaseName);

// ---------------------------------------------------------------------------
// Dimensions
// ---------------------------------------------------------------------------

TEST(Dimension, AssembledFromMsgLineAndText)
{
    TJGdata jg;
    // The settings are changed between line and text on purpose, so that each part shows which
    // ones it took.
    Read(jg, {u"msg", u"lc5", u"z1", u"0 0 100 0", u"lc6", u"cn1", u"cs 50 5 1 0 \"100"});
    // Neither part may also be stored as an entity of its own.
    EXPECT_EQ(jg.EntLineN, 0);
    EXPECT_EQ(jg.EntTextN, 0);
    ASSERT_EQ(jg.EntN, 1);
    EXPECT_EQ(jg.EntNo[0].yn, 7);
    ASSERT_EQ(jg.EntDimN, 1);
    const TJwwEntDim& d = jg.EntDim[0];
    // The dimension takes the settings in force at its text, hence lc6, while its line keeps 5
    // from the moment it was read.
    EXPECT_EQ(d.att.Col, 6);
    EXPECT_EQ(d.att.Attr, 0);  // the flag went with the dimension line
    EXPECT_EQ(d.lin.att.Col, 5);
    EXPECT_EQ(d.lin.att.Attr, 1);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(d.lin.x1, 0.0);
    EXPECT_EQ(d.lin.x2, 100.0);
    EXPECT_EQ(d.lin.y2, 0.0);
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.x1, 50.0);
    EXPECT_EQ(d.txt.y1, 5.0);
    EXPECT_EQ(d.txt.x2, 1.0);
    EXPECT_EQ(d.txt.st, u"100");
    EXPECT_EQ(d.txt.cn, 1);
    EXPECT_EQ(d.txt.att.Col, 2);  // text kind 1's colour
    EXPECT_EQ(d.txt.mw, 3.0);
    // The cs record completes the dimension, so a coordinate line after it is a plain line again.
    EXPECT_FALSE(A::Working(jg).DimFl);
    // The dimension line is kept for the next dimension.
    EXPECT_EQ(jg.EntSunLine.x2, 100.0);
}

TEST(Dimension, LastLineBeforeTheTextCounts)
{
    TJGdata jg;
    Read(jg, {u"msg", u"0 0 100 0", u"0 10 200 10", u"cs 50 5 1 0 x"});
    ASSERT_EQ(jg.EntDimN, 1);
    // A second coordinate line replaces the pending one and adds neither a line nor another
    // dimension.
    EXPECT_EQ(jg.EntDim[0].lin.y1, 10.0);
    EXPECT_EQ(jg.EntDim[0].lin.x2, 200.0);
    EXPECT_EQ(jg.EntN, 1);
}

TEST(Dimension, WithoutItsOwnLineTakesThePendingOne)
{
    TJGdata jg;
    Read(jg, {u"msg", u"cs 50 5 1 0 x"});
    ASSERT_EQ(jg.EntDimN, 1);
    // In a new store the pending line already has values, with x running from 0 to 1 and with
    // colour and line type 1, so a dimension without a line of its own still gets a usable one.
    const TJwwEntLine& l = jg.EntDim[0].lin;
    EXPECT_EQ(l.att.Col, 1);
    EXPECT_EQ(l.att.Ltp, 1);
    EXPECT_EQ(l.x1, 0.0);
    EXPECT_EQ(l.x2, 1.0);
}

TEST(Dimension, CsOutsideADimensionIsAText)
{
    TJGdata jg;
    // The first cs has no msg before it; the second follows a # that has ended the dimension. Both
    // are therefore texts.
    Read(jg, {u"cs 50 5 1 0 \"100", u"msg", u"#", u"cs 1 2 3 4 y"});
    EXPECT_EQ(jg.EntDimN, 0);
    ASSERT_EQ(jg.EntTextN, 2);
    EXPECT_EQ(jg.EntText[0].no, 2);
    EXPECT_EQ(jg.EntText[0].st, u"100");
}

TEST(Dimension, OtherTextEndsTheDimension)
{
    TJGdata jg;
    // ch closes the dimension without storing it, so the cs after it no longer completes anything.
    Read(jg, {u"msg", u"0 0 100 0", u"ch 1 2 3 4 a", u"cs 1 2 3 4 b", u"0 0 5 5"});
    EXPECT_EQ(jg.EntDimN, 0);
    EXPECT_EQ(jg.EntTextN, 2);
    EXPECT_EQ(jg.EntLineN, 1);  // the dimension is over: a line again
}

// ---------------------------------------------------------------------------
// Curves and the global index
// ---------------------------------------------------------------------------

TEST(Curve, LinesAfterPlCarryTheCurveNumber)
{
    TJGdata jg;
    Read(jg, {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"0 0 9 9", u"pl", u"0 0 2 0", u"lc3", u"2 0 2 2", u"pl",
              u"0 0 3 0", u"ci 0 0 1", u"3 0 3 3"});
    // # ends the first curve, so 0 0 9 9 gets 0. lc3 ends the second and the circle ends the third
    // in the same way, which gives the lines after them 0 as well.
    const std::vector<std::int32_t> expected = {1, 1, 1, 0, 2, 0, 3, 0};
    ASSERT_EQ(jg.EntLineN, static_cast<std::int32_t>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(jg.EntLine[k].CrvNo, expected[k]) << k;
    // The counter keeps the last number given out after a curve ends, so the next pl continues
    // from there.
    EXPECT_EQ(A::Working(jg).CrvNo, 3);
}

TEST(GlobalIndex, ThousandAndOneLinesInFileOrder)
{
    TJGdata jg;
    for (int k = 0; k < 1001; ++k) {
        const std::string x = std::to_string(k);
        A::ReadTempLine(jg, u"0 0 " + std::u16string(x.begin(), x.end()) + u" 1");
        // Comes after 500 lines, so it takes global index 500 and moves the later lines up by one.
        if (k == 499) A::ReadTempLine(jg, u"ci 0 0 1");
    }
    ASSERT_EQ(jg.EntN, 1002);
    EXPECT_EQ(jg.EntLineN, 1001);
    EXPECT_EQ(jg.EntLine.size(), 2000u);  // grown in blocks of 1000
    EXPECT_EQ(jg.EntNo.size(), 2000u);
    EXPECT_EQ(jg.EntNo[500].yn, 2);
    EXPECT_EQ(jg.EntNo[500].no, 0);
    EXPECT_EQ(jg.EntNo[1001].yn, 1);
    EXPECT_EQ(jg.EntNo[1001].no, 1000);
    EXPECT_EQ(jg.EntLine[1000].x2, 1000.0);
    EXPECT_EQ(jg.EntLine[499].x2, 499.0);
}

// The lists grow in blocks of 1000 whatever their capacity does: after
// every count, each list's storage is the next multiple of 1000 at or above it.
TEST(GlobalIndex, StorageFollowsTheBlockRuleWhileGrowing)
{
    TJGdata jg;
    // Rounds up by whole-number division: 0 stays 0, 1 and 1000 give 1000, and 1001 gives 2000.
    auto blocks = [](std::int32_t count) { return static_cast<std::size_t>((count + 999) / 1000 * 1000); };
    for (int k = 1; k <= 9001; ++k) {
        // Every third record is a circle, so the three lists fill at different rates and reach
        // their boundaries at different times.
        A::ReadTempLine(jg, k % 3 == 0 ? u"ci 1 2 3" : u"0 0 1 1");
        if (k % 1000 > 1 && k != 9001) continue;  // the counts at and around each block boundary
        ASSERT_EQ(jg.EntNo.size(), blocks(jg.EntN)) << k;
        ASSERT_EQ(jg.EntLine.size(), blocks(jg.EntLineN)) << k;
        ASSERT_EQ(jg.EntCirc.size(), blocks(jg.EntCircN)) << k;
    }
    EXPECT_EQ(jg.EntN, 9001);
    EXPECT_EQ(jg.EntCircN, 3000);
    EXPECT_EQ(jg.EntNo[8999].yn, 2);
    EXPECT_EQ(jg.EntNo[8999].no, 2999);
    EXPECT_EQ(jg.EntNo[9000].yn, 1);
    EXPECT_EQ(jg.EntNo[9000].no, 6000);
}

}  // namespace
