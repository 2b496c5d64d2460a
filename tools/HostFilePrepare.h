// The temp file that the host writes into a tool's folder before it starts
// the tool: drawing settings, the current attributes, the indicated points
// and the entities it passes. Made from a file of defaults or from an
// existing host file, with only what the request names changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr char16_t kHostFileName[] = u"JWC_TEMP.TXT";

struct HostPoint {
    double x = 0.0;
    double y = 0.0;
};

// The size of one text kind (1..10): width, height, spacing, colour. An
// unset member keeps what the file had.
struct TextKindSize {
    std::int32_t kind = 1;
    double width = 0.0;
    double height = 0.0;
    std::optional<double> spacing;
    std::optional<std::int32_t> colour;
};

// A layer group's scale; group -1 sets every group.
struct GroupScale {
    std::int32_t group = -1;
    double scale = 1.0;
};

// The free text size of text kind 0: width, height, spacing, colour.
struct FreeTextSize {
    double width = 2.0, height = 2.0, spacing = 0.0;
    std::int32_t colour = 1;
};

// What differs from the starting file; every unset member keeps its record.
struct HostRequest {
    std::filesystem::path from;                 // start from this host file (else the defaults)
    std::filesystem::path entities;             // records to append, in the host file's own syntax
    std::optional<HostPoint> p1, p2;            // the indicated points
    std::optional<std::int32_t> lgrp, lay;      // current layer group and layer, 0..15
    std::optional<std::int32_t> col, ltp, wid;  // current colour, line type, width
    std::optional<std::u16string> lgrpName, layName;
    std::optional<std::int32_t> textKind;  // current text kind, 0..10
    std::optional<FreeTextSize> freeText;  // with text kind 0
    std::vector<GroupScale> scales;        // in order
    std::vector<TextKindSize> textSizes;   // in order
    std::optional<bool> utf8;              // UTF-8 with BOM, else the ANSI code page; unset: as the starting file
};

// The defaults: paper A3, every layer group at scale 1, ten text kinds, layer
// group 0 layer 0, colour 2, line type 1, width 0, points (0, 0)
// and (0, 100).
std::vector<std::u16string> DefaultHostLines();

// The whole file's bytes, each line ended by CR LF, UTF-8 with its
// byte-order mark or the ANSI code page; nothing (and `error` says why) when
// the starting file or the entities cannot be read.
std::optional<std::string> HostFileBytes(const HostRequest& request, std::string& error);
