// TJGdata: the temp-file reader. Reading a file whole (UTF-16 files; the
// reading in blocks is in JwwReadBlocks.cpp), the dispatch of a line to its
// record reader by the table of records (jww/HostRecords.def), the tokenizer,
// and the readers of the records that set drawing settings, layer names and
// states, attributes, entity flags and indicated points. The entity records
// themselves are read in JwwReadEnt.cpp.
#include "internal/LineTokenizer.h"
#include "internal/TempFileReader.h"
#include "internal/TokenSplit.h"
#include "jww/FontName.h"
#include "jww/HostRecords.h"
#include "jww/JwwGaibu.h"
#include "util/TextFile.h"

#include "util/MyFunc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

// The one character at `pos` read as a hexadecimal digit (what SToI gives for
// "$" followed by it): 0 to 15, and 0 for anything else or no character.
std::int32_t HexDigitAt(std::u16string_view s, std::size_t pos)
{
    if (pos >= s.size()) return 0;
    const char16_t c = s[pos];
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
}

// The one character at `pos` as a text setting: a digit 0 to 8 gives its
// value, anything else (9 included) or no character gives 0.
std::int32_t CcDigitAt(std::u16string_view s, std::size_t pos)
{
    if (pos >= s.size()) return 0;
    const char16_t c = s[pos];
    return (c >= u'0' && c <= u'8') ? c - u'0' : 0;
}

}  // namespace

bool TJGdataInternals::ReadTempFileWhole(TJGdata& jg, const std::u16string& fn)
{
    jg.MojiCode = false;
    if (!FileThere(fn)) return false;
    ramus::DecodedText decoded;
    if (!ramus::ReadTextFile(fn, decoded)) return false;
    jg.MojiCode = decoded.encoding == ramus::TextEncoding::Utf8Bom;
    TempFileReader reader(jg, TempFileReader::kScratchChars);
    ramus::ForEachLine(decoded.text, [&reader](std::u16string_view line) { reader.ReadTempLine(line); });
    return true;
}

void TJGdataInternals::ReadTempLine(TJGdata& jg, std::u16string_view line)
{
    TempFileReader(jg).ReadTempLine(line);
}

// ---------------------------------------------------------------------------
// The dispatch: the table of records decides which reader takes a line.
// ---------------------------------------------------------------------------

namespace {

// The tests of one row of the table of records: its keyword, how token 0 is
// matched against it, and the token counts it accepts.
struct RowTest {
    std::u16string_view keyword;
    JwwMatch match;
    std::int32_t minTokens;
    std::int32_t maxTokens;  // 0: no limit
};

constexpr RowTest kRowTests[] = {
#define JWW_HOST_RECORD(keyword, match, minTokens, maxTokens, ...) \
    {JwwKeyword::keyword, JwwMatch::match, minTokens, maxTokens},
#include "jww/HostRecords.def"
};
constexpr std::size_t kRowCount = std::size(kRowTests);
static_assert(kRowCount < 256, "row numbers are kept in bytes");

bool Accepts(const RowTest& row, std::u16string_view t0, std::int32_t n)
{
    if (n < row.minTokens || (row.maxTokens != 0 && n > row.maxTokens)) return false;
    switch (row.match) {
        case JwwMatch::Is:
            return t0 == row.keyword;
        case JwwMatch::Begins:
            return t0.starts_with(row.keyword);
        case JwwMatch::Contains:
            return t0.find(row.keyword) != std::u16string_view::npos;
        case JwwMatch::Any:
            return true;
    }
    return false;
}

// The rows that can take a token 0 beginning with a given character, in
// table order: those whose keyword begins with it and those that match any
// beginning. Only these are tried, so a line is not tested against every
// row. Characters from 128 on share the last entry.
constexpr std::size_t kMaxRowsPerCharacter = 24;
struct RowsOfCharacter {
    std::uint8_t count = 0;
    std::uint8_t rows[kMaxRowsPerCharacter] = {};
};

constexpr std::array<RowsOfCharacter, 129> MakeRowsByCharacter()
{
    std::array<RowsOfCharacter, 129> byChar{};
    for (std::size_t c = 0; c < byChar.size(); ++c) {
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const RowTest& row = kRowTests[i];
            const bool anyStart = row.match == JwwMatch::Contains || row.match == JwwMatch::Any;
            if (!anyStart && (c == 128 || row.keyword.empty() || row.keyword[0] != c)) continue;
            // Too many rows for one character does not compile (the index
            // below runs past the array in a constant expression).
            byChar[c].rows[byChar[c].count++] = static_cast<std::uint8_t>(i);
        }
    }
    return byChar;
}

