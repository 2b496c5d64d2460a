// The temp file that the host writes into a tool's folder before it starts
// the tool: drawing settings, the current attributes, the indicated points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr char16_t kHostFileName[] = u"JWC_TEMP.TXT";

struct HostRequest {
    double p1x = 0.0, p1y = 0.0;    // first indicated point
    double p2x = 0.0, p2y = 100.0;  // second indicated point
    std::int32_t lgrp = 0;          // current layer group, 0..15
    std::int32_t lay = 0;           // current layer, 0..15
    std::int32_t col = 2;           // current colour number
    std::int32_t ltp = 1;           // current line type
    std::int32_t wid = 0;           // current line width
    std::u16string lgrpName;        // name of the current layer group, if any
    std::u16string layName;         // name of the current layer, if any
    bool utf8 = true;               // UTF-8 with BOM, else the ANSI code page
};

// The lines of the file, in the host's order: settings first, then the
// current attributes (the first of each kind is what the tool takes as
// current), then the indicated points.
std::vector<std::u16string> HostFileLines(const HostRequest& request);

// The whole file's bytes: each line ended by CR LF, UTF-8 with its byte-order
// mark or the ANSI code page.
std::string HostFileBytes(const HostRequest& request);

// Writes the file as one atomic replacement; false when that fails.
bool WriteHostFile(const std::u16string& path, const HostRequest& request);
