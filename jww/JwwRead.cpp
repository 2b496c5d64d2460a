// TJGdata: the temp-file reader. Loading, the tokenizer, the order in which a
// line's first token is tested, and the records that set drawing settings,
// layer names and states, attributes, entity flags and indicated points. The
// entity records themselves are read in JwwReadEnt.cpp.
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "jww/internal/LineTokenizer.h"
#include "jww/internal/TempFileReader.h"
#include "util/TextFile.h"

#include "util/MyFunc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <stdexcept>

#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
#include <emmintrin.h>
#endif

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

// The characters that the tokenizer must look at: the control characters,
// the blank, the double quote and the equals sign. Everything else, DEL and
// every code unit from 0x80 up (surrogates included), is ordinary.
constexpr bool IsSpecial(char16_t c)
{
    return c <= u' ' || c == u'"' || c == u'=';
}

// The characters that end a line (CR, LF) or the text (NUL).
constexpr bool IsBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\0';
}

// Text is classified in blocks of eight code units: bit i of a block's mask
// is set when unit i is of the class tested. MaskOf tests unit by unit, for
// a block cut short by the end of the text or of a short line.
constexpr std::ptrdiff_t kBlock = 8;

// Room in the copying tokenizer's buffer for every line a host writes.
constexpr std::size_t kScratchChars = 1024;

template <bool (*Test)(char16_t)>
std::uint32_t MaskOf(const char16_t* p, std::ptrdiff_t count)
{
    std::uint32_t mask = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (Test(p[i])) mask |= 1u << i;
    }
    return mask;
}

#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
// One bit per 16-bit lane of a comparison result (all ones or all zeros).
std::uint32_t LaneBits(__m128i lanes)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
}
#endif

// IsSpecial for a whole block of kBlock units.
std::uint32_t SpecialMask(const char16_t* p)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Unsigned v <= 0x20: the saturating subtraction leaves nothing.
    const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x20)), _mm_setzero_si128());
    const __m128i quote = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'"'));
    const __m128i equals = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'='));
    return LaneBits(_mm_or_si128(low, _mm_or_si128(quote, equals)));
#else
    return MaskOf<IsSpecial>(p, kBlock);
#endif
}

// IsBreak for a whole block of kBlock units.
std::uint32_t BreakMask(const char16_t* p)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i cr = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r'));
    const __m128i lf = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n'));
    const __m128i nul = _mm_cmpeq_epi16(v, _mm_setzero_si128());
    return LaneBits(_mm_or_si128(cr, _mm_or_si128(lf, nul)));
#else
    return MaskOf<IsBreak>(p, kBlock);
#endif
}

// Calls fn(line) for every non-empty line of `text` as ForEachLine splits
// it: each CR, LF or CR LF ends a line and a NUL ends the text. The empty
// line between CR and LF, which ForEachLine does not give, and every other
// empty line are skipped; an empty line reads as nothing. The breaks are
// found a block at a time across the whole text, not line by line.
template <class Fn>
void ForEachNonEmptyLine(std::u16string_view text, Fn&& fn)
{
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* line = begin;
    for (const char16_t* block = begin; block < end; block += kBlock) {
        std::uint32_t breaks = end - block >= kBlock ? BreakMask(block) : MaskOf<IsBreak>(block, end - block);
        for (; breaks != 0; breaks &= breaks - 1) {
            const char16_t* const brk = block + std::countr_zero(breaks);
            if (brk != line) fn(std::u16string_view(line, static_cast<std::size_t>(brk - line)));
            if (*brk == u'\0') return;
            line = brk + 1;
        }
    }
    if (line != end) fn(std::u16string_view(line, static_cast<std::size_t>(end - line)));
}

}  // namespace

namespace {

thread_local FileReadFailure lastOpenFailure = FileReadFailure::None;

bool OpenFailed(FileReadFailure why)
{
    lastOpenFailure = why;
    return false;
}

}  // namespace

FileReadFailure JwwRead::LastOpenTempFileFailure()
{
    return lastOpenFailure;
}