constexpr std::array<RowsOfCharacter, 129> kRowsByCharacter = MakeRowsByCharacter();

}  // namespace

// What the dispatch calls for each row: the reader and its Param.
struct TJGdataInternals::TempFileReader::RecordRow {
    void (TempFileReader::*read)(std::int32_t);
    std::int32_t param;
};

const TJGdataInternals::TempFileReader::RecordRow TJGdataInternals::TempFileReader::kRecordRows[] = {
#define JWW_HOST_RECORD(keyword, match, minTokens, maxTokens, reader, param, ...) {&TempFileReader::reader, param},
#include "jww/HostRecords.def"
};

std::int32_t TJGdataInternals::TempFileReader::RecordRowCount()
{
    return static_cast<std::int32_t>(kRowCount);
}

std::int32_t TJGdataInternals::TempFileReader::FindRow() const
{
    const std::u16string_view t0 = Keyword();
    const std::int32_t n = Count();
    const RowsOfCharacter& rows = kRowsByCharacter[t0[0] < 128 ? t0[0] : 128];
    for (std::size_t k = 0; k < rows.count; ++k) {
        if (Accepts(kRowTests[rows.rows[k]], t0, n)) return rows.rows[k];
    }
    return -1;
}

std::int32_t TJGdataInternals::TempFileReader::RecordRowOf(std::u16string_view line)
{
    return tok_.Tokenize(line) ? FindRow() : -1;
}

void TJGdataInternals::TempFileReader::ReadTempLine(std::u16string_view line)
{
    if (!tok_.Tokenize(line)) return;
    ReadTokenizedLine();
}

void TJGdataInternals::TempFileReader::ReadTokenizedLine()
{
    const std::int32_t row = FindRow();
    if (row < 0) return;  // no record: ignored
    const RecordRow& r = kRecordRows[row];
    (this->*r.read)(r.param);
}

// ---------------------------------------------------------------------------
// The tokenizer
// ---------------------------------------------------------------------------

bool LineTokenizer::Tokenize(std::u16string_view line)
{
    if (!TokenizePlainLine(line)) TokenizeCopiedLine(line);
    // A token after token 0 is opened only when token 0 holds something.
    return !tokens_[0].empty();
}

bool LineTokenizer::TokenizePlainLine(std::u16string_view line)
{
    // A quote, an equals sign or a dropped control character: copying.
    const jww::token_split::Split<char16_t> split = jww::token_split::SplitAtBlanks(line, tokens_);
    if (split.stop != nullptr) return false;
    count_ = split.count;
    return true;
}

