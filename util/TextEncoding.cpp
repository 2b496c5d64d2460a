// The encodings of a text file: one table row per encoding (its byte-order
// mark, its decoder and its encoder), the detection of a file's encoding by
// its mark, and the writers of whole text files on top of it. A new encoding
// is a row here and its codec.
#include "internal/EncodingTable.h"
#include "util/TextFile.h"

#include "internal/AnsiCodePage.h"
#include "internal/AsciiRuns.h"

#include <array>
#include <cstring>
#include <memory>

using namespace ramus::text_detail;

namespace {

// Decodes UTF-16 of the given byte order; lone surrogates and an odd
// trailing byte become U+FFFD.
template <bool bigEndian>
void DecodeUtf16(std::string_view bytes, std::u16string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    out.resize(units + 1);
    char16_t* o = out.data();

    auto unit = [&](std::size_t i) -> char16_t {
        const unsigned a = p[2 * i];
        const unsigned b = p[2 * i + 1];
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = unit(i);
        if (IsHighSurrogate(c)) {
            if (i + 1 < units && IsLowSurrogate(unit(i + 1))) {
                *o++ = c;
                *o++ = unit(++i);
            } else {
                *o++ = kReplacement;
            }
        } else if (IsLowSurrogate(c)) {
            *o++ = kReplacement;
        } else {
            *o++ = c;
        }
    }
    if (bytes.size() % 2 != 0) *o++ = kReplacement;
    out.resize(static_cast<std::size_t>(o - out.data()));
}

// UTF-16 of the given byte order; the text's code units as they are (a lone
// surrogate stays one, so that what was read is written back unchanged).
template <bool bigEndian>
void AppendUtf16(std::string& out, std::u16string_view text)
{
    const std::size_t base = out.size();
    out.resize(base + 2 * text.size());
    char* o = out.data() + base;
    for (const char16_t c : text) {
        const auto hi = static_cast<char>(c >> 8);
        const auto lo = static_cast<char>(c & 0xFF);
        *o++ = bigEndian ? hi : lo;
        *o++ = bigEndian ? lo : hi;
    }
}

void AppendUtf8Text(std::string& out, std::u16string_view text)
{
    ramus::AppendUtf8(out, text, ramus::Utf8Errors::Replace);
}

struct EncodingRow {
    ramus::TextEncoding encoding;
    std::string_view byteOrderMark;
    // Every code unit below U+0080 is the one byte of the same value, so
    // that an ASCII line is copied instead of encoded.
    bool asciiAsBytes;
    // The text of the bytes after the mark into `out` (in its storage where
    // that is room enough); every invalid sequence U+FFFD.
    void (*decode)(std::string_view bytes, std::u16string& out);
    void (*append)(std::string& out, std::u16string_view text);
};

constexpr std::array kEncodings{
    EncodingRow{ramus::TextEncoding::Ansi, "", true, DecodeAnsiBytesInto, AppendAnsiBytes},
    EncodingRow{ramus::TextEncoding::Utf8Bom, ramus::kUtf8Bom, true, DecodeUtf8Into, AppendUtf8Text},
    EncodingRow{ramus::TextEncoding::Utf16LE, "\xFF\xFE", false, DecodeUtf16<false>, AppendUtf16<false>},
    EncodingRow{ramus::TextEncoding::Utf16BE, "\xFE\xFF", false, DecodeUtf16<true>, AppendUtf16<true>},
};

// True for the values that name an enumerator. No default: a new
// enumerator is flagged here (-Wswitch) until it is added, and then counts.
constexpr bool IsEnumerator(ramus::TextEncoding encoding)
{
    switch (encoding) {
        case ramus::TextEncoding::Ansi:
        case ramus::TextEncoding::Utf8Bom:
        case ramus::TextEncoding::Utf16LE:
        case ramus::TextEncoding::Utf16BE:
            return true;
    }
    return false;
}

constexpr std::size_t EnumeratorCount()
{
    std::size_t n = 0;
    while (IsEnumerator(static_cast<ramus::TextEncoding>(n))) ++n;
    return n;
}

constexpr bool EveryEncodingHasItsRow()
{
    if (kEncodings.size() != EnumeratorCount() || ramus::kTextEncodings.size() != EnumeratorCount()) return false;
    for (std::size_t i = 0; i < kEncodings.size(); ++i) {
        if (static_cast<std::size_t>(kEncodings[i].encoding) != i) return false;
        if (ramus::kTextEncodings[i] != kEncodings[i].encoding) return false;
    }
    return true;
}
static_assert(EveryEncodingHasItsRow(),
              "one row per ramus::TextEncoding, in the enumeration's order, and the same in ramus::kTextEncodings");

const EncodingRow& RowOf(ramus::TextEncoding encoding)
{
    return kEncodings[static_cast<std::size_t>(encoding)];
}

// The rows in the order detection tries their marks: the longest first, so
// that a mark that begins another (FF FE begins FF FE 00 00) never hides it;
// the empty mark of the ANSI code page matches anything and comes last.
constexpr std::array<std::size_t, kEncodings.size()> DetectionOrder()
{
    std::array<std::size_t, kEncodings.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable: rows with marks of one length keep the table's order.
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && kEncodings[order[j - 1]].byteOrderMark.size() < kEncodings[order[j]].byteOrderMark.size(); --j) {
            const std::size_t t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    }
    return order;
}
constexpr auto kDetectionOrder = DetectionOrder();
static_assert(kEncodings[kDetectionOrder.back()].byteOrderMark.empty(),
              "one encoding without a mark, tried when no mark matches");

