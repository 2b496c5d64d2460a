// The exchange object's data model: defaults, block growth of the counted
// lists, the command buffer and the small shared routines.
#include "jww/EntityKinds.h"
#include "jww/HostPalette.h"
#include "jww/JwwGaibu.h"

#include "jww/internal/TJGdataInternals.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using A = TJGdataInternals;

// Packs red in the lowest byte and blue in the third: Rgb(0, 0, 255) is 16711680.
std::int32_t Rgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return r + 256 * g + 65536 * b;
}

// Every default of a freshly initialised object, working state included.
void ExpectDefaults(const TJGdata& j)
{
    EXPECT_FALSE(j.MojiCode);
    EXPECT_EQ(j.Jikukaku, 0.0);
    EXPECT_EQ(j.ZumenFile, u"");
    for (double s : j.LGrpScale) EXPECT_EQ(s, 1.0);
    EXPECT_EQ(j.ZumenXsize, 1189.0);
    EXPECT_EQ(j.ZumenYsize, 841.0);
    // Entry 0 is not checked: kind 0 is the free size, whose values live in the CurMjs fields.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(j.Mojisyu[k].MjsW, 3.0) << k;
        EXPECT_EQ(j.Mojisyu[k].MjsH, 3.0) << k;
        EXPECT_EQ(j.Mojisyu[k].MjsD, 0.0) << k;
        EXPECT_EQ(j.Mojisyu[k].MjsC, 2) << k;
    }
    EXPECT_FALSE(j.Zusun);
    EXPECT_EQ(j.AreaX1, 0.0);
    EXPECT_EQ(j.AreaY1, 0.0);
    EXPECT_EQ(j.AreaX2, 0.0);
    EXPECT_EQ(j.AreaY2, 0.0);
    EXPECT_EQ(j.CurLGrp, 0);
    EXPECT_EQ(j.CurLay, 0);
    EXPECT_EQ(j.CurCol, 1);
    EXPECT_EQ(j.CurLtp, 1);
    EXPECT_EQ(j.CurWid, 0);
    EXPECT_EQ(j.CurMjs, 1);
    EXPECT_EQ(j.CurMjsW, 2.0);
    EXPECT_EQ(j.CurMjsH, 2.0);
    EXPECT_EQ(j.CurMjsD, 0.0);
    EXPECT_EQ(j.CurMjsC, 1);
    EXPECT_EQ(j.CurFont, u"");

    EXPECT_EQ(j.LGrpStat, std::vector<std::int32_t>(16, 0));
    EXPECT_EQ(j.LGrpName, std::vector<std::u16string>(16));
    // 256 entries make 16 layers for each of the 16 groups.
    EXPECT_EQ(j.LayStat, std::vector<std::int32_t>(256, 0));
    EXPECT_EQ(j.LayName, std::vector<std::u16string>(256));
    // A failed ASSERT here returns from this helper only; the test that called it carries on.
    ASSERT_EQ(j.IPoints.size(), 100u);
    for (const TJwwIndPoint& p : j.IPoints) {
        EXPECT_FALSE(p.flg);
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.sta, 0);
    }
    EXPECT_EQ(j.IPointN, 0);
    EXPECT_FALSE(j.WidF);

    const A::WorkingState w = A::Working(j);
    // The flags start raised without S_Init, so an object writes its first tracked command even if
    // S_Init was not called.
    for (bool f :
         {w.FlgLGrp, w.FlgLay, w.FlgCol, w.FlgLtp, w.FlgWid, w.FlgMjs, w.FlgMbs, w.FlgFont, w.FlgPCol, w.FlgSCol}) {
        EXPECT_TRUE(f);
    }
    EXPECT_EQ(w.IPNo, 0);
    EXPECT_EQ(w.LGrp, 0);
    EXPECT_EQ(w.Lay, 0);
    EXPECT_EQ(w.Col, 1);
    EXPECT_EQ(w.Ltp, 1);
    EXPECT_EQ(w.Wid, 0);
    EXPECT_EQ(w.Mjs, 1);
    EXPECT_EQ(w.MjsW, 2.0);
    EXPECT_EQ(w.MjsH, 2.0);
    EXPECT_EQ(w.MjsD, 0.0);
    EXPECT_EQ(w.MjsC, 1);
    EXPECT_EQ(w.Mbs, 0);
    // The escapes spell the same name that the static-object test writes out in characters, so
    // reading the source in the wrong encoding would make the two disagree.
    EXPECT_EQ(w.Font, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
    EXPECT_EQ(w.Attr, 0);
    EXPECT_EQ(w.CrvNo, 0);
    EXPECT_FALSE(w.CrvFl);
    EXPECT_FALSE(w.DimFl);
    EXPECT_EQ(w.PtCol, 1);
    EXPECT_EQ(w.SlCol, 0);

    const TJwwEntLine& s = j.EntSunLine;
    EXPECT_EQ(s.att.IPNo, 0);
    EXPECT_EQ(s.att.LGrp, 0);
    EXPECT_EQ(s.att.Lay, 0);
    EXPECT_EQ(s.att.Col, 1);
    EXPECT_EQ(s.att.Ltp, 1);
    EXPECT_EQ(s.att.Wid, 0);
    EXPECT_EQ(s.att.Attr, 0);
    EXPECT_EQ(s.CrvNo, 0);
    EXPECT_EQ(s.x1, 0.0);
    EXPECT_EQ(s.y1, 0.0);
    // The default line runs from (0, 0) to (1, 0), so this one coordinate is not zero.
    EXPECT_EQ(s.x2, 1.0);
    EXPECT_EQ(s.y2, 0.0);

    EXPECT_EQ(j.EntN, 0);
    EXPECT_EQ(j.EntNo.size(), 0u);
    // The generic lambda lets one body check lists of different element types; kind only labels a
    // failure.
    jww::ForEachEntityList(j, [](auto kind, std::int32_t count, const auto& list) {
        EXPECT_EQ(count, 0) << kind;
        EXPECT_EQ(list.size(), 0u) << kind;
    });
    EXPECT_EQ(j.t_MemN, 0);
    EXPECT_EQ(j.t_Mem.size(), 0u);
    EXPECT_EQ(j.t_PLineN, 0);
    EXPECT_EQ(j.t_PLine.size(), 0u);
    EXPECT_EQ(j.aCol, 0);
    EXPECT_EQ(j.aSCol, 0);
}

