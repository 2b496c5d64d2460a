// Where the tool lives: the host puts its temp file beside the executable, and
// the settings file is named after it, so both paths come from the
// executable's real location, never from the current directory or arguments.
#pragma once

#include <string>

// Full path of the running executable, as the operating system reports it
// (Linux: /proc/self/exe; Windows: the module file name). Empty when it
// cannot be found.
std::u16string ExecutablePath();

// The folder part of `exePath`, ending in the path delimiter (empty when the
// path has no folder part).
std::u16string FolderOf(const std::u16string& exePath);

// `exePath` with the extension of its file name replaced by ".dat", or with
// ".dat" appended when the file name has no extension.
std::u16string DatFileOf(const std::u16string& exePath);
