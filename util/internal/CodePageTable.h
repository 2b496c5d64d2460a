// A single- or double-byte code page as lookup tables (private to the
// utilities, not installed). The tables are filled once from the platform's
// converter, which is then asked nothing more per text: decoding and encoding
// are a table lookup per byte or character.
//
// The one contract of both platforms, applied while the tables are filled:
// - A byte below 80 is ASCII, in both directions.
// - A lead byte followed by a trail byte of 40..FF is one character when the
//   converter maps the pair to one; any other lead byte (at the end, before
//   a byte below 40, or with an unmapped pair) is one U+FFFD, and decoding
//   resumes at the byte after it. Trail bytes never lie below 40, so
//   separators, quotes and line breaks are never part of a character.
// - Any other byte is the character the converter maps it to alone, or
//   U+FFFD. A mapping to U+FFFD, to a C1 control (U+0080..U+009F) or, for a
//   single byte, to a private-use character is no mapping: converters give
//   those as stand-ins for bytes the code page leaves unassigned.
// - A character is written as the converter's bytes for it only when those
//   bytes decode back to it by the rules above; otherwise (a best fit, a
//   stand-in, a character the code page lacks, a surrogate pair, a lone
//   surrogate) it is one "?".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ramus::text_detail {

// What the tables are filled from: the platform's converter for one code
// page. Only called while a table is being filled, never concurrently.
class CodePageConverter {
public:
    virtual ~CodePageConverter() = default;
    // Whether `b` starts a double-byte character.
    virtual bool IsLead(unsigned char b) const = 0;
    // The UTF-16 code units of `bytes` (one or two bytes) into `out`, which
    // has room for two; their number, or 0 when the converter rejects the
    // bytes or cannot take them as a whole.
    virtual int Decode(const unsigned char* bytes, int length, char16_t* out) = 0;
    // The bytes for the character `c` into `out`, which has room for four;
    // their number, or 0 when the converter has none or only a stand-in.
    virtual int Encode(char16_t c, unsigned char* out) = 0;
};

class CodePageTable {
public:
    // Fills the decoding tables from `converter` at once; the encoding table
    // is filled on the first Append, from the same converter.
    explicit CodePageTable(std::unique_ptr<CodePageConverter> converter);
    CodePageTable(const CodePageTable&) = delete;
    CodePageTable& operator=(const CodePageTable&) = delete;

    std::u16string Decode(std::string_view bytes) const;
    // The same text into `out`, in its storage where that is room enough.
    void DecodeInto(std::string_view bytes, std::u16string& out) const;
    // Thread-safe: the first call fills the encoding table, the others wait
    // for it.
    void Append(std::string& out, std::u16string_view text) const;

private:
    // The character of the pair (lead, trail), or U+FFFD.
    char16_t Pair(unsigned char lead, unsigned char trail) const { return pairs_[(row_[lead] - 1u) * 256u + trail]; }
    // The character of the bytes [p, p + length), or U+FFFD, by the rules
    // of decoding; for checking what the converter writes.
    char16_t DecodeWhole(const unsigned char* p, int length) const;
    void FillEncoding() const;

    std::unique_ptr<CodePageConverter> converter_;
    // The character of every byte alone: itself below 80, U+FFFD for lead
    // bytes and unmapped bytes.
    std::array<char16_t, 256> single_{};
    // For a lead byte, 1 + its row in pairs_; 0 for every other byte.
    std::array<std::uint8_t, 256> row_{};
    // 256 characters per lead byte, indexed by the trail byte; U+FFFD where
    // the pair maps to nothing.
    std::vector<char16_t> pairs_;
    // Which code units some byte sequence decodes to: only those can be
    // written as bytes.
    std::vector<bool> decodable_;

    // Filled once, on first need. Per code unit: 0 when it is written as
    // "?", a byte value 80..FF for one byte, lead * 256 + trail for two.
    mutable std::once_flag encodingFilled_;
    mutable std::vector<std::uint16_t> encoding_;
};

}  // namespace ramus::text_detail