void LineTokenizer::TokenizeCopiedLine(std::u16string_view line)
{
    // The tokens are copied back to back without the dropped characters;
    // token k is out[start[k] .. start[k + 1]). No token is longer than the
    // line, so the buffer grows only for a line longer than every earlier one.
    if (chars_.size() < line.size()) chars_.resize(line.size());
    char16_t* const out = chars_.data();
    std::array<std::size_t, kMaxTokens + 1> start;
    start[0] = 0;
    std::size_t len = 0;
    std::int32_t cur = 0;

    const char16_t* p = line.data();
    const char16_t* const end = p + line.size();
    bool splitting = true;
    while (p < end) {
        const char16_t c = *p++;
        if (!jww::token_split::IsSpecial(c)) {
            out[len++] = c;
            continue;
        }
        if (c == u'"') {  // the quote ends the splitting and is dropped
            splitting = false;
            break;
        }
        if (c == u'=') {  // the equals sign ends it too, but stays
            out[len++] = c;
            splitting = false;
            break;
        }
        if (c == u' ' || c == u'\t') {
            if (len == start[static_cast<std::size_t>(cur)]) continue;  // no empty tokens
            if (cur == kMaxTokens - 1) break;                           // the table is full
            start[static_cast<std::size_t>(++cur)] = len;
        }
        // Any other control character is dropped.
    }
    if (!splitting) {
        // The rest of the line belongs to the current token, blanks, quotes
        // and equals signs included; control characters and tabs are dropped.
        for (; p < end; ++p) {
            if (*p >= u' ') out[len++] = *p;
        }
    }
    count_ = cur + 1;
    start[static_cast<std::size_t>(count_)] = len;
    for (std::size_t k = 0; k < static_cast<std::size_t>(count_); ++k) {
        tokens_[k] = {out + start[k], start[k + 1] - start[k]};
    }
}

// ---------------------------------------------------------------------------
// Drawing settings
// ---------------------------------------------------------------------------

void TJGdataInternals::TempFileReader::ReadDrawingFile(std::int32_t)
{
    // The name starts at position 5 wherever in token 0 "file=" stood.
    jg_.ZumenFile.assign(Keyword().substr(5));
}

void TJGdataInternals::TempFileReader::ReadAxisAngle(std::int32_t)
{
    jg_.Jikukaku = Real(1);
}

void TJGdataInternals::TempFileReader::ReadGroupScales(std::int32_t)
{
    for (std::int32_t k = 0; k < 16; ++k) jg_.LGrpScale[static_cast<std::size_t>(k)] = Real(k + 1);
}

void TJGdataInternals::TempFileReader::ReadPaperSize(std::int32_t)
{
    jg_.ZumenXsize = Real(1);
    jg_.ZumenYsize = Real(2);
}

void TJGdataInternals::TempFileReader::ReadTextKindSizes(std::int32_t field)
{
    for (std::int32_t k = 1; k <= 10; ++k) {
        TJwwMojisyu& m = jg_.Mojisyu[static_cast<std::size_t>(k)];
        switch (field) {
            case 0:
                m.MjsW = Real(k);
                break;
            case 1:
                m.MjsH = Real(k);
                break;
            case 2:
                m.MjsD = Real(k);
                break;
            default:
                m.MjsC = Int(k);
                break;
        }
    }
}

void TJGdataInternals::TempFileReader::ReadDrawingSize(std::int32_t)
{
    jg_.Zusun = true;
}

void TJGdataInternals::TempFileReader::ReadDrawingArea(std::int32_t)
{
    jg_.AreaX1 = Real(1);
    jg_.AreaY1 = Real(2);
    jg_.AreaX2 = Real(3);
    jg_.AreaY2 = Real(4);
}

void TJGdataInternals::TempFileReader::ReadPalette(std::int32_t)
{
    // Every value in order from RGB[0]; values beyond the table are dropped.
    const std::int32_t last = std::min<std::int32_t>(Count() - 1, static_cast<std::int32_t>(jg_.RGB.size()));
    for (std::int32_t k = 1; k <= last; ++k) jg_.RGB[static_cast<std::size_t>(k - 1)] = Int(k);
}

// ---------------------------------------------------------------------------
// Layer-group and layer names
// ---------------------------------------------------------------------------

// The names and states go to the layer group and layer in force. The records
// set both within 0..15, but the store's setters (A_LGrp, A_Lay) and the
// commands take any number, and a record for a group or layer outside the
// tables names none: it is taken and changes nothing.
namespace {

bool InTable(std::int32_t v)
{
    return v >= 0 && v <= 15;
}

std::size_t LayerIndex(std::int32_t group, std::int32_t layer)
{
    return static_cast<std::size_t>(16 * group + layer);
}

}  // namespace

