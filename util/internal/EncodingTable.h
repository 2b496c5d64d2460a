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
// bytes after the mark. In UTF-8 or the ANSI code page, bytes that begin and
// end at line breaks, blanks, tabs or quotes give the same text as the part
// of the whole file's text that they are, so a reader that takes a file in
// parts may decode only the parts it keeps.
std::u16string DecodeAs(std::string_view bytes, ramus::TextEncoding encoding);
// The same text into `out`, in its storage where that is room enough: a
// reader that decodes many short texts reuses one buffer, and its copies
// of them take no more room than they need.
void DecodeAsInto(std::string_view bytes, ramus::TextEncoding encoding, std::u16string& out);

// UTF-8 decoded as ramus::DecodeUtf8 with Utf8Errors::Replace, into `out`.
void DecodeUtf8Into(std::string_view bytes, std::u16string& out);

}  // namespace ramus::text_detail
