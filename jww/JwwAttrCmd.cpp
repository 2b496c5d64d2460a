// TJGdata: the attribute commands (layer group, layer, colours, line type,
// width, text kind, "cc" setting, font, entity attribute flags, comment and
// drawing area).
//
// Each tracked command remembers the value it wrote last and writes again
// only when the value changes or its force flag is set; writing clears the
// flag. When a command writes nothing, no field changes at all.
#include "jww/JwwGaibu.h"

#include "jww/FontName.h"
#include "jww/HostRecords.h"

#include "internal/CommandText.h"
#include "internal/TJGdataInternals.h"
#include "internal/ValueRules.h"
#include "util/MyFunc.h"

#include <utility>

namespace {

// The font that the writer state starts with: <, fullwidth M, fullwidth S,
// an ordinary blank, the katakana of "gothic", >. A constant without dynamic
// initialisation, so that an exchange object with static storage duration,
// constructed before this file's variables, starts with it too.
constexpr std::u16string_view kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// Keyword followed directly by a decimal number.
std::u16string KeywordInt(std::u16string_view keyword, std::int32_t n)
{
    std::u16string line;
    line.reserve(keyword.size() + 11);
    line.append(keyword);
    ramus::AppendIToS(line, n);
    return line;
}

// Keyword followed by the 32-bit value read as unsigned, in upper-case
// hexadecimal without leading zeros (layer groups and layers).
std::u16string KeywordHex(std::u16string_view keyword, std::int32_t n)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t digits[8];
    int count = 0;
    auto u = static_cast<std::uint32_t>(n);
    do {
        digits[count++] = kDigits[u & 0xFu];
        u >>= 4;
    } while (u != 0);
    std::u16string line;
    line.reserve(keyword.size() + 8);
    line.append(keyword);
    while (count > 0) line.push_back(digits[--count]);
    return line;
}

// The solid colour is line colour 10 with the colour value after a blank.
std::u16string SolidColourLine(std::int32_t value)
{
    std::u16string line = KeywordInt(JwwKeyword::Colour, 10);
    line.push_back(u' ');
    ramus::AppendIToS(line, value);
    return line;
}

}  // namespace

void TJGdata::S_Init()
{
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = kDefaultFont;
    w_PtCol = 1;
    w_SlCol = 0;
    // w_IPNo, w_Attr and the reader's curve and dimension state stay.
}

void TJGdata::S_Comment(const std::u16string& s)
{
    std::u16string line;
    line.reserve(2 + s.size());
    line.append(JwwKeyword::Comment);
    AppendSingleLineText(line, s);
    SendMem(std::move(line));
}

void TJGdata::S_Area()
{
    if (!AllFinite(AreaX1, AreaY1, AreaX2, AreaY2)) return;
    std::u16string line;
    line.reserve(2 + 4 * 24);
    line.append(JwwKeyword::DrawingArea);
    for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
        line.push_back(u' ');
        ramus::AppendFToS(line, v);
    }
    SendMem(std::move(line));
}

void TJGdata::S_LGrp(std::int32_t lgrp)
{
    if (!w_FlgLGrp && lgrp == w_LGrp) return;
    SendMem(KeywordHex(JwwKeyword::Group, lgrp));
    w_LGrp = lgrp;
    w_FlgLGrp = false;
    // A new layer group makes the host forget which layer was meant.
    w_FlgLay = true;
}

void TJGdata::S_Lay(std::int32_t lay)
{
    if (!w_FlgLay && lay == w_Lay) return;
    SendMem(KeywordHex(JwwKeyword::Layer, lay));
    w_Lay = lay;
    w_FlgLay = false;
}

void TJGdata::S_Col(std::int32_t col, std::int32_t mode)
{
    const std::int32_t value = (mode == 1) ? ConvCol(col) : col;
    if (!w_FlgCol && value == w_Col) return;
    SendMem(KeywordInt(JwwKeyword::Colour, value));
    w_Col = value;
    w_FlgCol = false;
    w_FlgSCol = false;
}

void TJGdata::S_Ltp(std::int32_t ltp, std::int32_t mode)
{
    const std::int32_t value = (mode == 1) ? ConvLtp(ltp) : ltp;
    if (!w_FlgLtp && value == w_Ltp) return;
    SendMem(KeywordInt(JwwKeyword::LineType, value));
    w_Ltp = value;
    w_FlgLtp = false;
}

