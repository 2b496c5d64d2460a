// The encodings the host reads a tool's answer in, and which of them answers
// a request in each encoding of the text layer: one table behind the output
// file (TJGdata::SaveTempFile), the reference page of the host file, and the
// answer check of the substitute host. A new answer encoding is a row here
// and a case of EncodingFor; the build fails until both agree, and until the
// output file can tell the requests apart that it answers differently.
#pragma once

#include "util/TextFile.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace JwwAnswer {

struct EncodingRow {
    ramus::TextEncoding encoding;  // its byte-order mark and encoder (util/TextFile.h)
    std::string_view description;  // as messages and the reference page name it
};

// Every encoding the host reads an answer in, each once: after the UTF-8
// byte-order mark UTF-8, anything else in the ANSI code page.
inline constexpr std::array kEncodings{
    EncodingRow{ramus::TextEncoding::Utf8Bom, "UTF-8 with a byte-order mark"},
    EncodingRow{ramus::TextEncoding::Ansi, "the ANSI code page"},
};

// The encoding of the answer to a request that was read in `request`: UTF-8
// is answered in UTF-8 with its mark, the ANSI code page and UTF-16 in the
// ANSI code page. No default: a new encoding of the text layer is flagged
// here (-Wswitch) until it says how it is answered.
constexpr ramus::TextEncoding EncodingFor(ramus::TextEncoding request)
{
    switch (request) {
        case ramus::TextEncoding::Utf8Bom:
            return ramus::TextEncoding::Utf8Bom;
        case ramus::TextEncoding::Ansi:
        case ramus::TextEncoding::Utf16LE:
        case ramus::TextEncoding::Utf16BE:
            return ramus::TextEncoding::Ansi;
    }
    return ramus::TextEncoding::Ansi;  // not reached: every enumerator has its case
}

namespace detail {

// The index of the first row of `encoding`; kEncodings.size() when none.
constexpr std::size_t RowIndex(ramus::TextEncoding encoding)
{
    std::size_t i = 0;
    while (i < kEncodings.size() && kEncodings[i].encoding != encoding) ++i;
    return i;
}

// Every answer has its row, every row answers some request, and no
// encoding has two rows.
constexpr bool RowsMatchEncodingFor()
{
    for (const ramus::TextEncoding request : ramus::kTextEncodings)
        if (RowIndex(EncodingFor(request)) == kEncodings.size()) return false;
    for (std::size_t i = 0; i < kEncodings.size(); ++i) {
        bool answers = false;
        for (const ramus::TextEncoding request : ramus::kTextEncodings)
            answers = answers || EncodingFor(request) == kEncodings[i].encoding;
        if (!answers || RowIndex(kEncodings[i].encoding) != i) return false;
    }
    return true;
}
static_assert(RowsMatchEncodingFor(), "one row of JwwAnswer::kEncodings per encoding that EncodingFor gives");

}  // namespace detail

// The row of `encoding`; nullptr when the host reads no answer in it.
inline const EncodingRow* Find(ramus::TextEncoding encoding)
{
    const std::size_t i = detail::RowIndex(encoding);
    return i < kEncodings.size() ? &kEncodings[i] : nullptr;
}

}  // namespace JwwAnswer
