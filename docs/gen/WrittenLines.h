// What a call really writes: it runs on a fresh TJGdata after S_Init, and
// the lines it appends to the command buffer are returned as UTF-8.
#pragma once

#include "docs/gen/ReferenceTables.h"

#include <string>
#include <vector>

namespace refgen {

std::vector<std::string> LinesWrittenBy(const Call& call);

// What an adder stores: the count fields that are not 0 after the call
// ("EntSld3N = 1"), and the lines that S_EntAll writes for the store.
struct Stored {
    std::vector<std::string> counts;
    std::vector<std::string> lines;
};
Stored StoredBy(const Adder& adder, const Tables& t);

}  // namespace refgen
