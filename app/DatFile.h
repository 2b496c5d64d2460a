// The dialog's settings file: its window position and its parameters,
// remembered from one run to the next beside the executable.
//
// One number per line: the window's left and top edges, then the parameters
// at the lines the dialog table gives them (the length rule and the boxes).
// Written in UTF-8 with a byte-order mark, CR LF after every line; read in
// whatever encoding its byte-order mark announces, up to a bound.
#pragma once

#include "app/TreeParams.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How much of a settings file is read. A few short numbers take under 200
// bytes, so a megabyte leaves room for any hand edit; of a larger file only
// this much is read, and the line that the bound cuts counts as missing, so
// that a cut number never becomes a value.
inline constexpr std::size_t kDatFileReadLimit = std::size_t{1} << 20;

// The largest distance of a saved window edge from the desktop's origin that
// is taken as it is; one further away is taken as this far, on its side. No
// screen layout reaches it, and within it the window's edges, sizes and
// their sums stay far inside the int32 range of every toolkit's geometry.
inline constexpr std::int32_t kSavedPositionLimit = 1'000'000;

struct DialogSettings {
    std::int32_t Left = 50;  // window's left edge on the screen, pixels
    std::int32_t Top = 50;   // window's top edge on the screen, pixels
    TreeParams Params;       // the parameters, at their defaults
};

// The settings stored in `path`. Missing or unreadable: the defaults. Only
// the first kDatFileReadLimit bytes are read; a line that runs past them is
// missing. Fewer lines than values: the missing ones keep their defaults; a
// line that is not a number gives 0 (a real that is not finite too); lines
// after the last value are ignored. The window's edges are bounded to
// +-kSavedPositionLimit; no parameter is range-tested.
DialogSettings ReadDatFile(const std::u16string& path);

// The exact bytes of the file for `settings`.
std::string DatFileBytes(const DialogSettings& settings);

// Writes `settings` over `path` (atomically where the folder allows, else in
// place). On failure the file keeps what it held, so that the next start
// finds the values of an earlier run rather than the defaults. True when
// written.
bool WriteDatFile(const std::u16string& path, const DialogSettings& settings);