std::u16string TJGdataInternals::TempFileReader::Name() const
{
    // What follows the keyword, then every further token after one blank:
    // blanks inside a name come back as single blanks.
    // (Each token is decoded once: a line read as bytes decodes it when asked.)
    const std::int32_t n = Count();
    std::u16string s(Keyword().substr(3));
    for (std::int32_t k = 1; k < n; ++k) {
        s.push_back(u' ');
        s.append(Text(k));
    }
    return s;
}

void TJGdataInternals::TempFileReader::ReadGroupName(std::int32_t)
{
    if (InTable(jg_.w_LGrp)) jg_.LGrpName[static_cast<std::size_t>(jg_.w_LGrp)] = Name();
}

void TJGdataInternals::TempFileReader::ReadLayerName(std::int32_t)
{
    if (InTable(jg_.w_LGrp) && InTable(jg_.w_Lay)) jg_.LayName[LayerIndex(jg_.w_LGrp, jg_.w_Lay)] = Name();
}

// ---------------------------------------------------------------------------
// Attributes. The first record of each kind also captures the host's current
// value; every attribute record ends a curve that is being read.
// ---------------------------------------------------------------------------

void TJGdataInternals::TempFileReader::SetAttribute(Attribute which, std::int32_t value)
{
    struct Fields {
        std::int32_t TJGdata::*working;
        std::int32_t TJGdata::*current;
        bool TJGdata::*capture;  // set until the first record of the kind
    };
    static constexpr Fields kFields[] = {
        {&TJGdata::w_LGrp, &TJGdata::CurLGrp, &TJGdata::w_FlgLGrp},  // Group
        {&TJGdata::w_Lay, &TJGdata::CurLay, &TJGdata::w_FlgLay},     // Layer
        {&TJGdata::w_Col, &TJGdata::CurCol, &TJGdata::w_FlgCol},     // Colour
        {&TJGdata::w_Ltp, &TJGdata::CurLtp, &TJGdata::w_FlgLtp},     // LineType
        {&TJGdata::w_Wid, &TJGdata::CurWid, &TJGdata::w_FlgWid},     // Width
    };
    const Fields& f = kFields[static_cast<std::size_t>(which)];
    jg_.*f.working = value;
    if (jg_.*f.capture) {
        jg_.*f.current = value;
        jg_.*f.capture = false;
    }
    jg_.w_CrvFl = false;
}

void TJGdataInternals::TempFileReader::ReadGroup(std::int32_t)
{
    SetAttribute(Attribute::Group, HexDigitAt(Keyword(), 2));
    if (Count() >= 2) jg_.LGrpStat[static_cast<std::size_t>(jg_.w_LGrp)] = Int(1);
}

void TJGdataInternals::TempFileReader::ReadLayer(std::int32_t)
{
    SetAttribute(Attribute::Layer, HexDigitAt(Keyword(), 2));
    if (Count() >= 2 && InTable(jg_.w_LGrp)) jg_.LayStat[LayerIndex(jg_.w_LGrp, jg_.w_Lay)] = Int(1);
}

void TJGdataInternals::TempFileReader::ReadColour(std::int32_t)
{
    SetAttribute(Attribute::Colour, SToI(Keyword().substr(2)));
    if (jg_.w_Col == 10 && Count() >= 2) jg_.w_SlCol = Int(1);  // colour 10 carries the solid RGB
}

void TJGdataInternals::TempFileReader::ReadLineType(std::int32_t)
{
    SetAttribute(Attribute::LineType, SToI(Keyword().substr(2)));
}

void TJGdataInternals::TempFileReader::ReadWidth(std::int32_t)
{
    SetAttribute(Attribute::Width, SToI(Keyword().substr(2)));
    jg_.WidF = true;
}