// An exchange object with static storage duration: constructed while the
// program's variables are initialised, possibly before the library's own.
TJGdata gStaticExchange;

TEST(JwwData, StaticObjectHasTheDefaultsToo)
{
    ExpectDefaults(gStaticExchange);
    // A constructor that took this name from a library string not yet initialised could leave it
    // empty here, while objects made inside tests would still pass.
    EXPECT_EQ(A::Working(gStaticExchange).Font, u"<ＭＳ ゴシック>");
}

TEST(JwwData, NewObjectHasTheDefaults)
{
    TJGdata j;
    ExpectDefaults(j);
    // Checked here and not in ExpectDefaults, because DataInit leaves RGB alone and a used object
    // may hold other values.
    for (std::int32_t v : j.RGB) EXPECT_EQ(v, 0);
}

TEST(JwwData, DataInitOnAUsedObjectRestoresDefaultsButKeepsRgb)
{
    TJGdata j;
    j.MojiCode = true;
    j.ZumenFile = u"a.jww";
    j.LGrpScale[3] = 50.0;
    j.Mojisyu[10].MjsC = 7;
    j.CurCol = 5;
    j.CurFont = u"x";
    j.LayName[255] = u"name";
    j.IPoints[1] = TJwwIndPoint{true, 1.0, 2.0, 3};
    j.IPointN = 1;
    j.RGB[0] = 11;
    j.RGB[355] = 22;
    A::SetCol(j, 9);
    A::SetAttr(j, 16);
    A::SetIPNo(j, 4);
    A::SetMjs(j, 0);
    j.EntSunLine.x2 = 5.0;
    // 1001 lines need a second block, so both the count and 2000 entries of storage have to go
    // back to 0.
    for (int k = 0; k < 1001; ++k) j.SendMem(u"lc 2");
    A::AddEntNo(j, 1, 0);
    // The count and storage are set by hand, so this list is filled without going through a
    // command that reads or adds lines.
    j.EntLineN = 1;
    j.EntLine.resize(1000);
    j.aCol = 3;

    j.DataInit();

    ExpectDefaults(j);
    EXPECT_EQ(j.RGB[0], 11);
    EXPECT_EQ(j.RGB[355], 22);
}

