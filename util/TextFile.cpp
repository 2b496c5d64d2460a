// Encodings, whole-file reading and atomic file replacement.
//
// The host's files are mostly ASCII: every codec copies ASCII runs directly
// and does per-character work only for the rest. The ANSI code page is CP932
// on Linux (glibc's iconv) and the system's ANSI code page on Windows.
#include "util/TextFile.h"
#include "util/MyFunc.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Copies the leading ASCII bytes of [p, end) to `o` as code units, eight at
// a time, and moves both past them. Local copies keep the compiler free of
// aliasing doubts, so the block copy becomes a few vector instructions.
void WidenAscii(const unsigned char*& p, const unsigned char* end, char16_t*& o)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(v) != 0) break;  // a byte with its top bit set
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
        p += 16;
        o += 16;
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) break;
        unsigned char b[8];
        std::memcpy(b, p, 8);
        char16_t w[8];
        for (int k = 0; k < 8; ++k) w[k] = b[k];
        std::memcpy(o, w, sizeof w);
        p += 8;
        o += 8;
    }
    while (p < end && *p < 0x80) *o++ = *p++;
}

// Copies the leading code units of [p, end) below U+0080 to `o` as bytes,
// eight at a time, and moves both past them.
void NarrowAscii(const char16_t*& p, const char16_t* end, char*& o)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    // Narrows the 16 units at q to the 16 bytes at d; false (nothing
    // written) when one of them is not ASCII.
    auto block = [&](const char16_t* q, char* d) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 8));
        const __m128i bits = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(bits, zero)) != 0xFFFF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
        return true;
    };
    const char16_t* const start = p;
    while (end - p >= 16 && block(p, o)) {
        p += 16;
        o += 16;
    }
    // A short rest after at least one block: the last 16 units, overlapping
    // units already narrowed (which are written again with the same bytes).
    const std::ptrdiff_t rest = end - p;
    if (rest > 0 && rest < 16 && p - start >= 16 - rest && block(end - 16, o + rest - 16)) {
        p = end;
        o += rest;
        return;
    }
#endif
    while (end - p >= 8) {
        char16_t u[8];
        std::memcpy(u, p, sizeof u);
        std::uint64_t w0, w1;
        std::memcpy(&w0, u, 8);
        std::memcpy(&w1, u + 4, 8);
        if ((w0 | w1) & 0xFF80FF80FF80FF80ull) break;
        char c[8];
        for (int k = 0; k < 8; ++k) c[k] = static_cast<char>(u[k]);
        std::memcpy(o, c, sizeof c);
        p += 8;
        o += 8;
    }
    while (p < end && *p < 0x80) *o++ = static_cast<char>(*p++);
}

// --- UTF-8 --------------------------------------------------------------------

// Decodes UTF-8. Every maximal ill-formed subsequence (bad lead byte, bad or
// missing continuation, overlong form, encoded surrogate, beyond U+10FFFF)
// becomes one U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    // Never more code units than bytes: a 4-byte sequence gives 2 units,
    // every other sequence or error at most one unit per byte.
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();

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
            *o++ = kReplacement;  // 80..C1, F5..FF
            ++p;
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
            *o++ = kReplacement;
            p = q;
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

// Appends the UTF-8 form of `text`; a lone surrogate becomes U+FFFD.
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

// --- the ANSI code page -------------------------------------------------------

#ifdef _WIN32

std::u16string DecodeAnsiImpl(std::string_view bytes)
{
    std::u16string out;
    if (bytes.empty()) return out;
    // The system converter substitutes invalid bytes by itself.
    // Converted in slices (cut after an ASCII byte, which never ends a
    // double-byte character) so that int lengths never overflow.
    constexpr std::size_t kSlice = 1u << 24;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t len = std::min(kSlice, bytes.size() - pos);
        if (pos + len < bytes.size()) {
            std::size_t cut = len;
            while (cut > 0 && static_cast<unsigned char>(bytes[pos + cut - 1]) >= 0x80) --cut;
            if (cut > 0) len = cut;
        }
        const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data() + pos, static_cast<int>(len), nullptr, 0);
        const std::size_t base = out.size();
        out.resize(base + static_cast<std::size_t>(n));
        MultiByteToWideChar(CP_ACP, 0, bytes.data() + pos, static_cast<int>(len),
                            reinterpret_cast<wchar_t*>(out.data() + base), n);
        pos += len;
    }
    return out;
}

