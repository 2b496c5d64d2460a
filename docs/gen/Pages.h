// The two reference pages, printed from the tables.
#pragma once

#include "docs/gen/ReferenceTables.h"

#include <string>

namespace refgen {

// docs/HostFile.md: the host's temp file, record by record.
std::string HostFilePage(const Tables& t);
// docs/Commands.md: the command writers, the store's setters and adders.
std::string CommandsPage(const Tables& t);

// The first lines of every page: what it is made from and how to remake it.
std::string GeneratedNotice();

}  // namespace refgen
