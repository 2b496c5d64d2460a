// The ANSI code page codec as it was before the tables, kept as the
// baseline of the benchmarks: the platform's converter called for every run
// of non-ASCII bytes or characters (iconv on Linux) or for every byte
// sequence (MultiByteToWideChar on Windows). Only as fast as it was: its
// handling of bytes that map to nothing differs.
#pragma once

#include "util/internal/AsciiRuns.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace bench_per_run {

#ifdef _WIN32

// One converter call per character of the code page 932.
inline std::u16string Decode(std::string_view bytes)
{
    bool lead[256] = {};
    CPINFO info{};
    if (GetCPInfo(932, &info)) {
        for (int k = 0; k + 1 < MAX_LEADBYTES && info.LeadByte[k] != 0; k += 2) {
            for (unsigned b = info.LeadByte[k]; b <= info.LeadByte[k + 1]; ++b) lead[b] = true;
        }
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    while (p < end) {
        ramus::text_detail::WidenAscii(p, end, o);
        if (p == end) break;
        const int len = lead[*p] && p + 1 < end ? 2 : 1;
        wchar_t w[2];
        const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(p), len, w, 2);
        *o++ = n == 1 ? static_cast<char16_t>(w[0]) : u'\uFFFD';
        p += n == 1 ? len : 1;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

#else

constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

inline bool IsLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// One iconv call per run of non-ASCII bytes (and one more per error).
inline std::u16string Decode(std::string_view bytes)
{
    static const iconv_t cd = iconv_open(kNativeUtf16, "CP932");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    while (p < end) {
        ramus::text_detail::WidenAscii(p, end, o);
        if (p == end) break;
        const unsigned char* q = p;
        while (q < end && *q >= 0x80) q += (IsLead(*q) && q + 1 < end) ? 2 : 1;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
        std::size_t inLeft = static_cast<std::size_t>(q - p);
        char* outp = reinterpret_cast<char*>(o);
        std::size_t outLeft = inLeft * sizeof(char16_t);
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) break;
            const char16_t r = u'\uFFFD';
            std::memcpy(outp, &r, sizeof r);
            outp += sizeof r;
            outLeft -= sizeof r;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        o = reinterpret_cast<char16_t*>(outp);
        p = q;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

// Appends `text` (a line): one iconv call per run of non-ASCII characters
// (and one more per error).
inline void Append(std::string& out, std::u16string_view text)
{
    static const iconv_t cd = iconv_open("CP932", kNativeUtf16);
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(end - p));  // enough for the ASCII
        char* a = out.data() + start;
        ramus::text_detail::NarrowAscii(p, end, a);
        out.resize(static_cast<std::size_t>(a - out.data()));
        if (p == end) break;
        const char16_t* q = p;
        while (q < end && *q >= 0x80) ++q;
        const std::size_t units = static_cast<std::size_t>(q - p);
        const std::size_t base = out.size();
        out.resize(base + 2 * units);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
        std::size_t inLeft = units * sizeof(char16_t);
        char* o = out.data() + base;
        std::size_t outLeft = 2 * units;
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) break;
            *o++ = '?';
            --outLeft;
            in += sizeof(char16_t);
            inLeft -= sizeof(char16_t);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        p = q;
    }
}

#endif

}  // namespace bench_per_run
