// The tests' one way to name and print the cases of a value-parameterised
// test: a case struct carries a `name` (any text type), GoogleTest prints a
// case by that name alone, and CaseName makes it the test's name.
//
//   namespace {
//   using test_support::PrintTo;  // found by argument-dependent lookup from here
//   struct ParseCase { const char* name; ... };
//   ...
//   INSTANTIATE_TEST_SUITE_P(Lines, Parse, ::testing::ValuesIn(kCases), test_support::CaseName);
//
// The using-declaration puts PrintTo in the namespace of the case structs,
// where GoogleTest's unqualified call finds it; being more constrained than
// GoogleTest's own catch-all template, it is chosen over it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A case whose `name` can be read as text.
template <class Case>
concept NamedCase = requires(const Case& c)
{
    {
        std::string_view(c.name)
        } -> std::same_as<std::string_view>;
};

// A named case prints as its name: its other members may be bytes, pointers
// or callables whose printout says nothing and differs on every run.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os)
{
    *os << std::string_view(c.name);
}

// What is wrong with a case's name as the name of a test, or empty when
// nothing is: GoogleTest takes letters, digits and '_' only.
inline std::string CaseNameFault(std::string_view name)
{
    if (name.empty()) return "is empty";
    for (const char ch : name) {
        const bool letterOrDigit = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!letterOrDigit && ch != '_')
            return std::string("holds '") + ch + "' (a test's name takes letters, digits and '_' only)";
    }
    return {};
}

// The name generator of INSTANTIATE_TEST_SUITE_P for named cases. A name
// GoogleTest would refuse, or one given twice in the same instantiation, is
// a failure of the program that names the case, instead of an abort at start
// that names only the line; the case then runs under a stand-in name, so
// every other case still runs.
struct CaseNamer {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        // GoogleTest names the cases of one instantiation in order, from
        // index 0; each instantiation of the same case type starts afresh.
        static std::vector<std::string> named;
        if (info.index == 0) named.clear();
        std::string name(std::string_view(info.param.name));
        const std::string stand_in = "Case" + std::to_string(info.index);
        if (const std::string fault = CaseNameFault(name); !fault.empty()) {
            ADD_FAILURE() << "case " << info.index << ", named \"" << name << "\": its name " << fault;
            name = stand_in;
        } else if (std::find(named.begin(), named.end(), name) != named.end()) {
            ADD_FAILURE() << "case " << info.index << ": the name \"" << name
                          << "\" is given to an earlier case of the same instantiation too";
            name = stand_in;
        }
        named.push_back(name);
        return name;
    }
};

inline constexpr CaseNamer CaseName{};

}  // namespace test_support
