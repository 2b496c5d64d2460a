// The rows of the host-file and command tables (jww/HostRecords.def) and of
// the entity kinds (jww/EntityKinds.def), gathered once into plain structures
// from which the reference pages are printed.
#pragma once

#include "jww/JwwGaibu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace refgen {

// A call on a TJGdata named jg, with its source text.
struct Call {
    std::string text;
    void (*run)(TJGdata& jg);
};

struct Field {
    std::string token, meaning, unit, lands;
};

struct Record {
    std::string keywordId, keyword, match;
    std::int32_t minTokens = 0, maxTokens = 0;
    std::string stores, sample, meaning;
    std::vector<Field> fields;
    std::vector<std::string> notes;
};

struct Arg {
    std::string name, meaning, unit;
};

struct Example {
    Call call;
    std::string says;
};

struct Command {
    std::string name, keyword, lines, writtenWhen;
    Call sample;
    std::vector<Arg> args;
    std::vector<std::string> notes;
    std::vector<Example> examples;
};

struct Adder {
    std::string name, kindId, addedWhen, differs;
    std::int32_t kind = 0;
    Call sample;
    std::vector<std::string> notes;
};

struct Setter {
    std::string name, sets;
};

struct Kind {
    std::int32_t number = 0;
    std::string id, record, list, count, name, keywords;
};

struct Tables {
    std::vector<Record> records;
    std::vector<Command> commands;
    std::vector<Adder> adders;
    std::vector<Setter> setters;
    std::vector<Kind> kinds;
};

// Every row, in table order.
Tables ReadTables();

}  // namespace refgen
