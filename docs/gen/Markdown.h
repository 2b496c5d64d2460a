// Small pieces of Markdown for the reference pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refgen {

// `s` as a code span (backticks chosen so that none inside ends it).
std::string Code(std::string_view s);
// `s` fit for a table cell: a vertical bar escaped, line breaks as blanks.
std::string Cell(std::string_view s);
// One table row of the cells.
std::string Row(const std::vector<std::string>& cells);
// The header row and the separator row of a table.
std::string TableHead(const std::vector<std::string>& titles);

// A call's source text as statements: the parts of a parenthesised comma
// expression each end with a semicolon; "jg." stays.
std::string Statements(std::string_view call);

}  // namespace refgen