void AppendAnsiImpl(std::string& out, std::u16string_view text)
{
    if (GetACP() == CP_UTF8) {  // the system may run with UTF-8 as its ANSI code page
        AppendUtf8Impl(out, text);
        return;
    }
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const std::size_t base = out.size();
        out.resize(base + static_cast<std::size_t>(end - p));
        char* o = out.data() + base;
        NarrowAscii(p, end, o);
        out.resize(static_cast<std::size_t>(o - out.data()));
        // One character at a time for the rest: a surrogate pair is one
        // character, and a character the code page lacks becomes "?".
        while (p < end && *p >= 0x80) {
            const int len = (IsHighSurrogate(*p) && p + 1 < end && IsLowSurrogate(p[1])) ? 2 : 1;
            char buf[8];
            BOOL lossy = FALSE;
            const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(p), len,
                                              buf, sizeof buf, "?", &lossy);
            if (n <= 0 || lossy) {
                out.push_back('?');
            } else {
                out.append(buf, static_cast<std::size_t>(n));
            }
            p += len;
        }
    }
}

#else

// One iconv descriptor per direction and thread, opened on first use.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : to_(to), from_(from) {}
    ~IconvHandle()
    {
        if (cd_ != invalid()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // The descriptor, reset to its initial state; invalid() when the
    // converter is not available (then every non-ASCII byte or character
    // counts as unconvertible).
    iconv_t Get()
    {
        if (cd_ == invalid() && !tried_) {
            tried_ = true;
            cd_ = iconv_open(to_, from_);
        }
        if (cd_ != invalid()) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    const char* to_;
    const char* from_;
    iconv_t cd_ = invalid();
    bool tried_ = false;
};

constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

IconvHandle& Cp932ToUtf16()
{
    thread_local IconvHandle h(kNativeUtf16, "CP932");
    return h;
}

IconvHandle& Utf16ToCp932()
{
    thread_local IconvHandle h("CP932", kNativeUtf16);
    return h;
}

bool IsCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Decodes the CP932 bytes [p, end) into `o`; every byte that does not start
// a valid character becomes U+FFFD. Returns the end of the output.
char16_t* DecodeCp932Run(iconv_t cd, const unsigned char* p, const unsigned char* end, char16_t* o)
{
    if (cd == IconvHandle::invalid()) {
        for (; p < end; ++p) *o++ = kReplacement;
        return o;
    }
    char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
    std::size_t inLeft = static_cast<std::size_t>(end - p);
    // Never more code units than input bytes, so this space suffices.
    char* out = reinterpret_cast<char*>(o);
    std::size_t outLeft = inLeft * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;  // cannot happen: the space suffices
        // EILSEQ (invalid) or EINVAL (cut short): one U+FFFD for the byte
        // that could not start a character, then go on after it.
        const char16_t r = kReplacement;
        std::memcpy(out, &r, sizeof r);
        out += sizeof r;
        outLeft -= sizeof r;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return reinterpret_cast<char16_t*>(out);
}

std::u16string DecodeAnsiImpl(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    iconv_t cd = IconvHandle::invalid();
    bool opened = false;

    while (p < end) {
        WidenAscii(p, end, o);
        if (p == end) break;

        // The non-ASCII run: its double-byte characters may have a trail
        // byte in the ASCII range, so a lead byte always takes the next byte.
        const unsigned char* q = p;
        while (q < end && *q >= 0x80) q += (IsCp932Lead(*q) && q + 1 < end) ? 2 : 1;
        if (!opened) {
            cd = Cp932ToUtf16().Get();
            opened = true;
        }
        o = DecodeCp932Run(cd, p, q, o);
        p = q;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

// Appends the CP932 form of [p, end) (no ASCII in it, surrogate pairs kept
// whole); every character CP932 lacks becomes one "?".
void EncodeCp932Run(iconv_t cd, const char16_t* p, const char16_t* end, std::string& out)
{
    const std::size_t units = static_cast<std::size_t>(end - p);
    const std::size_t base = out.size();
    if (cd == IconvHandle::invalid()) {
        for (; p < end; ++p) {
            if (!(IsHighSurrogate(*p) && p + 1 < end && IsLowSurrogate(p[1]))) out.push_back('?');
        }
        return;
    }
    out.resize(base + 2 * units);  // CP932 needs at most 2 bytes per unit
    char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
    std::size_t inLeft = units * sizeof(char16_t);
    char* o = out.data() + base;
    std::size_t outLeft = 2 * units;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;  // cannot happen: the space suffices
        // EILSEQ (not representable, or a lone surrogate) or EINVAL (a high
        // surrogate at the end): one "?" for the whole character.
        const auto* c = reinterpret_cast<const char16_t*>(in);
        std::size_t skip = 1;
        if (IsHighSurrogate(c[0]) && inLeft >= 2 * sizeof(char16_t) && IsLowSurrogate(c[1])) skip = 2;
        *o++ = '?';
        --outLeft;
        in += skip * sizeof(char16_t);
        inLeft -= skip * sizeof(char16_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

void AppendAnsiImpl(std::string& out, std::u16string_view text)
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    iconv_t cd = IconvHandle::invalid();
    bool opened = false;

    while (p < end) {
        const std::size_t base = out.size();
        out.resize(base + static_cast<std::size_t>(end - p));  // enough for the ASCII
        char* o = out.data() + base;
        NarrowAscii(p, end, o);
        out.resize(static_cast<std::size_t>(o - out.data()));
        if (p == end) break;

        const char16_t* q = p;
        while (q < end && *q >= 0x80) ++q;
        if (!opened) {
            cd = Utf16ToCp932().Get();
            opened = true;
        }
        EncodeCp932Run(cd, p, q, out);
        p = q;
    }
}

#endif

}  // namespace

DecodedText DecodeText(std::string_view bytes)
{
    DecodedText d;
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF")) {
        d.encoding = TextEncoding::Utf8Bom;
        d.text = DecodeUtf8(bytes.substr(3));
    } else if (starts("\xFF\xFE")) {
        d.encoding = TextEncoding::Utf16LE;
        d.text = DecodeUtf16(bytes.substr(2), false);
    } else if (starts("\xFE\xFF")) {
        d.encoding = TextEncoding::Utf16BE;
        d.text = DecodeUtf16(bytes.substr(2), true);
    } else {
        d.encoding = TextEncoding::Ansi;
        d.text = DecodeAnsiImpl(bytes);
    }
    return d;
}

std::string EncodeUtf8(std::u16string_view text)
{
    std::string out;
    AppendUtf8Impl(out, text);
    return out;
}

std::string EncodeAnsi(std::u16string_view text)
{
    std::string out;
    AppendAnsiImpl(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text)
{
    AppendUtf8Impl(out, text);
}

void AppendAnsi(std::string& out, std::u16string_view text)
{
    AppendAnsiImpl(out, text);
}

namespace {

thread_local FileWriteFailure lastWriteFailure = FileWriteFailure::None;

}  // namespace

FileWriteFailure LastFileWriteFailure()
{
    return lastWriteFailure;
}

bool ReplaceFileWithLines(const std::u16string& path, std::span<const std::u16string> lines, bool utf8)
{
    static constexpr char kBom[] = {'\xEF', '\xBB', '\xBF'};
    // The exact size while every line is ASCII, the usual case: one byte per
    // code unit in both encodings.
    std::size_t size = utf8 ? sizeof kBom : 0;
    for (const std::u16string& line : lines) size += line.size() + 2;
    // Not zero-filled: every byte up to `o` is written before it is used.
    std::unique_ptr<char[]> ascii(new char[size]);
    char* o = ascii.get();
    if (utf8) {
        std::memcpy(o, kBom, sizeof kBom);
        o += sizeof kBom;
    }
    std::size_t i = 0;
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
        return ReplaceFileBytes(path, std::string_view(ascii.get(), static_cast<std::size_t>(o - ascii.get())));

    // A line with other characters: the lines before it stay, the encoders
    // take it and the rest.
    std::string bytes;
    bytes.reserve(size + size / 2);
    bytes.assign(ascii.get(), static_cast<std::size_t>(lineStart - ascii.get()));
    ascii.reset();
    for (; i < lines.size(); ++i) {
        if (utf8) {
            AppendUtf8Impl(bytes, lines[i]);
        } else {
            AppendAnsiImpl(bytes, lines[i]);
        }
        bytes += "\r\n";
    }
    return ReplaceFileBytes(path, bytes);
}

#ifdef _WIN32

bool ReadTextFile(const std::u16string& path, DecodedText& out)
{
    std::filesystem::path p;
    if (!NamePath(path, p)) return false;
    HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::string bytes;
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(buf, got);
    }
    CloseHandle(h);
    if (!ok) return false;
    out = DecodeText(bytes);
    return true;
}

namespace {

FileWriteFailure FailureOf(DWORD error)
{
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileWriteFailure::Permission;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return FileWriteFailure::NoSpace;
        default:
            return FileWriteFailure::Other;
    }
}

}  // namespace

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    lastWriteFailure = FileWriteFailure::Other;
    // A name that names no file (it holds U+0000) is written nowhere.
    std::filesystem::path target;
    if (!NamePath(path, target)) return false;
    const DWORD targetAttributes = GetFileAttributesW(target.c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        lastWriteFailure = FileWriteFailure::NotAFile;
        return false;
    }
    auto removeTarget = [&] {
        const DWORD a = GetFileAttributesW(target.c_str());
        if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(target.c_str());
    };

    HANDLE h = INVALID_HANDLE_VALUE;
    std::wstring tmp;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = target.native() + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(counter.fetch_add(1));
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        lastWriteFailure = FailureOf(GetLastError());
        removeTarget();
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
            lastWriteFailure = FailureOf(GetLastError());
            ok = false;
        }
        done += wrote;
    }
    if (!CloseHandle(h) && ok) {
        lastWriteFailure = FailureOf(GetLastError());
        ok = false;
    }
    if (ok && !MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        lastWriteFailure = FailureOf(GetLastError());
        ok = false;
    }
    if (ok) lastWriteFailure = FileWriteFailure::None;
    if (!ok) {
        DeleteFileW(tmp.c_str());
        removeTarget();
    }
    return ok;
}

