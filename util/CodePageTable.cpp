// Filling the code page tables from a converter, and decoding and encoding
// through them (the rules are in util/internal/CodePageTable.h).
#include "internal/CodePageTable.h"

#include "internal/AsciiRuns.h"

namespace ramus::text_detail {

namespace {

// Pairs whose second byte lies below this are not put to the converter and stay kReplacement.
constexpr unsigned kFirstTrail = 0x40;

// Whether the converter's answer for `length` bytes is a character of the
// code page rather than a rejection or a stand-in.
bool IsMapping(int units, char16_t c, int length)
{
    if (units != 1 || c == kReplacement) return false;
    if (c >= 0x80 && c <= 0x9F) return false;                     // C1 controls
    if (length == 1 && c >= 0xE000 && c <= 0xF8FF) return false;  // private use
    return true;
}

}  // namespace

// Asks the converter about each byte from 80 up and then about each pair, so that decoding needs
// only the tables. Rows are numbered from 1, which leaves 0 in row_ to mean "not a lead byte".
CodePageTable::CodePageTable(std::unique_ptr<CodePageConverter> converter)
    : converter_(std::move(converter)), decodable_(0x10000, false)
{
    for (unsigned b = 0; b < 0x80; ++b) single_[b] = static_cast<char16_t>(b);
    unsigned rows = 0;
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        single_[b] = kReplacement;
        if (converter_->IsLead(byte)) {
            row_[b] = static_cast<std::uint8_t>(++rows);
            continue;
        }
        char16_t c[2];
        const int units = converter_->Decode(&byte, 1, c);
        if (IsMapping(units, c[0], 1)) single_[b] = c[0];
    }
    // The size is known only after the loop above has counted the lead bytes. If 81 is the first
    // of them, the pair 81 40 sits at (1 - 1) * 256 + 64 = 64.
    pairs_.assign(rows * 256u, kReplacement);
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        if (row_[lead] == 0) continue;
        for (unsigned trail = kFirstTrail; trail < 0x100; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char16_t c[2];
            const int units = converter_->Decode(pair, 2, c);
            if (IsMapping(units, c[0], 2)) pairs_[(row_[lead] - 1u) * 256u + trail] = c[0];
        }
    }
    for (char16_t c : single_) decodable_[c] = true;
    for (char16_t c : pairs_) decodable_[c] = true;
    // kReplacement also fills the gaps of both tables, so it was marked along with the real
    // characters and has to be cleared last.
    decodable_[kReplacement] = false;
}

std::u16string CodePageTable::Decode(std::string_view bytes) const
{
    std::u16string out;
    DecodeInto(bytes, out);
    return out;
}

void CodePageTable::DecodeInto(std::string_view bytes, std::u16string& out) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    out.resize(bytes.size());  // at most one unit per byte
    char16_t* o = out.data();
    while (p < end) {
        WidenAscii(p, end, o);
        while (p < end && *p >= 0x80) {
            // A lead byte with no valid partner uses up one byte only and gives U+FFFD; the next
            // byte is then read afresh, so 81 30 becomes U+FFFD and "0", and no ASCII is
            // swallowed.
            if (row_[*p] != 0 && end - p >= 2) {
                const char16_t c = Pair(p[0], p[1]);
                if (c != kReplacement) {
                    *o++ = c;
                    p += 2;
                    continue;
                }
            }
            *o++ = single_[*p++];
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

char16_t CodePageTable::DecodeWhole(const unsigned char* p, int length) const
{
    if (length == 1) return single_[p[0]];
    if (length == 2 && row_[p[0]] != 0) return Pair(p[0], p[1]);
    return kReplacement;
}

// Only characters that the tables can decode are tried, and an answer is kept only if its bytes
// decode back to the same character, which drops lookalike substitutes. 0 stays for whatever
// cannot be encoded.
void CodePageTable::FillEncoding() const
{
    encoding_.assign(0x10000, 0);
    for (unsigned u = 0x80; u < 0x10000; ++u) {
        const auto c = static_cast<char16_t>(u);
        if (!decodable_[u] || IsHighSurrogate(c) || IsLowSurrogate(c)) continue;
        unsigned char b[4];
        const int n = converter_->Encode(c, b);
        if ((n != 1 && n != 2) || DecodeWhole(b, n) != c) continue;
        // Two bytes are packed lead first: 88 9F is stored as 0x889F, and Append splits it again.
        // Values below 0x100 are single bytes.
        encoding_[u] = static_cast<std::uint16_t>(n == 1 ? b[0] : b[0] * 256u + b[1]);
    }
}

void CodePageTable::Append(std::string& out, std::u16string_view text) const
{
    // The converter is needed here a last time, on the first call that encodes; call_once lets
    // threads share one const table while it is filled.
    std::call_once(encodingFilled_, [this] { FillEncoding(); });
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    // At most two bytes per code unit; trimmed at the end.
    const std::size_t base = out.size();
    out.resize(base + 2 * text.size());
    char* o = out.data() + base;
    while (p < end) {
        NarrowAscii(p, end, o);
        while (p < end && *p >= 0x80) {
            const char16_t c = *p++;
            if (IsHighSurrogate(c) && p < end && IsLowSurrogate(*p)) ++p;  // one character: one "?"
            // Surrogates were skipped when the table was filled, so a pair, whose low half was
            // passed over above, and a lone one both find 0 and give "?".
            const std::uint16_t bytes = encoding_[c];
            if (bytes == 0) {
                *o++ = '?';
            } else if (bytes < 0x100) {
                *o++ = static_cast<char>(bytes);
            } else {
                *o++ = static_cast<char>(bytes >> 8);
                *o++ = static_cast<char>(bytes & 0xFF);
            }
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace ramus::text_detail
