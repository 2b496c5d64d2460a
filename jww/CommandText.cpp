// Caller-supplied text made single-line for a host command.
#include "internal/CommandText.h"

namespace {

bool BreaksLine(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\0';
}

}  // namespace

// Only the appended part is scanned, so what line already holds stays untouched. Each breaking
// unit becomes one blank, keeping the length: "a\r\nb" ends up with two blanks.
void AppendSingleLineText(std::u16string& line, std::u16string_view text)
{
    const std::size_t start = line.size();
    line.append(text);
    for (std::size_t i = start; i < line.size(); ++i) {
        if (BreaksLine(line[i])) line[i] = u' ';
    }
}

std::u16string SingleLineText(std::u16string_view text)
{
    std::u16string out;
    AppendSingleLineText(out, text);
    return out;
}
