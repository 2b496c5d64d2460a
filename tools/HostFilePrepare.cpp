#include "tools/HostFilePrepare.h"

#include "util/MyFunc.h"
#include "util/TextFile.h"

namespace {

// Layer groups and layers travel as one upper-case hexadecimal digit.
std::u16string HexDigit(std::int32_t v)
{
    return std::u16string(1, u"0123456789ABCDEF"[v & 0xF]);
}

std::u16string Values(std::u16string keyword, std::initializer_list<double> values)
{
    for (const double v : values) {
        keyword += u' ';
        AppendFToS(keyword, v);
    }
    return keyword;
}

// Ten text kinds from 2 to 10 units high, spacing none, colours by kind.
constexpr double kTextSize[10] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10};
constexpr std::int32_t kTextColour[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 2};

}  // namespace

std::vector<std::u16string> HostFileLines(const HostRequest& r)
{
    std::vector<std::u16string> lines;
    // Settings: paper A3, every layer group at scale 1, the ten text kinds.
    lines.push_back(Values(u"hzs", {420, 297}));
    std::u16string scales = u"hs";
    for (int k = 0; k < 16; ++k) {
        scales += u' ';
        AppendFToS(scales, 1.0);
    }
    lines.push_back(scales);
    std::u16string w = u"hcw", h = u"hch", d = u"hcd", c = u"hcc";
    for (int k = 0; k < 10; ++k) {
        for (std::u16string* size : {&w, &h}) {
            *size += u' ';
            AppendFToS(*size, kTextSize[k]);
        }
        d += u' ';
        AppendFToS(d, 0.0);
        c += u' ';
        AppendIToS(c, kTextColour[k]);
    }
    lines.insert(lines.end(), {w, h, d, c});

    // The current attributes.
    lines.push_back(u"lg" + HexDigit(r.lgrp));
    if (!r.lgrpName.empty()) lines.push_back(u"lgn" + r.lgrpName);
    lines.push_back(u"ly" + HexDigit(r.lay));
    if (!r.layName.empty()) lines.push_back(u"lyn" + r.layName);
    lines.push_back(u"lc" + IToS(r.col));
    lines.push_back(u"lt" + IToS(r.ltp));
    lines.push_back(u"lw" + IToS(r.wid));

    // The points the user indicated.
    lines.push_back(Values(u"hp1", {r.p1x, r.p1y}));
    lines.push_back(Values(u"hp2", {r.p2x, r.p2y}));
    return lines;
}

std::string HostFileBytes(const HostRequest& r)
{
    std::u16string text;
    for (const std::u16string& line : HostFileLines(r)) text += line + u"\r\n";
    return EncodeTextFile(text, r.utf8 ? TextEncoding::Utf8Bom : TextEncoding::Ansi);
}

bool WriteHostFile(const std::u16string& path, const HostRequest& r)
{
    return ReplaceFileBytes(path, HostFileBytes(r));
}