// The storage of a counted list follows the count in blocks of 1000.
struct GrowthCase {
    int appends;
    // Entries allocated, not entries in use: the appends rounded up to the next 1000, so 1001
    // gives 2000 and 0 gives 0.
    std::size_t storage;
};

class BlockGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(BlockGrowthTest, SendMem)
{
    TJGdata j;
    // The second unit is k itself, which makes each line distinct and exposes a lost or misplaced
    // entry after growth. For k = 0 it is a NUL, and the count-and-character constructor keeps it
    // in the text.
    for (int k = 0; k < GetParam().appends; ++k) j.SendMem(u"l" + std::u16string(1, static_cast<char16_t>(k)));
    EXPECT_EQ(j.t_MemN, GetParam().appends);
    EXPECT_EQ(j.t_Mem.size(), GetParam().storage);
    for (int k = 0; k < GetParam().appends; ++k) {
        ASSERT_EQ(j.t_Mem[k], u"l" + std::u16string(1, static_cast<char16_t>(k))) << k;
    }
    // The spare part of the last block must hold empty strings, so readers have to stop at t_MemN,
    // not at size().
    for (std::size_t k = GetParam().appends; k < j.t_Mem.size(); ++k) ASSERT_EQ(j.t_Mem[k], u"") << k;
}

TEST_P(BlockGrowthTest, AddEntNo)
{
    TJGdata j;
    // Cycles yn through 1 to 15, so a used entry cannot be mistaken for a spare one, whose yn is
    // 0.
    for (int k = 0; k < GetParam().appends; ++k) A::AddEntNo(j, 1 + k % 15, k);
    EXPECT_EQ(j.EntN, GetParam().appends);
    EXPECT_EQ(j.EntNo.size(), GetParam().storage);
    for (int k = 0; k < GetParam().appends; ++k) {
        ASSERT_EQ(j.EntNo[k].yn, 1 + k % 15) << k;
        ASSERT_EQ(j.EntNo[k].no, k) << k;
    }
    for (std::size_t k = GetParam().appends; k < j.EntNo.size(); ++k) {
        ASSERT_EQ(j.EntNo[k].yn, 0) << k;
        ASSERT_EQ(j.EntNo[k].no, 0) << k;
    }
}

// The counts sit on both sides of each block edge: 1000 still fits in one block and 1001 opens the
// next.
INSTANTIATE_TEST_SUITE_P(Counts, BlockGrowthTest,
                         ::testing::Values(GrowthCase{0, 0}, GrowthCase{1, 1000}, GrowthCase{999, 1000},
                                           GrowthCase{1000, 1000}, GrowthCase{1001, 2000}, GrowthCase{2000, 2000},
                                           GrowthCase{2001, 3000}));

// The first append meets an empty vector, so storage must be there before entry 0 is written.
TEST(JwwData, AddEntNoOnANewObject)
{
    TJGdata j;
    A::AddEntNo(j, 4, 0);
    EXPECT_EQ(j.EntN, 1);
    EXPECT_EQ(j.EntNo[0].yn, 4);
    EXPECT_EQ(j.EntNo[0].no, 0);
}