bool TJGdata::OpenTempFile(const std::u16string& fn)
{
    MojiCode = false;
    // The one field that DataInit leaves alone, kept for a read that runs
    // out of memory (a fixed array: copying it allocates nothing).
    const auto rgbBefore = RGB;
    try {
        if (!FileThere(fn)) return OpenFailed(WhyNoFileThere(fn));
        DecodedText decoded;
        if (!ReadTextFile(fn, decoded)) return OpenFailed(LastFileReadFailure());
        MojiCode = decoded.encoding == TextEncoding::Utf8Bom;
        // The reader, and with it the copying tokenizer's buffer, is made
        // before the store grows: made later, among the store's large
        // blocks, the buffer kept the allocator from reusing their space in
        // the next read (half as many page faults again). A very long line
        // may have grown the buffer; it goes with the reader.
        TJGdataInternals::TempFileReader reader(*this, kScratchChars);
        ForEachNonEmptyLine(decoded.text, [&reader](std::u16string_view line) { reader.ReadTempLine(line); });
        lastOpenFailure = FileReadFailure::None;
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // The records need more memory than there is (every text keeps its own
    // copy of the font name, for one): what was read so far is released and
    // the object is left as it was made, as an unreadable file leaves it.
    DataFree();
    DataInit();
    RGB = rgbBefore;
    return OpenFailed(FileReadFailure::TooLarge);
}

void TJGdataInternals::ReadTempLine(TJGdata& jg, std::u16string_view line)
{
    TempFileReader(jg).ReadTempLine(line);
}

void TJGdataInternals::TempFileReader::ReadTempLine(std::u16string_view line)
{
    if (!tok_.Tokenize(line)) return;
    const std::u16string_view t0 = Tok(0);

    // "file=" may stand anywhere in token 0; the name starts at position 5
    // whatever came before it. An equals sign in token 0 ends the splitting
    // there (or follows a quote that did), so such a line has one token.
    if (TokN() == 1 && t0.find(u"file=") != std::u16string_view::npos) {
        jg_.ZumenFile.assign(t0.substr(5));
        return;
    }
    // Only the record groups that hold a keyword with this first character
    // are tried, in the fixed order of the keyword tests; keywords that share
    // a first character are tested in that same order within the groups.
    bool taken = false;
    switch (t0[0]) {
        case u'h':
            taken = ReadSettingRecord(t0) || ReadMarkerRecord(t0);
            break;
        case u'b':
            taken = ReadSettingRecord(t0);
            break;
        case u'l':
        case u'z':
            taken = ReadAttributeRecord(t0);
            break;
        case u'c':
            taken = ReadAttributeRecord(t0) || ReadEntityRecord(t0);
            break;
        case u'p':
            taken = ReadAttributeRecord(t0) || ReadMarkerRecord(t0) || ReadEntityRecord(t0);
            break;
        case u'm':
        case u'#':
            taken = ReadMarkerRecord(t0);
            break;
        case u'B':
        case u's':
            taken = ReadEntityRecord(t0);
            break;
        default:
            break;
    }
    if (taken) return;
    // Whatever no keyword took: with exactly four tokens, a coordinate line.
    if (TokN() == 4) ReadCoordinateLine();
}

bool LineTokenizer::Tokenize(std::u16string_view line)
{
    if (!TokenizePlainLine(line)) TokenizeCopiedLine(line);
    // A token after token 0 is opened only when token 0 holds something.
    return !tokens_[0].empty();
}

bool LineTokenizer::TokenizePlainLine(std::u16string_view line)
{
    // Tokens are the runs of ordinary characters between blanks and tabs, so
    // only the special characters are visited, a block's mask at a time.
    const char16_t* const begin = line.data();
    const char16_t* const end = begin + line.size();
    const char16_t* run = begin;  // where the current run of ordinary characters began
    std::int32_t n = 0;
    for (const char16_t* block = begin; block < end; block += kBlock) {
        std::uint32_t mask;
        const std::ptrdiff_t rest = end - block;
        if (rest >= kBlock) {
            mask = SpecialMask(block);
        } else if (end - begin >= kBlock) {
            // The line's last kBlock units; the ones before `block` were seen.
            mask = SpecialMask(end - kBlock) >> (kBlock - rest);
        } else {
            mask = MaskOf<IsSpecial>(block, rest);
        }
        for (; mask != 0; mask &= mask - 1) {
            const char16_t* const sep = block + std::countr_zero(mask);
            // A quote, an equals sign or a dropped control character: copying.
            if (*sep != u' ' && *sep != u'\t') return false;
            if (sep != run) {  // no empty tokens
                tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(sep - run)};
                if (n == kMaxTokens) {  // the table is full: the rest of the line is ignored
                    count_ = n;
                    return true;
                }
            }
            run = sep + 1;
        }
    }
    // The last run is the last token. When it is empty, a separator after a
    // token opened it, or the line holds no token and token 0 is empty.
    tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(end - run)};
    count_ = n;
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
        if (!IsSpecial(c)) {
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

bool TJGdataInternals::TempFileReader::ReadSettingRecord(std::u16string_view t0)
{
    const std::int32_t n = TokN();
    auto f = [this](std::int32_t k) { return SToF(Tok(k)); };

    if (t0 == u"hk" && n >= 2) {
        jg_.Jikukaku = f(1);
        return true;
    }
    if (t0 == u"hs" && n >= 17) {
        for (std::int32_t k = 0; k < 16; ++k) jg_.LGrpScale[static_cast<std::size_t>(k)] = f(k + 1);
        return true;
    }
    if (t0 == u"hzs" && n >= 3) {
        jg_.ZumenXsize = f(1);
        jg_.ZumenYsize = f(2);
        return true;
    }
    if (n >= 11 && (t0 == u"hcw" || t0 == u"hch" || t0 == u"hcd" || t0 == u"hcc")) {
        for (std::int32_t k = 1; k <= 10; ++k) {
            TJwwMojisyu& m = jg_.Mojisyu[static_cast<std::size_t>(k)];
            switch (t0[2]) {
                case u'w':
                    m.MjsW = f(k);
                    break;
                case u'h':
                    m.MjsH = f(k);
                    break;
                case u'd':
                    m.MjsD = f(k);
                    break;
                default:
                    m.MjsC = SToI(Tok(k));
                    break;
            }
        }
        return true;
    }
    if (t0 == u"bz") {
        jg_.Zusun = true;
        return true;
    }
    if (t0 == u"hn" && n >= 5) {
        jg_.AreaX1 = f(1);
        jg_.AreaY1 = f(2);
        jg_.AreaX2 = f(3);
        jg_.AreaY2 = f(4);
        return true;
    }
    if (t0 == u"hrgb" && n >= 9) {
        // Every value in order from RGB[0]; values beyond the table are dropped.
        const std::int32_t last = std::min<std::int32_t>(n - 1, static_cast<std::int32_t>(jg_.RGB.size()));
        for (std::int32_t k = 1; k <= last; ++k) jg_.RGB[static_cast<std::size_t>(k - 1)] = SToI(Tok(k));
        return true;
    }
    return false;
}

bool TJGdataInternals::TempFileReader::ReadAttributeRecord(std::u16string_view t0)
{
    // Of the keywords here, those that begin with c or p are cn, cc and pn:
    // entity lines (ci, ch, pt, ...) need not run through every test below.
    switch (t0[0]) {
        case u'c':
            if (!t0.starts_with(u"cn") && !t0.starts_with(u"cc")) return false;
            break;
        case u'p':
            if (!t0.starts_with(u"pn")) return false;
            break;
        default:
            break;
    }
    const std::int32_t n = TokN();
    // A name is what follows the keyword, then every further token after one
    // blank: blanks inside a name come back as single blanks.
    auto name = [this, n, t0]() {
        std::size_t size = t0.size() - 3;
        for (std::int32_t k = 1; k < n; ++k) size += 1 + Tok(k).size();
        std::u16string s;
        s.reserve(size);
        s.append(t0.substr(3));
        for (std::int32_t k = 1; k < n; ++k) {
            s.push_back(u' ');
            s.append(Tok(k));
        }
        return s;
    };
    // The names and states go to the layer group and layer in force. The
    // records set both within 0..15, but the store's setters (A_LGrp, A_Lay)
    // and the commands take any number, and a record for a group or layer
    // outside the tables names none: it is taken and changes nothing.
    auto inTable = [](std::int32_t v) { return v >= 0 && v <= 15; };
    const bool groupInTable = inTable(jg_.w_LGrp);
    const bool layerInTable = groupInTable && inTable(jg_.w_Lay);
    auto layerIndex = [this]() { return static_cast<std::size_t>(16 * jg_.w_LGrp + jg_.w_Lay); };

    if (t0.starts_with(u"lgn")) {
        if (groupInTable) jg_.LGrpName[static_cast<std::size_t>(jg_.w_LGrp)] = name();
        return true;
    }
    if (t0.starts_with(u"lyn")) {
        if (layerInTable) jg_.LayName[layerIndex()] = name();
        return true;
    }

    // The attribute records. The first of each kind also captures the host's
    // current value; each one ends a curve that is being read.
    const std::u16string_view rest = t0.substr(std::min<std::size_t>(2, t0.size()));
    if (t0.starts_with(u"lg")) {
        jg_.w_LGrp = HexDigitAt(t0, 2);
        if (jg_.w_FlgLGrp) {
            jg_.CurLGrp = jg_.w_LGrp;
            jg_.w_FlgLGrp = false;
        }
        if (n >= 2) jg_.LGrpStat[static_cast<std::size_t>(jg_.w_LGrp)] = SToI(Tok(1));
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"ly")) {
        jg_.w_Lay = HexDigitAt(t0, 2);
        if (jg_.w_FlgLay) {
            jg_.CurLay = jg_.w_Lay;
            jg_.w_FlgLay = false;
        }
        if (n >= 2 && inTable(jg_.w_LGrp)) jg_.LayStat[layerIndex()] = SToI(Tok(1));
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"lc")) {
        jg_.w_Col = SToI(rest);
        if (jg_.w_FlgCol) {
            jg_.CurCol = jg_.w_Col;
            jg_.w_FlgCol = false;
        }
        if (jg_.w_Col == 10 && n >= 2) jg_.w_SlCol = SToI(Tok(1));  // colour 10 carries the solid RGB
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"lt")) {
        jg_.w_Ltp = SToI(rest);
        if (jg_.w_FlgLtp) {
            jg_.CurLtp = jg_.w_Ltp;
            jg_.w_FlgLtp = false;
        }
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"lw")) {
        jg_.w_Wid = SToI(rest);
        if (jg_.w_FlgWid) {
            jg_.CurWid = jg_.w_Wid;
            jg_.w_FlgWid = false;
        }
        jg_.WidF = true;
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"cn$")) {
        jg_.w_Font.assign(t0.substr(3));
        if (jg_.CurFont.empty()) jg_.CurFont = jg_.w_Font;  // the first font that names one
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"cn")) {
        const std::int32_t value = SToI(rest);
        // Kind 0 is the free size, given by the four values after it.
        const bool freeSize = value == 0 && n >= 5;
        if (jg_.w_FlgMjs) {
            jg_.CurMjs = value;
            if (freeSize) {
                jg_.CurMjsW = SToF(Tok(1));
                jg_.CurMjsH = SToF(Tok(2));
                jg_.CurMjsD = SToF(Tok(3));
                jg_.CurMjsC = SToI(Tok(4));
            }
            jg_.w_FlgMjs = false;
        }
        jg_.w_Mjs = value;
        if (freeSize) {
            jg_.w_MjsW = SToF(Tok(1));
            jg_.w_MjsH = SToF(Tok(2));
            jg_.w_MjsD = SToF(Tok(3));
            jg_.w_MjsC = SToI(Tok(4));
        }
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.starts_with(u"cc")) {
        jg_.w_Mbs = CcDigitAt(t0, 2);
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0.size() == 2 && t0[0] == u'z' && t0[1] >= u'1' && t0[1] <= u'5') {
        jg_.w_Attr |= 1 << (t0[1] - u'1');  // z1..z5: bit values 1, 2, 4, 8, 16
        return true;
    }
    if (t0.starts_with(u"pn")) {
        jg_.w_PtCol = SToI(rest);
        jg_.w_CrvFl = false;
        return true;
    }
    return false;
}

