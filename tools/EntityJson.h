// subhost show --entities: every entity of a host file as one JSON object per
// line, in the order the host listed them.
#pragma once

#include "jww/JwwGaibu.h"

#include <string>

namespace subhost {

// {"index": 0, "kind": "line", "att": {...}, <the record's own fields>}
// per entity; the fields keep the record members' names ("x1", "cr", "st").
std::string EntityJsonLines(const TJGdata& jg);

}  // namespace subhost