void TJGdata::S_Wid(std::int32_t wid)
{
    // Without a width line in the host file the host has no width to set.
    if (!WidF) return;
    const std::int32_t value = WidthValue(wid, CurWid);
    if (!w_FlgWid && value == w_Wid) return;
    SendMem(KeywordInt(JwwKeyword::Width, value));
    w_Wid = value;
    w_FlgWid = false;
}

void TJGdata::S_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col, std::int32_t mode)
{
    TJGdataInternals::ResolveTextKind(*this, mjs, mw, mh, md, col, mode);
    // A free size that is no number is not written; nothing changes then.
    if (mjs == 0 && !AllFinite(mw, mh, md)) return;
    const bool freeSizeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
    if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;

    if (mjs != 0) {
        SendMem(KeywordInt(JwwKeyword::TextKind, mjs));
    } else {
        std::u16string line;
        line.reserve(4 + 4 * 24);
        line.append(JwwKeyword::TextKind);
        line.append(u"0 ");
        ramus::AppendFToS(line, mw);
        line.push_back(u' ');
        ramus::AppendFToS(line, mh);
        line.push_back(u' ');
        ramus::AppendFToS(line, md);
        line.push_back(u' ');
        ramus::AppendFToS(line, static_cast<double>(col));
        SendMem(std::move(line));
        w_MjsW = mw;
        w_MjsH = mh;
        w_MjsD = md;
        w_MjsC = col;
    }
    w_Mjs = mjs;
    w_FlgMjs = false;
}

void TJGdata::S_Mbs(std::int32_t mbs)
{
    const std::int32_t value = CcValue(mbs);
    if (!w_FlgMbs && value == w_Mbs) return;
    SendMem(KeywordInt(JwwKeyword::TextSetting, value));
    w_Mbs = value;
    w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt)
{
    // The tracked name is the one written, so it is bounded and made
    // single-line first.
    std::u16string name = SingleLineText(FontInForce(fnt, CurFont));
    if (!w_FlgFont && name == w_Font) return;
    // The double quote makes the rest of the line, blanks included, one item.
    std::u16string line;
    line.reserve(4 + name.size());
    line.append(JwwKeyword::FontCommand);
    line.append(name);
    SendMem(std::move(line));
    w_Font = std::move(name);
    w_FlgFont = false;
}

void TJGdata::S_PCol(std::int32_t col, std::int32_t mode)
{
    const std::int32_t value = (mode == 1) ? ConvCol(col) : col;
    if (!w_FlgPCol && value == w_PtCol) return;
    SendMem(KeywordInt(JwwKeyword::PointColour, value));
    w_PtCol = value;
    w_FlgPCol = false;
}

void TJGdata::S_SCol(std::int32_t col)
{
    const std::int32_t value = SolidColourValue(col);
    // The solid colour is line colour 10, so the line colour counts too.
    if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && value == w_SlCol) return;
    SendMem(SolidColourLine(value));
    w_SlCol = value;
    w_FlgSCol = false;
    w_Col = 10;
    w_FlgCol = false;
}

void TJGdata::S_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    const std::int32_t value = SolidColourRGB(r, g, b);
    if (!w_FlgSCol && value == w_SlCol) return;
    SendMem(SolidColourLine(value));
    w_SlCol = value;
    w_FlgSCol = false;
}

void TJGdata::S_Attr(std::int32_t att)
{
    S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5)
{
    if (at1) SendMem(std::u16string(JwwKeyword::Flag1));
    if (at2) SendMem(std::u16string(JwwKeyword::Flag2));
    if (at3) SendMem(std::u16string(JwwKeyword::Flag3));
    // z4 and z5 are never written by one call: z5 takes precedence.
    if (at4 && !at5) SendMem(std::u16string(JwwKeyword::Flag4));
    if (at5) SendMem(std::u16string(JwwKeyword::Flag5));
}

void TJGdata::S_Attr(std::int32_t at1, std::int32_t at2, std::int32_t at3, std::int32_t at4, std::int32_t at5)
{
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