bool TJGdataInternals::TempFileReader::ReadMarkerRecord(std::u16string_view t0)
{
    if (t0 == u"pl") {  // a curve begins: the coordinate lines after it belong to it
        ++jg_.w_CrvNo;
        jg_.w_CrvFl = true;
        jg_.w_DimFl = false;
        return true;
    }
    if (t0 == u"msg") {  // a dimension begins
        jg_.w_DimFl = true;
        jg_.w_CrvFl = false;
        return true;
    }
    if (t0 == u"#") {
        jg_.w_CrvFl = false;
        jg_.w_DimFl = false;
        return true;
    }
    if (t0.starts_with(u"hp") && TokN() >= 3) {
        // hp<number>[suffix]: the suffix gives the kind of the indication;
        // of the suffixes present, the last in this order decides.
        static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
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
            pt.x = SToF(Tok(1));
            pt.y = SToF(Tok(2));
            pt.sta = kind;
            ++jg_.IPointN;
        }
        return true;
    }
    if (t0.starts_with(u"hhp")) {
        // hhp<number>[ln|ci|ch]: the number of the indicated point that goes
        // with the next entity; the last suffix found in this order ends it.
        std::size_t end = t0.size();
        for (const std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
            const std::size_t p = t0.find(suffix, 3);
            if (p != std::u16string_view::npos) end = p;
        }
        jg_.w_IPNo = SToI(t0.substr(3, end - 3));
        return true;
    }
    return false;
}
