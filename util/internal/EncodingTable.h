// The table of text encodings (TextEncoding.cpp) for the readers of the
// text layer (private to the utilities, not installed): how DecodeText
// detects a file's encoding, for readers that take the text in parts. The
// decoding of a part is public: ramus::DecodeAs (util/TextFile.h).
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ramus::text_detail {

// The encoding that the byte-order mark at the start of `bytes` gives, as
// DecodeText detects it (the ANSI code page when no mark matches).
ramus::TextEncoding DetectedEncoding(std::string_view bytes);

// The length of the longest byte-order mark: the bytes that detection needs.
std::size_t LongestByteOrderMark();

// UTF-8 decoded as ramus::DecodeUtf8 with Utf8Errors::Replace, into `out`.
void DecodeUtf8Into(std::string_view bytes, std::u16string& out);

}  // namespace ramus::text_detail
