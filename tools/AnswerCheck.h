// A tool's answer read as the host would read it, looking for what the host
// could not carry out: lines outside the host's grammar, an empty file, an
// encoding other than the one the host asked for, and texts whose characters
// were lost to the ANSI code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace subhost {

struct Finding {
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    std::string message;
};

// The encoding the host asked for: the one it wrote its own file in.
enum class AskedEncoding {
    Unknown,  // no host file given: the encoding is not checked
    Utf8,     // UTF-8 with a byte-order mark
    Ansi,     // the ANSI code page (CP932), no byte-order mark
};

// Every finding in the bytes of an answer file, in line order (findings about
// the whole file first). None for a clean answer.
std::vector<Finding> CheckAnswer(std::string_view bytes, AskedEncoding asked);

// "NAME:LINE: message" per finding ("NAME: message" for the whole file), one
// a line.
std::string FormatFindings(const std::string& name, const std::vector<Finding>& findings);

}  // namespace subhost
