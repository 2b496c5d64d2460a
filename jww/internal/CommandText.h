// Caller-supplied text inside a host command line.
//
// Each command occupies exactly one line of the temp file, and the host's
// reader ends a line at CR or LF and the whole text at NUL. A text holding
// one of them would cut its own command short and let the rest be read as
// further commands, so the writers put one blank in place of each.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `line`, every CR, LF and NUL replaced by one blank.
void AppendSingleLineText(std::u16string& line, std::u16string_view text);

// `text` with every CR, LF and NUL replaced by one blank.
std::u16string SingleLineText(std::u16string_view text);