void TJGdataInternals::TempFileReader::ReadFont(std::int32_t)
{
    jg_.w_Font.assign(jww::BoundedFontName(Keyword().substr(3)));
    if (jg_.CurFont.empty()) jg_.CurFont = jg_.w_Font;  // the first font that names one
    jg_.w_CrvFl = false;
}

void TJGdataInternals::TempFileReader::ReadTextKind(std::int32_t)
{
    const std::int32_t value = SToI(Keyword().substr(2));
    // Kind 0 is the free size, given by the four values after it.
    const bool freeSize = value == 0 && Count() >= 5;
    if (jg_.w_FlgMjs) {
        jg_.CurMjs = value;
        if (freeSize) {
            jg_.CurMjsW = Real(1);
            jg_.CurMjsH = Real(2);
            jg_.CurMjsD = Real(3);
            jg_.CurMjsC = Int(4);
        }
        jg_.w_FlgMjs = false;
    }
    jg_.w_Mjs = value;
    if (freeSize) {
        jg_.w_MjsW = Real(1);
        jg_.w_MjsH = Real(2);
        jg_.w_MjsD = Real(3);
        jg_.w_MjsC = Int(4);
    }
    jg_.w_CrvFl = false;
}

void TJGdataInternals::TempFileReader::ReadTextSetting(std::int32_t)
{
    jg_.w_Mbs = CcDigitAt(Keyword(), 2);
    jg_.w_CrvFl = false;
}

void TJGdataInternals::TempFileReader::ReadEntityFlag(std::int32_t bit)
{
    jg_.w_Attr |= bit;
}

void TJGdataInternals::TempFileReader::ReadPointColour(std::int32_t)
{
    jg_.w_PtCol = SToI(Keyword().substr(2));
    jg_.w_CrvFl = false;
}

// ---------------------------------------------------------------------------
// Markers: curves, dimensions, indicated points
// ---------------------------------------------------------------------------

void TJGdataInternals::TempFileReader::ReadCurveStart(std::int32_t)
{
    // A curve begins: the coordinate lines after it belong to it.
    ++jg_.w_CrvNo;
    jg_.w_CrvFl = true;
    jg_.w_DimFl = false;
}

void TJGdataInternals::TempFileReader::ReadDimensionStart(std::int32_t)
{
    jg_.w_DimFl = true;
    jg_.w_CrvFl = false;
}

void TJGdataInternals::TempFileReader::ReadEnd(std::int32_t)
{
    jg_.w_CrvFl = false;
    jg_.w_DimFl = false;
}

void TJGdataInternals::TempFileReader::ReadIndicatedPoint(std::int32_t)
{
    // hp<number>[suffix]: the suffix gives the kind of the indication; of
    // the suffixes present, the last in this order decides.
    static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
    const std::u16string_view t0 = Keyword();
    std::u16string_view number = t0.substr(2);
    std::int32_t kind = 0;
    for (std::int32_t s = 0; s < 4; ++s) {
        const std::size_t p = t0.find(kSuffixes[s]);
        if (p != std::u16string_view::npos) {
            number = p > 2 ? t0.substr(2, p - 2) : std::u16string_view();
            kind = s + 1;
        }
    }
    const std::int32_t no = SToI(number);
    if (no >= 1 && no < static_cast<std::int32_t>(jg_.IPoints.size())) {
        TJwwIndPoint& pt = jg_.IPoints[static_cast<std::size_t>(no)];
        pt.flg = true;
        pt.x = Real(1);
        pt.y = Real(2);
        pt.sta = kind;
        ++jg_.IPointN;
    }
}

void TJGdataInternals::TempFileReader::ReadEntityPoint(std::int32_t)
{
    // hhp<number>[ln|ci|ch]: the number of the indicated point that goes
    // with the next entity; the last suffix found in this order ends it.
    const std::u16string_view t0 = Keyword();
    std::size_t end = t0.size();
    for (const std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
        const std::size_t p = t0.find(suffix, 3);
        if (p != std::u16string_view::npos) end = p;
    }
    jg_.w_IPNo = SToI(t0.substr(3, end - 3));
}
