// The text codecs (UTF-8, UTF-16, the ANSI code page through AnsiCodePage),
// the detection of a file's encoding by its byte-order mark, and reading a
// whole file into text (the bytes come from the platform's TextFile*.cpp).
// Writing: TextEncoding.cpp (encodings) and ReplaceFile.cpp (files).
#include "util/TextFile.h"

#include "util/internal/AnsiCodePage.h"
#include "util/internal/AsciiRuns.h"
#include "util/internal/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

using namespace text_detail;

namespace {

// --- UTF-8 --------------------------------------------------------------------

// Decodes UTF-8. Every maximal ill-formed subsequence (bad lead byte, bad or
// missing continuation, overlong form, encoded surrogate, beyond U+10FFFF)
// becomes one U+FFFD, or with `escape` one U+DC00 + byte per byte of it.
template <bool escape>
std::u16string DecodeUtf8Impl(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    // Never more code units than bytes: a 4-byte sequence gives 2 units,
    // every other sequence or error at most one unit per byte.
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    auto fail = [&](const unsigned char* q) {
        if constexpr (escape) {
            for (; p < q; ++p) *o++ = static_cast<char16_t>(0xDC00 + *p);
        } else {
            *o++ = kReplacement;
            p = q;
        }
    };

    while (p < end) {
        WidenAscii(p, end, o);
        if (p == end) break;

        const unsigned lead = *p;
        std::size_t need;    // continuation bytes after the lead
        unsigned lo = 0x80;  // allowed range of the first continuation
        unsigned hi = 0xBF;
        char32_t cp;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;  // overlong
            if (lead == 0xED) hi = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;  // overlong
            if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
        } else {
            fail(p + 1);  // 80..C1, F5..FF
            continue;
        }

        const unsigned char* q = p + 1;
        bool ok = true;
        for (std::size_t k = 0; k < need; ++k, ++q) {
            const unsigned lo_k = k == 0 ? lo : 0x80;
            const unsigned hi_k = k == 0 ? hi : 0xBF;
            if (q == end || *q < lo_k || *q > hi_k) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*q & 0x3F);
        }
        if (!ok) {
            // The lead and the valid continuations so far are one error.
            fail(q);
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
        p = q;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

// Appends the UTF-8 form of `text`; a lone surrogate becomes U+FFFD, or with
// `escape` one of U+DC80..U+DCFF becomes its byte.
template <bool escape>
void AppendUtf8Impl(std::string& out, std::u16string_view text)
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    const std::size_t base = out.size();
    out.resize(base + text.size());  // enough while the text is ASCII
    char* o = out.data() + base;
    bool roomForAll = false;

    while (p < end) {
        NarrowAscii(p, end, o);
        if (p == end) break;
        if (!roomForAll) {
            // At most 3 bytes per code unit from here on.
            const std::size_t used = static_cast<std::size_t>(o - out.data());
            out.resize(used + 3 * static_cast<std::size_t>(end - p));
            o = out.data() + used;
            roomForAll = true;
        }

        char32_t cp = *p++;
        if (IsHighSurrogate(static_cast<char16_t>(cp))) {
            if (p < end && IsLowSurrogate(*p)) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
            } else {
                cp = kReplacement;
            }
        } else if (IsLowSurrogate(static_cast<char16_t>(cp))) {
            if (escape && cp >= 0xDC80 && cp <= 0xDCFF) {
                *o++ = static_cast<char>(cp - 0xDC00);
                continue;
            }
            cp = kReplacement;
        }
        if (cp < 0x800) {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

// --- UTF-16 -------------------------------------------------------------------

// Decodes UTF-16 of the given byte order; lone surrogates and an odd
// trailing byte become U+FFFD.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    std::u16string out(units + 1, u'\0');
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
    return out;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes, Utf8Errors errors)
{
    return errors == Utf8Errors::Escape ? DecodeUtf8Impl<true>(bytes) : DecodeUtf8Impl<false>(bytes);
}

void AppendUtf8(std::string& out, std::u16string_view text, Utf8Errors errors)
{
    if (errors == Utf8Errors::Escape) {
        AppendUtf8Impl<true>(out, text);
    } else {
        AppendUtf8Impl<false>(out, text);
    }
}

std::string EncodeUtf8(std::u16string_view text, Utf8Errors errors)
{
    std::string out;
    AppendUtf8(out, text, errors);
    return out;
}

void AppendAnsi(std::string& out, std::u16string_view text)
{
    AppendAnsiBytes(out, text);
}

std::string EncodeAnsi(std::u16string_view text)
{
    std::string out;
    AppendAnsiBytes(out, text);
    return out;
}

DecodedText DecodeText(std::string_view bytes)
{
    DecodedText d;
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts(kUtf8Bom)) {
        d.encoding = TextEncoding::Utf8Bom;
        d.text = DecodeUtf8Impl<false>(bytes.substr(kUtf8Bom.size()));
    } else if (starts("\xFF\xFE")) {
        d.encoding = TextEncoding::Utf16LE;
        d.text = DecodeUtf16(bytes.substr(2), false);
    } else if (starts("\xFE\xFF")) {
        d.encoding = TextEncoding::Utf16BE;
        d.text = DecodeUtf16(bytes.substr(2), true);
    } else {
        d.encoding = TextEncoding::Ansi;
        d.text = DecodeAnsiBytes(bytes);
    }
    return d;
}

namespace {

thread_local FileReadFailure lastReadFailure = FileReadFailure::None;

FileReadFailure ReadText(const std::u16string& path, DecodedText& out, std::size_t limit, bool wholeOrNothing)
{
    try {
        std::string bytes;
        const FileReadFailure why = ReadFileBytes(path, limit, wholeOrNothing, bytes);
        if (why != FileReadFailure::None) return why;
        DecodedText decoded = DecodeText(bytes);
        out = std::move(decoded);
        return FileReadFailure::None;
    } catch (const std::bad_alloc&) {
        return FileReadFailure::NoMemory;
    } catch (const std::length_error&) {
        return FileReadFailure::TooLarge;  // more than a string can hold
    }
}

bool Record(FileReadFailure why)
{
    lastReadFailure = why;
    return why == FileReadFailure::None;
}

}  // namespace

bool ReadTextFile(const std::u16string& path, DecodedText& out, std::size_t maxBytes)
{
    return Record(ReadText(path, out, std::min(maxBytes, kMaxTextFileBytes), true));
}

bool ReadTextFileStart(const std::u16string& path, DecodedText& out, std::size_t maxBytes)
{
    return Record(ReadText(path, out, std::min(maxBytes, kMaxTextFileBytes), false));
}

FileReadFailure LastFileReadFailure()
{
    return lastReadFailure;
}
