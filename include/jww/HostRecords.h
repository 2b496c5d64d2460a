// The keywords of the host's temp file (jww/HostRecords.def) as constants,
// for the reader and the command writers alike: JwwKeyword::Circle is u"ci".
#pragma once

#include <string_view>

namespace JwwKeyword {

#define JWW_HOST_KEYWORD(id, text) inline constexpr std::u16string_view id = u"" text;
#include "jww/HostRecords.def"

// The keywords as ASCII text, for listings and dictionaries.
namespace Ascii {
#define JWW_HOST_KEYWORD(id, text) inline constexpr std::string_view id = text;
#include "jww/HostRecords.def"
}  // namespace Ascii

}  // namespace JwwKeyword

// How a record's keyword is tested against token 0 of a line.
enum class JwwMatch {
    Is,        // token 0 is the keyword
    Begins,    // token 0 begins with it; the rest of token 0 is a value
    Contains,  // token 0 holds it anywhere
    Any,       // any token 0
};
