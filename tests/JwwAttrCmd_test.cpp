// The attribute commands: exact lines, change tracking and force flags.
#include "CommandLines.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using W = TJGdataInternals;
using Lines = std::vector<std::string>;

// One sequence of calls made right after S_Init, and every line it must write.
struct AttrCase {
    const char* name;
    // A captureless lambda converts to this pointer, so a row can act on nothing but the object it
    // is handed.
    void (*calls)(TJGdata&);
    Lines expected;
};

class AttrSequence : public ::testing::TestWithParam<AttrCase> {};

// S_Init raises the force flags, so the first call of a tracked command in a row writes even when
// its value equals the starting one. Comparing the whole list catches surplus and reordered lines
// as well as missing ones.
TEST_P(AttrSequence, WritesExactlyTheseLines)
{
    TJGdata jg;
    jg.S_Init();
    GetParam().calls(jg);
    EXPECT_EQ(CommandLines(jg), GetParam().expected);
}

const AttrCase kAttrCases[] = {
    // Layer group and layer: forced after S_Init, upper-case hexadecimal.
    {"LGrpForcedOnceThenTracked",
     [](TJGdata& j) {
         // Group 0 is already the tracked value after S_Init; only the force flag makes the first
         // call write, and the second finds the flag cleared.
         j.S_LGrp(0);
         j.S_LGrp(0);
     },
     {"lg0"}},
    {"LGrpHex", [](TJGdata& j) { j.S_LGrp(26); }, {"lg1A"}},
    {"LGrpHexAllDigits", [](TJGdata& j) { j.S_LGrp(0x7BCDEF09); }, {"lg7BCDEF09"}},
    {"LayHex", [](TJGdata& j) { j.S_Lay(10); }, {"lyA"}},
    {"LayNegativeAsUnsigned", [](TJGdata& j) { j.S_Lay(-1); }, {"lyFFFFFFFF"}},
    {"LGrpNegativeAsUnsigned", [](TJGdata& j) { j.S_LGrp(INT32_MIN); }, {"lg80000000"}},
    {"NewGroupForcesLayer",
     [](TJGdata& j) {
         // The change to group 3 forces the layer again, so the second S_Lay(5) writes although
         // the number is the same.
         j.S_LGrp(2);
         j.S_Lay(5);
         j.S_LGrp(3);
         j.S_Lay(5);
     },
     {"lg2", "ly5", "lg3", "ly5"}},
    {"SameGroupLeavesLayerTracked",
     [](TJGdata& j) {
         // Repeating group 2 is no change, so it must not force the layer either.
         j.S_LGrp(2);
         j.S_Lay(5);
         j.S_LGrp(2);
         j.S_Lay(5);
     },
     {"lg2", "ly5"}},
    {"LayTracked",
     [](TJGdata& j) {
         j.S_Lay(3);
         j.S_Lay(3);
         j.S_Lay(4);
     },
     {"ly3", "ly4"}},

    // Colour and line type, with the alternative numbering of mode 1.
    {"ColTracked",
     [](TJGdata& j) {
         j.S_Col(5, 0);
         j.S_Col(5, 0);
     },
     {"lc5"}},
    {"ColMode1ComparesMapped",
     [](TJGdata& j) {
         // Mode 1 turns 10 into 101 before the comparison, so S_Col(101, 0) is a repeat. Mode 0
         // takes 10 as it stands, which differs from the tracked 101.
         j.S_Col(10, 1);
         j.S_Col(10, 1);
         j.S_Col(101, 0);
         j.S_Col(10, 0);
     },
     {"lc101", "lc10"}},
    {"ColMode1ZeroIsCurrent",
     [](TJGdata& j) {
         // Zero in mode 1 resolves to CurCol, and the resolved 7 is what gets tracked, so the
         // plain 7 afterwards is silent.
         j.CurCol = 7;
         j.S_Col(0, 1);
         j.S_Col(7, 0);
     },
     {"lc7"}},
    {"ColOtherModeUnmapped", [](TJGdata& j) { j.S_Col(12, 2); }, {"lc12"}},
    {"LtpTracked",
     [](TJGdata& j) {
         j.S_Ltp(1, 0);
         j.S_Ltp(1, 0);
         j.S_Ltp(2, 0);
     },
     {"lt1", "lt2"}},
    {"LtpMode1",
     [](TJGdata& j) {
         // In mode 1 line types 10 to 18 gain 1 and those from 19 on gain 12: 19 becomes 31, which
         // the next call repeats, and 18 becomes 19.
         j.S_Ltp(19, 1);
         j.S_Ltp(31, 0);
         j.S_Ltp(18, 1);
     },
     {"lt31", "lt19"}},

    // Width: only with a width line in the host file; -1 is the host's width.
    {"WidWithoutWidthLine",
     [](TJGdata& j) {
         // WidF is false on a new object, so even the forced first call writes nothing.
         j.S_Wid(5);
         j.S_Wid(-1);
     },
     {}},
    {"WidClamped",
     [](TJGdata& j) {
         // -1 resolves to CurWid, 3. 30000 is the largest width kept; 30001 falls to 0, not back
         // to 30000.
         j.WidF = true;
         j.CurWid = 3;
         j.S_Wid(-1);
         j.S_Wid(30000);
         j.S_Wid(30001);
     },
     {"lw3", "lw30000", "lw0"}},
    {"WidNegativeIsZero",
     [](TJGdata& j) {
         // A negative width other than -1 becomes 0. It is written because the flag is raised, and
         // the 0 that follows is a repeat.
         j.WidF = true;
         j.S_Wid(-5);
         j.S_Wid(0);
     },
     {"lw0"}},
    {"WidTracked",
     [](TJGdata& j) {
         j.WidF = true;
         j.S_Wid(4);
         j.S_Wid(4);
     },
     {"lw4"}},

    // The "cc" setting.
    {"MbsOutOfRange",
     [](TJGdata& j) {
         // Both 9 and -1 become 0, so the second call repeats the first.
         j.S_Mbs(9);
         j.S_Mbs(-1);
     },
     {"cc0"}},
    {"MbsTracked",
     [](TJGdata& j) {
         j.S_Mbs(8);
         j.S_Mbs(8);
         j.S_Mbs(0);
     },
     {"cc8", "cc0"}},

    // Text kind.
    {"MjsOutOfRangeIsCurrent",
     [](TJGdata& j) {
         // Kind 11 is replaced by CurMjs. As 3 is a numbered kind, the caller's sizes are left out
         // of the line.
         j.CurMjs = 3;
         j.S_Mjs(11, 1, 1, 1, 1, 0);
     },
     {"cn3"}},
    {"MjsCurrentFreeSizeReplacesCallers",
     [](TJGdata& j) {
         // The kind falls back to the current one, which is the free size 0, so its four values
         // come from the CurMjs fields too and the caller's nines are dropped.
         j.CurMjs = 0;
         j.CurMjsW = 4;
         j.CurMjsH = 5;
         j.CurMjsD = 0.25;
         j.CurMjsC = 7;
         j.S_Mjs(-1, 9, 9, 9, 9, 0);
     },
     {"cn0 4 5 0.25 7"}},
    {"MjsFreeSizeTracked",
     [](TJGdata& j) {
         // The third call differs from the second only in the 0.75 and the fourth only in the
         // colour; either difference alone must write.
         j.S_Mjs(0, 3, 3, 0.5, 2, 0);
         j.S_Mjs(0, 3, 3, 0.5, 2, 0);
         j.S_Mjs(0, 3, 3, 0.75, 2, 0);
         j.S_Mjs(0, 3, 3, 0.75, 3, 0);
     },
     {"cn0 3 3 0.5 2", "cn0 3 3 0.75 2", "cn0 3 3 0.75 3"}},
    {"MjsKindChangeWritesEqualSizes",
     [](TJGdata& j) {
         // S_Mjs(5) uses up the force flag and leaves the starting free size 2 2 0 1 in place. The
         // second call passes those same values, so the change of kind is its only reason to
         // write.
         j.S_Mjs(5, 0, 0, 0, 0, 0);
         j.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     {"cn5", "cn0 2 2 0 1"}},
    {"MjsNumberedKindIgnoresSizes",
     [](TJGdata& j) {
         // For a numbered kind the sizes take no part in the comparison, so the nines do not count
         // as a change.
         j.S_Mjs(1, 2, 2, 0, 1, 0);
         j.S_Mjs(1, 9, 9, 9, 9, 0);
     },
     {"cn1"}},
    {"MjsFreeColourMode1", [](TJGdata& j) { j.S_Mjs(0, 2, 2, 0, 10, 1); }, {"cn0 2 2 0 101"}},
    {"MjsFreeSizeFormatted",
     [](TJGdata& j) { j.S_Mjs(0, 1.0 / 3, 1e-5, -2.5, -4, 0); },
     {"cn0 0.333333333333333 1E-5 -2.5 -4"}},

    // Font: the keyword and a double quote, then the name.
    {"FontEmptyWithoutCurrent", [](TJGdata& j) { j.S_Font(u""); }, {"cn\"$"}},
    {"FontPlaceholderIsCurrent",
     [](TJGdata& j) {
         // Both "<>" and the empty name resolve to CurFont before the comparison, so the three
         // calls name the same font.
         j.CurFont = u"Arial";
         j.S_Font(u"<>");
         j.S_Font(u"Arial");
         j.S_Font(u"");
     },
     {"cn\"$Arial"}},
    {"FontDefaultForcedOnce",
     [](TJGdata& j) {
         // This is the font S_Init records as tracked, so only the force flag gets it written.
         j.S_Font(u"<ＭＳ ゴシック>");
         j.S_Font(u"<ＭＳ ゴシック>");
     },
     {"cn\"$<ＭＳ ゴシック>"}},
    {"FontCaseSensitive",
     [](TJGdata& j) {
         j.S_Font(u"a");
         j.S_Font(u"A");
     },
     {"cn\"$a", "cn\"$A"}},

    // Point colour.
    {"PColTracked",
     [](TJGdata& j) {
         // Mode 1 maps point colours like line colours: 12 + 91 = 103.
         j.S_PCol(3, 0);
         j.S_PCol(3, 0);
         j.S_PCol(12, 1);
     },
     {"pn3", "pn103"}},

    // Solid colour.
    {"SColNegativeIsZero", [](TJGdata& j) { j.S_SCol(-1); }, {"lc10 0"}},
    {"SColTooLargeIsZero", [](TJGdata& j) { j.S_SCol(16777216); }, {"lc10 0"}},
    {"SColLargest",
     [](TJGdata& j) {
         // 16777215 is 255 + 255 * 256 + 255 * 65536, the top of the range; the row above shows
         // the next number falling to 0.
         j.S_SCol(16777215);
         j.S_SCol(16777215);
     },
     {"lc10 16777215"}},
    {"SColCountsLineColour",
     [](TJGdata& j) {
         // S_SCol leaves 10 as the tracked line colour, so going back to 5 is a change and must be
         // written.
         j.S_Col(5, 0);
         j.S_SCol(0);
         j.S_Col(5, 0);
     },
     {"lc5", "lc10 0", "lc5"}},
    {"SColAfterColourTen",
     [](TJGdata& j) {
         // S_Col has cleared the solid-colour flag and recorded 10, and the tracked solid colour
         // is still 0, so S_SCol(0) has nothing to change.
         j.S_Col(10, 0);
         j.S_SCol(0);
     },
     {"lc10"}},
    {"SColAfterColourTenNewValue",
     [](TJGdata& j) {
         // With line colour 10 already in force, only the step of the solid value from 0 to 7
         // writes.
         j.S_Col(10, 0);
         j.S_SCol(0);
         j.S_SCol(7);
     },
     {"lc10", "lc10 7"}},
    {"SColRGBRed", [](TJGdata& j) { j.S_SColRGB(255, 0, 0); }, {"lc10 255"}},
    {"SColRGBBlue", [](TJGdata& j) { j.S_SColRGB(0, 0, 255); }, {"lc10 16711680"}},
    {"SColRGBChannelOutOfRange",
     [](TJGdata& j) {
         // A channel outside 0 to 255 counts as 0, so both calls give 0 + 1 * 256 + 1 * 65536 =
         // 65792 and the second is a repeat.
         j.S_SColRGB(256, 1, 1);
         j.S_SColRGB(-1, 1, 1);
     },
     {"lc10 65792"}},
    {"SColRGBIgnoresLineColour",
     [](TJGdata& j) {
         // S_Col clears the solid-colour flag, and the RGB form compares the solid value alone, so
         // 0 against the tracked 0 writes nothing. It leaves line colour 5 tracked, which keeps
         // the last call silent.
         j.S_Col(5, 0);
         j.S_SColRGB(0, 0, 0);
         j.S_Col(5, 0);
     },
     {"lc5"}},

    // Entity attribute flags: not tracked.
    {"AttrBit16SuppressesZ4", [](TJGdata& j) { j.S_Attr(24); }, {"z5"}},
    {"AttrBit8", [](TJGdata& j) { j.S_Attr(8); }, {"z4"}},
    {"AttrAllBits", [](TJGdata& j) { j.S_Attr(31); }, {"z1", "z2", "z3", "z5"}},
    {"AttrHigherBitsIgnored",
     [](TJGdata& j) {
         // -32 has its five low bits clear, so a negative value on its own sets no flag.
         j.S_Attr(32);
         j.S_Attr(0);
         j.S_Attr(-32);
     },
     {}},
    {"AttrRepeated",
     [](TJGdata& j) {
         j.S_Attr(3);
         j.S_Attr(3);
     },
     {"z1", "z2", "z1", "z2"}},
    {"AttrBools", [](TJGdata& j) { j.S_Attr(true, false, true, true, true); }, {"z1", "z3", "z5"}},
    {"AttrBoolZ4", [](TJGdata& j) { j.S_Attr(false, true, false, true, false); }, {"z2", "z4"}},
    {"AttrInts", [](TJGdata& j) { j.S_Attr(1, 0, 2, -1, 0); }, {"z1", "z3", "z4"}},
    {"AttrIntsFifth", [](TJGdata& j) { j.S_Attr(0, 0, 0, 7, 9); }, {"z5"}},

    // Comment and drawing area: written on every call.
    {"CommentEmpty", [](TJGdata& j) { j.S_Comment(u""); }, {"h#"}},
    {"CommentRepeated",
     [](TJGdata& j) {
         j.S_Comment(u" a b ");
         j.S_Comment(u" a b ");
     },
     {"h# a b ", "h# a b "}},
    {"Area",
     [](TJGdata& j) {
         j.AreaX1 = 0;
         j.AreaY1 = 0.5;
         j.AreaX2 = 1189;
         j.AreaY2 = -2.5;
         j.S_Area();
         j.S_Area();
     },
     {"hn 0 0.5 1189 -2.5", "hn 0 0.5 1189 -2.5"}},

    // Caller text holding a line break or NUL stays on its own line.
    {"CommentLineBreaksBecomeBlanks",
     [](TJGdata& j) { j.S_Comment(std::u16string(u"a\r\nb\0c\rd", 8)); },
     {"h#a  b c d"}},
    {"FontLineBreakBecomesBlankAndIsTracked",
     [](TJGdata& j) {
         // The break is replaced before the name is compared and recorded, so "x y" matches what
         // was tracked.
         j.S_Font(u"x\ny");
         j.S_Font(u"x y");
     },
     {"cn\"$x y"}},
    {"FontFromCurrentWithLineBreak",
     [](TJGdata& j) {
         // The replacement comes after the empty name has been resolved, so a break inside CurFont
         // is caught too.
         j.CurFont = u"f\r";
         j.S_Font(u"");
     },
     {"cn\"$f "}},
};

INSTANTIATE_TEST_SUITE_P(Commands, AttrSequence, ::testing::ValuesIn(kAttrCases), test_support::CaseName);

// Moves the state away from its starting values first, so that a field S_Init fails to reset shows
// up.
TEST(AttrState, InitSetsWriterStartAndKeepsReaderState)
{
    TJGdata jg;
    jg.SendMem(u"kept");
    jg.S_PLineSet(0, 0, 1, 1);
    W::SetIPNo(jg, 4);
    W::SetAttr(jg, 16);
    W::SetCol(jg, 9);
    W::SetMjs(jg, 0);
    jg.WidF = true;
    jg.S_LGrp(3);
    jg.S_Wid(7);
    jg.S_Font(u"other");
    jg.S_SCol(5);

    jg.S_Init();
    const W::WorkingState w = W::Working(jg);
    EXPECT_TRUE(w.FlgLGrp && w.FlgLay && w.FlgCol && w.FlgLtp && w.FlgWid && w.FlgMjs && w.FlgMbs && w.FlgFont &&
                w.FlgPCol && w.FlgSCol);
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
    EXPECT_EQ(w.Font, u"<ＭＳ ゴシック>");
    EXPECT_EQ(w.PtCol, 1);
    EXPECT_EQ(w.SlCol, 0);
    // IPNo and Attr belong to the reading side and must outlive S_Init, as must the lines and
    // point list already collected.
    EXPECT_EQ(w.IPNo, 4);
    EXPECT_EQ(w.Attr, 16);
    EXPECT_EQ(jg.t_PLineN, 1);
    // S_Init adds no line of its own and does not empty the buffer.
    EXPECT_EQ(CommandLines(jg), (Lines{"kept", "lg3", "lw7", "cn\"$other", "lc10 5"}));
}

TEST(AttrState, InitAgainMakesEveryTrackedCommandWriteOnce)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Col(5, 0);
    jg.S_Col(5, 0);
    jg.S_Init();
    // Colour 1 equals the value S_Init has just restored, so only the newly raised flag gets it
    // written.
    jg.S_Col(1, 0);
    EXPECT_EQ(CommandLines(jg), (Lines{"lc5", "lc1"}));
}

