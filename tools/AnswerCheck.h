// A tool's answer read as the host would read it, looking for what the host
// could not carry out: lines outside the host's grammar, lines that end in a
// separator, an empty file, an encoding other than the one the host asked
// for, bytes that are not valid in the answer's encoding, control characters
// and NULs, and texts whose characters were lost to the ANSI code page.
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace subhost {

struct Finding {
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    std::string message;   // UTF-8, control characters and bytes of the answer escaped
};

// The encoding the host asked for: the answer to the encoding of its own
// file (JwwAnswer::EncodingFor); none when no host file was given, and then
// any encoding the host reads (JwwAnswer::kEncodings) passes.
using AskedEncoding = std::optional<ramus::TextEncoding>;

using FindingSink = std::function<void(const Finding&)>;

// Hands every finding in the bytes of an answer file to `report` as soon as
// it is found: those about the encoding first, then those of the lines in
// line order, last the one about a file without commands. Nothing is kept,
// so the memory needed does not grow with the findings. Returns how many
// there were (0 for a clean answer).
//
// The answer is read as the host reads it: after a UTF-8 byte-order mark as
// UTF-8, else in the ANSI code page (a UTF-16 answer, itself a finding, is
// read as UTF-16). The host reads nothing after a NUL; the check reports the
// first NUL and goes on, so that the lines after it are checked too.
std::size_t CheckAnswer(std::string_view bytes, AskedEncoding asked, const FindingSink& report);

// "NAME:LINE: message" ("NAME: message" for the whole file) and a line break.
std::string FormatFinding(std::string_view name, const Finding& finding);

// A file name (bytes, UTF-8 where valid) fit for a terminal: control
// characters and invalid bytes escaped as \xNN.
std::string PrintableName(std::string_view name);

}  // namespace subhost
