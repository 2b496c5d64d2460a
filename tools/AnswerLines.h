// The lines of a tool's answer, split as the host splits them: a line ends
// at CR LF, a lone CR or a lone LF (the break is not part of it), and a break
// at the very end opens no further line. Nothing else ends or changes a
// line: a U+FEFF is a character like any other. The host reads nothing after
// a NUL. Shared by the check of an answer and its drawing.
#pragma once

#include <cstddef>
#include <string_view>

namespace subhost {

// Calls fn(line) for every line of `text`, NULs kept in the lines, also
// those after the first: for a check that reports a NUL and goes on.
template <class CharT, class Fn>
void ForEachLineThroughNul(std::basic_string_view<CharT> text, Fn&& fn)
{
    static constexpr CharT kBreaks[] = {CharT('\r'), CharT('\n')};
    const std::basic_string_view<CharT> breaks(kBreaks, 2);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(breaks, at);
        if (end == std::basic_string_view<CharT>::npos) end = text.size();
        fn(text.substr(at, end - at));
        if (end == text.size()) break;
        at = end + 1;
        if (text[end] == CharT('\r') && at < text.size() && text[at] == CharT('\n')) ++at;
    }
}

// Calls fn(line) for every line that the host reads: those before the first
// NUL, the one that holds it cut there.
template <class Fn>
void ForEachLineTheHostReads(std::u16string_view text, Fn&& fn)
{
    ForEachLineThroughNul(text.substr(0, text.find(u'\0')), fn);
}

}  // namespace subhost
