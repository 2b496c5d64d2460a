// The entity kinds of TJGdata as one table (jww/EntityKinds.def): the kind
// numbers by name, each kind's short name and record keywords, and generic
// access to each kind's list and count, so that code handling every kind is
// written once rather than once per kind.
#pragma once

#include "jww/JwwGaibu.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace JwwKind {

// The kind numbers (TJwwEntNo::yn): 1, 2, ... in the table's order.
#define JWW_ENTITY_KIND(number, id, ...) inline constexpr std::int32_t id = number;
#include "jww/EntityKinds.def"

// The number of kinds; they are numbered 1 to Count.
inline constexpr std::int32_t Count = 0
#define JWW_ENTITY_KIND(...) +1
#include "jww/EntityKinds.def"
    ;

// The short name of a kind ("line", "circle", ...); empty outside 1..Count.
constexpr std::string_view Name(std::int32_t yn)
{
    switch (yn) {
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    case number:                                                         \
        return name;
#include "jww/EntityKinds.def"
        default:
            return {};
    }
}

// The record keywords of a kind, blank-separated (none for a line, which is
// a bare coordinate line); empty outside 1..Count.
constexpr std::string_view Keywords(std::int32_t yn)
{
    switch (yn) {
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    case number:                                                         \
        return keywords;
#include "jww/EntityKinds.def"
        default:
            return {};
    }
}

// The kind number K as a type, for the visitors below.
template <std::int32_t K>
using Constant = std::integral_constant<std::int32_t, K>;

}  // namespace JwwKind

namespace jww {

// The list of kind K in a TJGdata: its record type, the list and its count
// (const when the object is).
template <std::int32_t K>
struct TJwwEntityList;

#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    template <>                                                          \
    struct TJwwEntityList<number> {                                      \
        using Record = record;                                           \
        template <class Data>                                            \
        static auto& List(Data& jg)                                      \
        {                                                                \
            return jg.list;                                              \
        }                                                                \
        template <class Data>                                            \
        static auto& Count(Data& jg)                                     \
        {                                                                \
            return jg.count;                                             \
        }                                                                \
    };
#include "jww/EntityKinds.def"

// Calls fn(JwwKind::Constant<K>{}, count, list) for every kind K, in kind
// order, with the object's count and list of that kind. `Data` is TJGdata or
// const TJGdata.
template <class Data, class Fn>
void ForEachEntityList(Data& jg, Fn&& fn)
{
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    fn(JwwKind::Constant<number>{}, jg.count, jg.list);
#include "jww/EntityKinds.def"
}

// An overload set of callables, for VisitEntity and ForEachEntityList:
//   jww::Overloaded{[](JwwKind::Constant<JwwKind::Line>, const TJwwEntLine& l) { ... }, ...}
// Taking the kind constant, not only the record type, keeps kinds that share
// a record (SldC and SldE, SldO and SldG) apart.
template <class... Fn>
struct Overloaded : Fn... {
    using Fn::operator()...;
};
template <class... Fn>
Overloaded(Fn...) -> Overloaded<Fn...>;

// Calls fn(JwwKind::Constant<K>{}, element) for the element that the index
// entry `e` names and returns true; returns false, calling nothing, when
// `e.yn` is no kind. `e.no` must lie within the kind's count. `fn` is called
// for every kind in the table: an Overloaded of one callable per kind, with
// no generic one, makes a kind added to the table fail to compile until it
// is handled.
template <class Data, class Fn>
bool VisitEntity(Data& jg, const TJwwEntNo& e, Fn&& fn)
{
    switch (e.yn) {
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords)          \
    case number:                                                                  \
        fn(JwwKind::Constant<number>{}, jg.list[static_cast<std::size_t>(e.no)]); \
        return true;
#include "jww/EntityKinds.def"
        default:
            return false;
    }
}

// Calls fn(JwwKind::Constant<K>{}) for the kind K numbered `yn` and returns
// true; returns false, calling nothing, when `yn` is no kind.
template <class Fn>
bool VisitKind(std::int32_t yn, Fn&& fn)
{
    switch (yn) {
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    case number:                                                         \
        fn(JwwKind::Constant<number>{});                                 \
        return true;
#include "jww/EntityKinds.def"
        default:
            return false;
    }
}

// The count of kind `yn`; 0 for a number that is no kind.
inline std::int32_t EntityCount(const TJGdata& jg, std::int32_t yn)
{
    switch (yn) {
#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    case number:                                                         \
        return jg.count;
#include "jww/EntityKinds.def"
        default:
            return 0;
    }
}

}  // namespace jww
