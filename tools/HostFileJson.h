// What a host temp file holds, as read by the exchange library, in JSON.
#pragma once

#include "jww/JwwGaibu.h"
#include "util/TextFile.h"

#include <string>

// The encoding's name as the tool reports it: "utf-8", "cp932", "utf-16le",
// "utf-16be".
const char* EncodingName(ramus::TextEncoding encoding);

// Settings, the host's current attributes, the layer groups and layers that
// have a name or a state, the indicated points that are set, the entity
// counts per kind, and how the file was encoded.
std::string DescribeHostFile(const TJGdata& jg, const std::u16string& path, ramus::TextEncoding encoding);