// SendMem neither trims nor drops anything: an empty line still counts, and characters outside
// ASCII, a surrogate pair among them, pass through unchanged.
TEST(JwwData, SendMemKeepsTheTextAsGiven)
{
    TJGdata j;
    const std::u16string lines[] = {u"", u"  lead and trail  ", u"ch 0 0 1 0 \"日本\U0001F600"};
    for (const auto& l : lines) j.SendMem(l);
    ASSERT_EQ(j.t_MemN, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(j.t_Mem[k], lines[k]);
}

TEST(JwwData, StopJwwGaibuDiscardsTheBufferAndAppendingStartsAgain)
{
    TJGdata j;
    // 1500 lines fill two blocks; after the stop a single append must bring back just one,
    // starting at index 0.
    for (int k = 0; k < 1500; ++k) j.SendMem(u"x");
    j.StopJwwGaibu();
    EXPECT_EQ(j.t_MemN, 0);
    EXPECT_TRUE(j.t_Mem.empty());
    j.SendMem(u"hq");
    EXPECT_EQ(j.t_MemN, 1);
    EXPECT_EQ(j.t_Mem.size(), 1000u);
    EXPECT_EQ(j.t_Mem[0], u"hq");
}

TEST(JwwData, DataFreeReleasesStorageButKeepsCounts)
{
    TJGdata j;
    j.SendMem(u"x");
    A::AddEntNo(j, 2, 0);
    j.DataFree();
    EXPECT_TRUE(j.t_Mem.empty());
    EXPECT_TRUE(j.EntNo.empty());
    EXPECT_TRUE(j.IPoints.empty());
    EXPECT_TRUE(j.LayName.empty());
    // The counts now claim entries the vectors no longer hold, so nothing may index by them until
    // DataInit has reset both.
    EXPECT_EQ(j.t_MemN, 1);
    EXPECT_EQ(j.EntN, 1);
    j.DataInit();  // the only way back to a usable object
    ExpectDefaults(j);
}

// A tool's own exchange object with state of its own, owned through the
// base (under ASan a non-virtual destructor also reports a type mismatch).
struct ToolData : TJGdata {
    // Stores a reference, so the caller's bool must outlive the object for the destructor to write
    // to it.
    explicit ToolData(bool& destroyed) : destroyed_(destroyed) {}
    ~ToolData() override { destroyed_ = true; }
    // 64 characters are more than common string implementations hold in place, so skipping this
    // member's destructor would leak.
    std::string extra = std::string(64, 'x');  // owns heap memory
    bool& destroyed_;
};

TEST(JwwData, DerivedObjectDeletedThroughTheBaseIsDestroyedWhole)
{
    bool destroyed = false;
    std::unique_ptr<TJGdata> owner = std::make_unique<ToolData>(destroyed);
    owner->SendMem(u"x");
    // Deletes through a TJGdata pointer; the flag is set only if the call reaches the derived
    // destructor.
    owner.reset();
    EXPECT_TRUE(destroyed);
}

TEST(JwwData, GetCurAttrAndCopyEntAttrCarryAllSevenFields)
{
    TJGdata j;
    A::SetIPNo(j, 7);
    A::SetCol(j, 105);
    A::SetAttr(j, 24);
    // The result comes from the working state, not the Cur fields: 105 was set as the working
    // colour, while group, layer, line type and width show their defaults.
    const TJwwEntAttr a = A::GetCurAttr(j);
    EXPECT_EQ(a.IPNo, 7);
    EXPECT_EQ(a.LGrp, 0);
    EXPECT_EQ(a.Lay, 0);
    EXPECT_EQ(a.Col, 105);
    EXPECT_EQ(a.Ltp, 1);
    EXPECT_EQ(a.Wid, 0);
    EXPECT_EQ(a.Attr, 24);

    // Seven different values, so two fields swapped in the copy cannot cancel out.
    const TJwwEntAttr src{1, 2, 3, 4, 5, 6, 7};
    TJwwEntAttr dst;
    TJGdata::CopyEntAttr(dst, src);
    EXPECT_EQ((std::array{dst.IPNo, dst.LGrp, dst.Lay, dst.Col, dst.Ltp, dst.Wid, dst.Attr}),
              (std::array{1, 2, 3, 4, 5, 6, 7}));
}

// The alternative numbering; the host's current value (set apart from its
// default here) stands for numbers <= 0. The ends of int32 wrap instead of
// overflowing.
struct ConvCase {
    // The number passed to both conversions; col and ltp are the results expected with CurCol 6
    // and CurLtp 4.
    std::int32_t in;
    std::int32_t col;
    std::int32_t ltp;
};

class ConvTest : public ::testing::TestWithParam<ConvCase> {};

TEST_P(ConvTest, ColAndLtp)
{
    TJGdata j;
    j.CurCol = 6;
    j.CurLtp = 4;
    EXPECT_EQ(A::ConvCol(j, GetParam().in), GetParam().col);
    EXPECT_EQ(A::ConvLtp(j, GetParam().in), GetParam().ltp);
}

// Numbers 1 to 9 stay as they are. From 10 on colours gain 91, so 10 gives 101 and 25 gives 116;
// line types gain 1 up to 18 and 12 from 19 on. INT32_MAX + 91 wraps to INT32_MIN + 90. The values
// around 9, 10, 18 and 19 pin the places where the rule changes.
INSTANTIATE_TEST_SUITE_P(Numbers, ConvTest,
                         ::testing::Values(ConvCase{INT32_MIN, 6, 4}, ConvCase{-5, 6, 4}, ConvCase{0, 6, 4},
                                           ConvCase{1, 1, 1}, ConvCase{9, 9, 9}, ConvCase{10, 101, 11},
                                           ConvCase{18, 109, 19}, ConvCase{19, 110, 31}, ConvCase{25, 116, 37},
                                           ConvCase{INT32_MAX, INT32_MIN + 90, INT32_MIN + 11}));

struct RgbCase {
    std::int32_t col;
    std::int32_t rgb;
};

class ColToRgbTest : public ::testing::TestWithParam<RgbCase> {};

// The exchange object's lookup and the palette that tools read without one
// are the same table.
TEST_P(ColToRgbTest, Table)
{
    EXPECT_EQ(A::ColToRGB(GetParam().col), GetParam().rgb) << GetParam().col;
    EXPECT_EQ(jww::HostColourToRGB(GetParam().col), GetParam().rgb) << GetParam().col;
    // A colour of 0 does not mean the number is unknown: 2, 101 and 108 are real entries whose
    // value is 0, the same as for numbers outside the table. Only InHostPalette tells the two
    // apart.
    EXPECT_EQ(jww::InHostPalette(GetParam().col),
              (GetParam().col >= 1 && GetParam().col <= 9) || (GetParam().col >= 101 && GetParam().col <= 116))
        << GetParam().col;
}

// Written out because Rgb is not constexpr and cannot be called here. It fails the build if the
// lookup stops being usable in constant expressions.
static_assert(jww::HostColourToRGB(1) == 192 * 256 + 192 * 65536, "the palette is readable at compile time");

// Lists the 25 palette entries, then the numbers next to both ranges (0, 10, 100 and 117) and the
// ends of int32, where a lookup that indexed before checking would read outside its table.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ColToRgbTest,
    ::testing::Values(RgbCase{1, Rgb(0, 192, 192)}, RgbCase{2, 0}, RgbCase{3, Rgb(0, 192, 0)},
                      RgbCase{4, Rgb(192, 192, 0)}, RgbCase{5, Rgb(192, 0, 192)}, RgbCase{6, Rgb(0, 0, 255)},
                      RgbCase{7, Rgb(0, 128, 128)}, RgbCase{8, Rgb(255, 0, 128)}, RgbCase{9, Rgb(255, 128, 255)},
                      RgbCase{101, 0}, RgbCase{102, Rgb(255, 0, 0)}, RgbCase{103, Rgb(0, 255, 0)},
                      RgbCase{104, Rgb(0, 0, 255)}, RgbCase{105, Rgb(255, 255, 0)}, RgbCase{106, Rgb(255, 0, 255)},
                      RgbCase{107, Rgb(0, 255, 255)}, RgbCase{108, 0}, RgbCase{109, Rgb(192, 0, 128)},
                      RgbCase{110, Rgb(192, 128, 64)}, RgbCase{111, Rgb(255, 128, 0)}, RgbCase{112, Rgb(128, 192, 128)},
                      RgbCase{113, Rgb(0, 128, 255)}, RgbCase{114, Rgb(128, 64, 255)}, RgbCase{115, Rgb(192, 192, 192)},
                      RgbCase{116, Rgb(128, 128, 128)},
                      // Outside the table.
                      RgbCase{0, 0}, RgbCase{-1, 0}, RgbCase{10, 0}, RgbCase{100, 0}, RgbCase{117, 0},
                      RgbCase{INT32_MIN, 0}, RgbCase{INT32_MAX, 0}));

}  // namespace