// A width call that writes nothing must not record its value or clear the flag; otherwise the
// tracked width would claim a setting that was never sent.
TEST(AttrState, SilentWidthChangesNothing)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Wid(12);
    const W::WorkingState w = W::Working(jg);
    EXPECT_TRUE(w.FlgWid);
    EXPECT_EQ(w.Wid, 0);
    EXPECT_EQ(jg.t_MemN, 0);
}

// The cleared solid-colour flag is what lets S_SCol(0) stay silent straight after S_Col(10, 0).
TEST(AttrState, ColourClearsTheSolidColourFlag)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Col(5, 0);
    const W::WorkingState w = W::Working(jg);
    EXPECT_FALSE(w.FlgSCol);
    EXPECT_FALSE(w.FlgCol);
    EXPECT_EQ(w.Col, 5);
}

TEST(AttrState, SolidColourRecordsLineColourTen)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_SCol(7);
    W::WorkingState w = W::Working(jg);
    EXPECT_EQ(w.Col, 10);
    EXPECT_FALSE(w.FlgCol);
    EXPECT_FALSE(w.FlgSCol);
    EXPECT_EQ(w.SlCol, 7);

    // The RGB form tracks the solid colour alone.
    jg.S_Init();
    jg.S_SColRGB(1, 2, 3);
    w = W::Working(jg);
    // The second S_Init put colour 1 and the flag back, and the RGB form touches neither, although
    // the line it writes starts with lc10.
    EXPECT_EQ(w.Col, 1);
    EXPECT_TRUE(w.FlgCol);
    EXPECT_EQ(w.SlCol, 1 + 2 * 256 + 3 * 65536);
}

TEST(AttrState, FreeTextKindRemembersItsSize)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Mjs(0, 3, 4, 0.5, 6, 0);
    // A numbered kind does not store the sizes passed with it, so 3, 4, 0.5 and 6 survive the
    // nines.
    jg.S_Mjs(2, 9, 9, 9, 9, 0);
    const W::WorkingState w = W::Working(jg);
    EXPECT_EQ(w.Mjs, 2);
    EXPECT_EQ(w.MjsW, 3.0);
    EXPECT_EQ(w.MjsH, 4.0);
    EXPECT_EQ(w.MjsD, 0.5);
    EXPECT_EQ(w.MjsC, 6);
    // Back to the same free size: only the kind changed, so it writes.
    jg.S_Mjs(0, 3, 4, 0.5, 6, 0);
    EXPECT_EQ(CommandLines(jg), (Lines{"cn0 3 4 0.5 6", "cn2", "cn0 3 4 0.5 6"}));
}

}  // namespace