const EncodingRow& RowDetected(std::string_view bytes)
{
    for (const std::size_t i : kDetectionOrder) {
        const std::string_view mark = kEncodings[i].byteOrderMark;
        if (bytes.substr(0, mark.size()) == mark) return kEncodings[i];
    }
    return kEncodings[kDetectionOrder.back()];  // not reached: the empty mark matches
}

}  // namespace

ramus::DecodedText ramus::DecodeText(std::string_view bytes)
{
    const EncodingRow& row = RowDetected(bytes);
    ramus::DecodedText d;
    d.encoding = row.encoding;
    row.decode(bytes.substr(row.byteOrderMark.size()), d.text);
    return d;
}

std::string_view ramus::ByteOrderMark(ramus::TextEncoding encoding)
{
    return RowOf(encoding).byteOrderMark;
}

void ramus::AppendEncoded(std::string& out, std::u16string_view text, ramus::TextEncoding encoding)
{
    RowOf(encoding).append(out, text);
}

std::string ramus::EncodeTextFile(std::u16string_view text, ramus::TextEncoding encoding)
{
    std::string out(ramus::ByteOrderMark(encoding));
    ramus::AppendEncoded(out, text, encoding);
    return out;
}

bool ramus::ReplaceFileWithLines(const std::u16string& path, std::span<const std::u16string> lines,
                                 ramus::TextEncoding encoding, ramus::OnWriteFailure onFailure)
{
    const EncodingRow& row = RowOf(encoding);
    std::size_t i = 0;
    std::string bytes(row.byteOrderMark);
    if (row.asciiAsBytes) {
        // The exact size while every line is ASCII, the usual case: one byte
        // per code unit. Not zero-filled: every byte up to `o` is written
        // before it is used.
        std::size_t size = bytes.size();
        for (const std::u16string& line : lines) size += line.size() + 2;
        std::unique_ptr<char[]> ascii(new char[size]);
        char* o = ascii.get();
        std::memcpy(o, bytes.data(), bytes.size());
        o += bytes.size();
        char* lineStart = o;
        for (; i < lines.size(); ++i) {
            lineStart = o;
            const char16_t* p = lines[i].data();
            const char16_t* const end = p + lines[i].size();
            NarrowAscii(p, end, o);
            if (p != end) break;
            o[0] = '\r';
            o[1] = '\n';
            o += 2;
        }
        if (i == lines.size())
            return ramus::ReplaceFileBytes(
                path, std::string_view(ascii.get(), static_cast<std::size_t>(o - ascii.get())), onFailure);
        // A line with other characters: the lines before it stay, the
        // encoder takes it and the rest.
        bytes.reserve(size + size / 2);
        bytes.assign(ascii.get(), static_cast<std::size_t>(lineStart - ascii.get()));
    }
    for (; i < lines.size(); ++i) {
        row.append(bytes, lines[i]);
        row.append(bytes, u"\r\n");
    }
    return ramus::ReplaceFileBytes(path, bytes, onFailure);
}

ramus::TextEncoding ramus::text_detail::DetectedEncoding(std::string_view bytes)
{
    return RowDetected(bytes).encoding;
}

std::u16string ramus::DecodeAs(std::string_view bytes, ramus::TextEncoding encoding)
{
    std::u16string out;
    RowOf(encoding).decode(bytes, out);
    return out;
}

void ramus::DecodeAsInto(std::string_view bytes, ramus::TextEncoding encoding, std::u16string& out)
{
    RowOf(encoding).decode(bytes, out);
}

std::size_t ramus::text_detail::LongestByteOrderMark()
{
    return kEncodings[kDetectionOrder.front()].byteOrderMark.size();
}
