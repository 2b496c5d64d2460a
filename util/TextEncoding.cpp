// The encodings a text file is written in: one table row per encoding (its
// byte-order mark and its encoder), and the writers of whole text files on
// top of it. A new encoding is a row here and its codec.
#include "util/TextFile.h"

#include "util/internal/AnsiCodePage.h"
#include "util/internal/AsciiRuns.h"

#include <array>
#include <cstring>
#include <memory>

using namespace text_detail;

namespace {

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
    AppendUtf8(out, text, Utf8Errors::Replace);
}

struct EncodingRow {
    TextEncoding encoding;
    std::string_view byteOrderMark;
    // Every code unit below U+0080 is the one byte of the same value, so
    // that an ASCII line is copied instead of encoded.
    bool asciiAsBytes;
    void (*append)(std::string& out, std::u16string_view text);
};

constexpr std::array kEncodings{
    EncodingRow{TextEncoding::Ansi, "", true, AppendAnsiBytes},
    EncodingRow{TextEncoding::Utf8Bom, kUtf8Bom, true, AppendUtf8Text},
    EncodingRow{TextEncoding::Utf16LE, "\xFF\xFE", false, AppendUtf16<false>},
    EncodingRow{TextEncoding::Utf16BE, "\xFE\xFF", false, AppendUtf16<true>},
};

constexpr bool EveryEncodingHasItsRow()
{
    for (std::size_t i = 0; i < kEncodings.size(); ++i) {
        if (static_cast<std::size_t>(kEncodings[i].encoding) != i) return false;
    }
    return kEncodings.size() == static_cast<std::size_t>(TextEncoding::Utf16BE) + 1;
}
static_assert(EveryEncodingHasItsRow(), "one row per TextEncoding, in the enumeration's order");

const EncodingRow& RowOf(TextEncoding encoding)
{
    return kEncodings[static_cast<std::size_t>(encoding)];
}

}  // namespace

std::string_view ByteOrderMark(TextEncoding encoding)
{
    return RowOf(encoding).byteOrderMark;
}

void AppendEncoded(std::string& out, std::u16string_view text, TextEncoding encoding)
{
    RowOf(encoding).append(out, text);
}

std::string EncodeTextFile(std::u16string_view text, TextEncoding encoding)
{
    std::string out(ByteOrderMark(encoding));
    AppendEncoded(out, text, encoding);
    return out;
}

bool ReplaceFileWithLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding,
                          OnWriteFailure onFailure)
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
            return ReplaceFileBytes(path, std::string_view(ascii.get(), static_cast<std::size_t>(o - ascii.get())),
                                    onFailure);
        // A line with other characters: the lines before it stay, the
        // encoder takes it and the rest.
        bytes.reserve(size + size / 2);
        bytes.assign(ascii.get(), static_cast<std::size_t>(lineStart - ascii.get()));
    }
    for (; i < lines.size(); ++i) {
        row.append(bytes, lines[i]);
        row.append(bytes, u"\r\n");
    }
    return ReplaceFileBytes(path, bytes, onFailure);
}
