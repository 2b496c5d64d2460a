// The ANSI code page of the text files (private to the utilities, not
// installed): CP932 on Linux, the system's ANSI code page (GetACP) on
// Windows, both through a table filled from the platform's converter, with
// one contract on both (util/internal/CodePageTable.h): one U+FFFD per byte
// that starts no valid, assigned character (the bytes after it are decoded
// afresh, nothing is swallowed), and one "?" per character whose bytes would
// not decode back to it.
#pragma once

#include <string>
#include <string_view>

namespace ramus::text_detail {

// Decodes bytes of the ANSI code page (ASCII included).
std::u16string DecodeAnsiBytes(std::string_view bytes);
// The same text into `out`, in its storage where that is room enough.
void DecodeAnsiBytesInto(std::string_view bytes, std::u16string& out);
// Appends the ANSI code page form of `text` (ASCII included).
void AppendAnsiBytes(std::string& out, std::u16string_view text);

#ifdef _WIN32
// The same for a given Windows code page, so that tests can pin one
// whatever the machine's is.
std::u16string DecodeCodePage(std::string_view bytes, unsigned codePage);
void AppendCodePage(std::string& out, std::u16string_view text, unsigned codePage);
#endif

}  // namespace ramus::text_detail
