// The dialog's settings file: its window position and its five parameters,
// remembered from one run to the next beside the executable.
//
// Seven lines, each one number: left edge, top edge, p1, p2 (integers) and
// p3, p4, p5 (reals). Written in UTF-8 with a byte-order mark, CR LF after
// every line; read in whatever encoding its byte-order mark announces, and
// only as far as kDatFileReadLimit.
#pragma once

#include "app/TreeLine.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How much of the settings file is read: seven numbers of at most 24
// characters each with their line ends take under 200 bytes, so 4 KiB leaves
// room for hand edits (blanks, comments after the seventh line) while a huge
// or endless file costs nothing.
inline constexpr std::size_t kDatFileReadLimit = 4096;

struct DialogSettings {
    std::int32_t Left = 50;  // window's left edge on the screen, pixels
    std::int32_t Top = 50;   // window's top edge on the screen, pixels
    TreeParams Params;       // p1..p5 with their defaults 4, 0, 45, 100, 1
};

// The settings stored in `path`. Missing or unreadable file: the defaults.
// Fewer than seven lines: the missing ones keep their defaults; a line that
// is not a number gives 0; lines after the seventh are ignored. No value is
// range-tested.
DialogSettings ReadDatFile(const std::u16string& path);

// The exact bytes of the file for `settings`.
std::string DatFileBytes(const DialogSettings& settings);

// Writes `settings` over `path` (atomically where the folder allows, else in
// place). On failure the file keeps what it held, so that the next start
// finds the values of an earlier run rather than the defaults. True when
// written.
bool WriteDatFile(const std::u16string& path, const DialogSettings& settings);
