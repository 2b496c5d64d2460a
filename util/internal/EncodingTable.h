// The table of text encodings (TextEncoding.cpp) for the readers of the
// text layer (private to the utilities, not installed): how DecodeText
// detects a file's encoding and decodes its text, for readers that take the
// text in parts.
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

// `bytes` (without a mark) decoded in `encoding`, as DecodeText decodes the
// bytes after the mark.
std::u16string DecodeAs(std::string_view bytes, ramus::TextEncoding encoding);

}  // namespace ramus::text_detail
