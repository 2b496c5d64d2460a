/*
 * Gathers the rows of the two .def files by defining their row macros as push_back calls and then
 * including them. A row that opens a record, command or adder is followed by its fields,
 * arguments, examples and notes, which attach to the element added last, so the order of rows in
 * the .def files carries meaning. The entity kinds are included twice, once to translate ids into
 * numbers and once to fill the list.
 */
#include "docs/gen/ReferenceTables.h"

#include "jww/EntityKinds.h"
#include "jww/HostRecords.h"

#include <cmath>
#include <limits>

namespace refgen {

namespace {

// Expands to one comparison per kind. An unknown id gives 0. The macro gets another body further
// down, so the .def has to undefine it at its end.
std::int32_t KindNumber(const std::string& id)
{
#define JWW_ENTITY_KIND(number, kindId, ...) \
    if (id == #kindId) return number;
#include "jww/EntityKinds.def"
    return 0;
}

}  // namespace

Tables ReadTables()
{
    Tables t;
    // Notes and examples belong to the record, command or adder row read last.
    std::vector<std::string>* notes = nullptr;

// The braces fill Record by position, so their order must be that of its members. The reader and
// param arguments are not kept. `notes` is set again after each push_back, since growing the
// vector moves the records and their note lists.
#define JWW_HOST_RECORD(keyword, match, minTokens, maxTokens, reader, param, stores, sample, meaning) \
    t.records.push_back({#keyword,                                                                    \
                         std::string(JwwKeyword::Ascii::keyword),                                     \
                         #match,                                                                      \
                         minTokens,                                                                   \
                         maxTokens,                                                                   \
                         stores,                                                                      \
                         sample,                                                                      \
                         meaning,                                                                     \
                         {},                                                                          \
                         {}});                                                                        \
    notes = &t.records.back().notes;
#define JWW_HOST_FIELD(token, meaning, unit, lands) t.records.back().fields.push_back({token, meaning, unit, lands});
// The sample is used twice, as text and as the body of a function, so the call printed is the call
// that runs. The parameter must be named jg because the samples use that name. A sample of several
// calls has to be one parenthesised comma expression, which Statements later takes apart.
#define JWW_HOST_COMMAND(name, keyword, lines, writtenWhen, sample) \
    t.commands.push_back({#name,                                    \
                          std::string(JwwKeyword::Ascii::keyword),  \
                          lines,                                    \
                          writtenWhen,                              \
                          {#sample, [](TJGdata& jg) { sample; }},   \
                          {},                                       \
                          {},                                       \
                          {}});                                     \
    notes = &t.commands.back().notes;
#define JWW_HOST_ARG(name, meaning, unit) t.commands.back().args.push_back({name, meaning, unit});
#define JWW_HOST_EXAMPLE(call, says) t.commands.back().examples.push_back({{#call, [](TJGdata& jg) { call; }}, says});
// The kind's number comes from KindNumber because t.kinds is still empty at this point.
#define JWW_HOST_ADDER(name, kind, addedWhen, differs, sample)                                              \
    t.adders.push_back(                                                                                     \
        {#name, #kind, addedWhen, differs, KindNumber(#kind), {#sample, [](TJGdata& jg) { sample; }}, {}}); \
    notes = &t.adders.back().notes;
#define JWW_HOST_SETTER(name, sets) t.setters.push_back({#name, sets});
// Needs a record, command or adder row before it, as `notes` starts out null; a setter row does
// not move it.
#define JWW_HOST_NOTE(text) notes->push_back(text);
#include "jww/HostRecords.def"

#define JWW_ENTITY_KIND(number, id, record, list, count, name, keywords) \
    t.kinds.push_back({number, #id, #record, #list, #count, name, keywords});
#include "jww/EntityKinds.def"
    return t;
}

}  // namespace refgen