#else

bool ReadTextFile(const std::u16string& path, DecodedText& out)
{
    std::filesystem::path name;
    if (!NamePath(path, name)) return false;
    const std::string& p = name.native();
    int fd;
    do {
        fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;

    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is a hint only: read until the end, whatever it turns out to be.
    std::string bytes(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 1 << 16, '\0');
    std::size_t used = 0;
    bool ok = true;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!ok) return false;
    bytes.resize(used);
    out = DecodeText(bytes);
    return true;
}

namespace {

FileWriteFailure FailureOf(int error)
{
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return FileWriteFailure::Permission;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileWriteFailure::NoSpace;
        case EISDIR:
            return FileWriteFailure::NotAFile;
        default:
            return FileWriteFailure::Other;
    }
}

}  // namespace

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    lastWriteFailure = FileWriteFailure::Other;
    // A name that names no file (it holds U+0000) is written nowhere.
    std::filesystem::path name;
    if (!NamePath(path, name)) return false;
    const std::string& target = name.native();
    // A folder of that name is never replaced.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        lastWriteFailure = FileWriteFailure::NotAFile;
        return false;
    }
    // A failed write must not leave the old content (or a folder-less
    // leftover) for the host to mistake for a fresh command list.
    auto removeTarget = [&] {
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(target.c_str());
    };

    // A fresh sibling: O_EXCL never opens (or follows a link to) an existing file.
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) {
        lastWriteFailure = FailureOf(errno);
        removeTarget();
        return false;
    }

    bool ok = true;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // EFBIG, ENOSPC, EIO, ...
            lastWriteFailure = n < 0 ? FailureOf(errno) : FileWriteFailure::NoSpace;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && ok) {
        lastWriteFailure = FailureOf(errno);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        lastWriteFailure = FailureOf(errno);
        ok = false;
    }
    if (ok) lastWriteFailure = FileWriteFailure::None;
    if (!ok) {
        ::unlink(tmp.c_str());
        removeTarget();
    }
    return ok;
}

#endif
