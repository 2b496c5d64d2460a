// The ANSI code page of the text files through one table per code page
// (util/internal/CodePageTable.h), filled once, on first need, from the
// platform's converter: CP932 through glibc's iconv on Linux, the system's
// ANSI code page through MultiByteToWideChar and WideCharToMultiByte on
// Windows. The table's rules are the one contract of both platforms.
#include "internal/AnsiCodePage.h"

#include "internal/CodePageTable.h"
#include "internal/EncodingTable.h"
#include "util/TextFile.h"

#include <bit>
#include <memory>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>
#include <mutex>
#else
#include <iconv.h>
#endif

namespace ramus::text_detail {

namespace {

#ifdef _WIN32

class Win32Converter final : public CodePageConverter {
public:
    explicit Win32Converter(unsigned id) : id_(id)
    {
        CPINFO info{};
        if (GetCPInfo(id, &info) && info.MaxCharSize == 2) {
            for (int k = 0; k + 1 < MAX_LEADBYTES && info.LeadByte[k] != 0; k += 2) {
                for (unsigned b = info.LeadByte[k]; b <= info.LeadByte[k + 1]; ++b) lead_[b] = true;
            }
        }
    }
    bool IsLead(unsigned char b) const override { return lead_[b]; }
    int Decode(const unsigned char* bytes, int length, char16_t* out) override
    {
        wchar_t w[2];
        const int n =
            MultiByteToWideChar(id_, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), length, w, 2);
        for (int k = 0; k < n; ++k) out[k] = static_cast<char16_t>(w[k]);
        return n > 0 ? n : 0;
    }
    int Encode(char16_t c, unsigned char* out) override
    {
        const wchar_t w = static_cast<wchar_t>(c);
        BOOL lossy = FALSE;
        const int n =
            WideCharToMultiByte(id_, WC_NO_BEST_FIT_CHARS, &w, 1, reinterpret_cast<char*>(out), 4, "?", &lossy);
        return n > 0 && !lossy ? n : 0;
    }

private:
    unsigned id_;
    bool lead_[256] = {};
};

// The table of each code page asked for, filled on first need; tables live
// as long as the program.
const CodePageTable& TableOf(unsigned id)
{
    static std::mutex mutex;
    static std::map<unsigned, std::unique_ptr<CodePageTable>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<CodePageTable>& t = tables[id];
    if (!t) t = std::make_unique<CodePageTable>(std::make_unique<Win32Converter>(id));
    return *t;
}

// The system's ANSI code page does not change while the program runs.
unsigned AnsiCodePage()
{
    static const unsigned id = GetACP();
    return id;
}

const CodePageTable& AnsiTable()
{
    static const CodePageTable& table = TableOf(AnsiCodePage());
    return table;
}

#else

constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv descriptor per direction. Without a CP932 converter every byte
// from 80 up decodes to U+FFFD and every character from U+0080 up encodes
// as "?".
class IconvConverter final : public CodePageConverter {
public:
    IconvConverter() : toUtf16_(iconv_open(kNativeUtf16, "CP932")), fromUtf16_(iconv_open("CP932", kNativeUtf16)) {}
    ~IconvConverter() override
    {
        if (toUtf16_ != kInvalid) iconv_close(toUtf16_);
        if (fromUtf16_ != kInvalid) iconv_close(fromUtf16_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsLead(unsigned char b) const override { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
    int Decode(const unsigned char* bytes, int length, char16_t* out) override
    {
        const std::size_t n = Convert(toUtf16_, bytes, static_cast<std::size_t>(length), out, 2 * sizeof(char16_t));
        return static_cast<int>(n / sizeof(char16_t));
    }
    int Encode(char16_t c, unsigned char* out) override
    {
        return static_cast<int>(Convert(fromUtf16_, &c, sizeof c, out, 4));
    }

private:
    inline static const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

    // The number of bytes written, or 0 unless all `inSize` bytes were
    // converted.
    static std::size_t Convert(iconv_t cd, const void* in, std::size_t inSize, void* out, std::size_t outSize)
    {
        if (cd == kInvalid) return 0;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* i = const_cast<char*>(static_cast<const char*>(in));
        char* o = static_cast<char*>(out);
        std::size_t inLeft = inSize;
        std::size_t outLeft = outSize;
        if (iconv(cd, &i, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
        if (iconv(cd, nullptr, nullptr, &o, &outLeft) == static_cast<std::size_t>(-1)) return 0;
        return outSize - outLeft;
    }

    iconv_t toUtf16_;
    iconv_t fromUtf16_;
};

const CodePageTable& AnsiTable()
{
    static const CodePageTable table(std::make_unique<IconvConverter>());
    return table;
}

#endif

}  // namespace

#ifdef _WIN32

std::u16string DecodeCodePage(std::string_view bytes, unsigned codePage)
{
    if (codePage == CP_UTF8) return ramus::DecodeUtf8(bytes);
    return TableOf(codePage).Decode(bytes);
}

void AppendCodePage(std::string& out, std::u16string_view text, unsigned codePage)
{
    if (codePage == CP_UTF8) {
        ramus::AppendUtf8(out, text);
        return;
    }
    TableOf(codePage).Append(out, text);
}

void DecodeAnsiBytesInto(std::string_view bytes, std::u16string& out)
{
    if (AnsiCodePage() == CP_UTF8) {
        DecodeUtf8Into(bytes, out);
        return;
    }
    AnsiTable().DecodeInto(bytes, out);
}

void AppendAnsiBytes(std::string& out, std::u16string_view text)
{
    if (AnsiCodePage() == CP_UTF8) {
        ramus::AppendUtf8(out, text);
        return;
    }
    AnsiTable().Append(out, text);
}

#else

void DecodeAnsiBytesInto(std::string_view bytes, std::u16string& out)
{
    AnsiTable().DecodeInto(bytes, out);
}

void AppendAnsiBytes(std::string& out, std::u16string_view text)
{
    AnsiTable().Append(out, text);
}

#endif

std::u16string DecodeAnsiBytes(std::string_view bytes)
{
    std::u16string out;
    DecodeAnsiBytesInto(bytes, out);
    return out;
}

}  // namespace ramus::text_detail
