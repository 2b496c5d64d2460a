/*
 * Turns plain strings into Markdown pieces that the page printers join. Text goes through Code
 * first, where it needs a code span, and then into Row, which escapes it with Cell; callers
 * therefore pass cells unescaped, or the bars would be escaped twice. Statements prepares a call's
 * source text before it gets its span. The functions share no state.
 */
#include "docs/gen/Markdown.h"

namespace refgen {

std::string Code(std::string_view s)
{
    const bool hasTick = s.find('`') != std::string_view::npos;
    const std::string fence = hasTick ? "``" : "`";
    // Renderers strip one blank from each side of a span, so the padding protects blanks at the
    // ends and keeps a backtick there apart from the fence.
    const bool pad = hasTick || s.empty() || s.front() == ' ' || s.back() == ' ';
    std::string out = fence;
    if (pad) out += ' ';
    out += s;
    if (pad) out += ' ';
    return out + fence;
}

std::string Cell(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        if (c == '|') {
            out += "\\|";
        } else if (c == '\n' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Row(const std::vector<std::string>& cells)
{
    std::string out = "|";
    for (const std::string& c : cells) out += " " + Cell(c) + " |";
    return out + "\n";
}

std::string TableHead(const std::vector<std::string>& titles)
{
    std::string sep = "|";
    for (std::size_t i = 0; i < titles.size(); ++i) sep += "---|";
    return Row(titles) + sep + "\n";
}

std::string Statements(std::string_view call)
{
    // Only a call wrapped whole in parentheses is a comma expression.
    bool wrapped = call.size() >= 2 && call.front() == '(' && call.back() == ')';
    if (wrapped) {
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i + 1 < call.size(); ++i) {
            const char c = call[i];
            if (c == '"' && (i == 0 || call[i - 1] != '\\')) inString = !inString;
            if (inString) continue;
            if (c == '(') ++depth;
            // In "(a)(b)" the depth falls to 0 at the first closing parenthesis, so the outer pair
            // does not belong together.
            if (c == ')' && --depth == 0) wrapped = false;  // closes before the end
        }
    }
    if (!wrapped) return std::string(call) + ";";
    const std::string_view inner = call.substr(1, call.size() - 2);
    std::string out;
    std::string part;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '"' && (i == 0 || inner[i - 1] != '\\')) inString = !inString;
        if (!inString) {
            if (c == '(') ++depth;
            if (c == ')') --depth;
            // Only commas outside nested parentheses and strings separate: "(jg.A(1, 2), jg.B())"
            // gives "jg.A(1, 2); jg.B();".
            if (c == ',' && depth == 0) {
                out += part + "; ";
                part.clear();
                while (i + 1 < inner.size() && inner[i + 1] == ' ') ++i;
                continue;
            }
        }
        part += c;
    }
    return out + part + ";";
}

}  // namespace refgen
