// The UTF-8 codec, the ANSI code page's entry points (through AnsiCodePage),
// and reading a whole file into text (the bytes come from FileBytes.cpp).
// The encodings of a file, their detection and UTF-16: TextEncoding.cpp;
// writing files: ReplaceFile.cpp.
#include "util/TextFile.h"

#include "internal/AnsiCodePage.h"
#include "internal/AsciiRuns.h"
#include "internal/EncodingTable.h"
#include "internal/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

using namespace ramus::text_detail;

namespace {

// --- UTF-8 --------------------------------------------------------------------

// Decodes UTF-8. Every maximal ill-formed subsequence (bad lead byte, bad or
// missing continuation, overlong form, encoded surrogate, beyond U+10FFFF)
// becomes one U+FFFD, or with `escape` one U+DC00 + byte per byte of it.
// The text replaces what `out` held, in its storage where that is room enough.
template <bool escape>
void DecodeUtf8Impl(std::string_view bytes, std::u16string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    // Never more code units than bytes: a 4-byte sequence gives 2 units,
    // every other sequence or error at most one unit per byte.
    out.resize(bytes.size());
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

}  // namespace

std::u16string ramus::DecodeUtf8(std::string_view bytes, ramus::Utf8Errors errors)
{
    std::u16string out;
    if (errors == ramus::Utf8Errors::Escape) {
        DecodeUtf8Impl<true>(bytes, out);
    } else {
        DecodeUtf8Impl<false>(bytes, out);
    }
    return out;
}

void ramus::text_detail::DecodeUtf8Into(std::string_view bytes, std::u16string& out)
{
    DecodeUtf8Impl<false>(bytes, out);
}

void ramus::AppendUtf8(std::string& out, std::u16string_view text, ramus::Utf8Errors errors)
{
    if (errors == ramus::Utf8Errors::Escape) {
        AppendUtf8Impl<true>(out, text);
    } else {
        AppendUtf8Impl<false>(out, text);
    }
}

std::string ramus::EncodeUtf8(std::u16string_view text, ramus::Utf8Errors errors)
{
    std::string out;
    ramus::AppendUtf8(out, text, errors);
    return out;
}

void ramus::AppendAnsi(std::string& out, std::u16string_view text)
{
    AppendAnsiBytes(out, text);
}

std::string ramus::EncodeAnsi(std::u16string_view text)
{
    std::string out;
    AppendAnsiBytes(out, text);
    return out;
}

namespace {

thread_local ramus::FileReadFailure lastReadFailure = ramus::FileReadFailure::None;

// Runs `read`, a read that may run out of memory, so that running out is
// one more reason of failing and no exception escapes.
template <class Read>
ramus::FileReadFailure WithoutThrowing(Read&& read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return ramus::FileReadFailure::NoMemory;
    } catch (const std::length_error&) {
        return ramus::FileReadFailure::TooLarge;  // more than a string can hold
    }
}

ramus::FileReadFailure ReadText(const std::u16string& path, ramus::DecodedText& out, std::size_t limit,
                                bool wholeOrNothing)
{
    return WithoutThrowing([&] {
        std::string bytes;
        const ramus::FileReadFailure why = ReadFileBytes(path, limit, wholeOrNothing, bytes);
        if (why != ramus::FileReadFailure::None) return why;
        ramus::DecodedText decoded = ramus::DecodeText(bytes);
        out = std::move(decoded);
        return ramus::FileReadFailure::None;
    });
}

bool Record(ramus::FileReadFailure why)
{
    lastReadFailure = why;
    return why == ramus::FileReadFailure::None;
}

}  // namespace

bool ramus::ReadTextFile(const std::u16string& path, ramus::DecodedText& out, std::size_t maxBytes)
{
    return Record(ReadText(path, out, std::min(maxBytes, ramus::kMaxTextFileBytes), true));
}

bool ramus::ReadTextFileStart(const std::u16string& path, ramus::DecodedText& out, std::size_t maxBytes)
{
    return Record(ReadText(path, out, std::min(maxBytes, ramus::kMaxTextFileBytes), false));
}

bool ramus::ReadWholeFile(const std::u16string& path, std::string& bytes, std::size_t maxBytes)
{
    return Record(WithoutThrowing([&] {
        std::string read;
        const ramus::FileReadFailure why =
            ReadFileBytes(path, std::min(maxBytes, ramus::kMaxTextFileBytes), true, read);
        if (why == ramus::FileReadFailure::None) bytes = std::move(read);
        return why;
    }));
}

ramus::FileReadFailure ramus::LastFileReadFailure()
{
    return lastReadFailure;
}
