// CP932, the ANSI code page of the host's Japanese files, for tests and
// measurements: on Linux the ANSI code page itself, on Windows pinned to 932
// whatever the machine's is.
#pragma once

#include "util/internal/AnsiCodePage.h"

#include <string>
#include <string_view>

namespace test_support {

inline std::u16string DecodeCp932(std::string_view bytes)
{
#ifdef _WIN32
    return ramus::text_detail::DecodeCodePage(bytes, 932);
#else
    return ramus::text_detail::DecodeAnsiBytes(bytes);
#endif
}

inline std::string EncodeCp932(std::u16string_view text)
{
    std::string out;
#ifdef _WIN32
    ramus::text_detail::AppendCodePage(out, text, 932);
#else
    ramus::text_detail::AppendAnsiBytes(out, text);
#endif
    return out;
}

}  // namespace test_support
