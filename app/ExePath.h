// Where the tool lives: the host puts its temp file beside the executable, and
// the settings file is named after it, so both paths come from the
// executable's real location, never from the current directory or arguments.
// The executable's path and folder are the library's (util/ExePath.h).
#pragma once

#include "util/ExePath.h"

#include <string>

using jww::ExecutablePath;
using jww::FolderOf;

// `exePath` with the extension of its file name replaced by ".dat", or with
// ".dat" appended when the file name has no extension.
std::u16string DatFileOf(const std::u16string& exePath);
