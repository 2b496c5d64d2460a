// The ANSI code page of the text files: CP932 through glibc's iconv on
// Linux, the system's ANSI code page through MultiByteToWideChar and
// WideCharToMultiByte on Windows. Both keep one contract: one U+FFFD per
// byte that starts no valid, assigned character, decoding going on right
// after that byte, and one "?" per character the code page lacks.
#include "util/internal/AnsiCodePage.h"

#include "util/TextFile.h"
#include "util/internal/AsciiRuns.h"

#include <bit>
#include <cstring>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace text_detail {

namespace {

#ifdef _WIN32

// What decoding needs to know about one code page.
struct CodePage {
    unsigned id = 0;
    bool utf8 = false;    // CP_UTF8: decoded and encoded by the UTF-8 codec
    bool lead[256] = {};  // lead bytes of double-byte characters
};

CodePage Describe(unsigned id)
{
    CodePage cp;
    cp.id = id;
    cp.utf8 = id == CP_UTF8;
    CPINFO info{};
    if (!cp.utf8 && GetCPInfo(id, &info) && info.MaxCharSize == 2) {
        for (int k = 0; k + 1 < MAX_LEADBYTES && info.LeadByte[k] != 0; k += 2) {
            for (unsigned b = info.LeadByte[k]; b <= info.LeadByte[k + 1]; ++b) cp.lead[b] = true;
        }
    }
    return cp;
}

const CodePage& Cached(unsigned id)
{
    thread_local CodePage cp = Describe(id);
    if (cp.id != id) cp = Describe(id);
    return cp;
}

// The character of one byte sequence (one or two bytes), or U+FFFD when the
// converter calls it invalid or maps it to a stand-in: Windows gives bytes
// that the code page leaves unassigned the C1 controls (U+0080..U+009F) or
// private-use characters, which the iconv tables reject.
char16_t DecodeSequence(const CodePage& cp, const unsigned char* p, int len)
{
    wchar_t w[2];
    const int n = MultiByteToWideChar(cp.id, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(p), len, w, 2);
    if (n != 1) return kReplacement;
    const char16_t c = static_cast<char16_t>(w[0]);
    if (c >= 0x80 && c <= 0x9F) return kReplacement;
    if (len == 1 && c >= 0xE000 && c <= 0xF8FF) return kReplacement;
    return c;
}

#endif

}  // namespace

#ifdef _WIN32

std::u16string DecodeCodePage(std::string_view bytes, unsigned codePage)
{
    const CodePage& cp = Cached(codePage);
    if (cp.utf8) return DecodeUtf8(bytes);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    std::u16string out(bytes.size(), u'\0');  // at most one unit per byte
    char16_t* o = out.data();
    while (p < end) {
        WidenAscii(p, end, o);
        if (p == end) break;
        // A lead byte takes the next byte whatever it is (trail bytes may be
        // ASCII); a sequence that fails gives U+FFFD for its first byte only.
        const int len = cp.lead[*p] && p + 1 < end ? 2 : 1;
        const char16_t c = DecodeSequence(cp, p, len);
        *o++ = c;
        p += c == kReplacement ? 1 : len;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

void AppendCodePage(std::string& out, std::u16string_view text, unsigned codePage)
{
    const CodePage& cp = Cached(codePage);
    if (cp.utf8) {
        AppendUtf8(out, text);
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
        // character. What the code page lacks, or maps to bytes that do not
        // decode back to the same character (a best fit, a stand-in), is "?".
        while (p < end && *p >= 0x80) {
            const int len = (IsHighSurrogate(*p) && p + 1 < end && IsLowSurrogate(p[1])) ? 2 : 1;
            char buf[8];
            BOOL lossy = FALSE;
            const int n = WideCharToMultiByte(cp.id, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(p), len,
                                              buf, sizeof buf, "?", &lossy);
            const auto* b = reinterpret_cast<const unsigned char*>(buf);
            const bool exact =
                n > 0 && n <= 2 && !lossy && len == 1 && (n == 2) == cp.lead[b[0]] && DecodeSequence(cp, b, n) == *p;
            if (exact) {
                out.append(buf, static_cast<std::size_t>(n));
            } else {
                out.push_back('?');
            }
            p += len;
        }
    }
}

std::u16string DecodeAnsiBytes(std::string_view bytes)
{
    return DecodeCodePage(bytes, GetACP());
}

void AppendAnsiBytes(std::string& out, std::u16string_view text)
{
    AppendCodePage(out, text, GetACP());
}

#else

namespace {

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

}  // namespace

std::u16string DecodeAnsiBytes(std::string_view bytes)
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

void AppendAnsiBytes(std::string& out, std::u16string_view text)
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

}  // namespace text_detail
