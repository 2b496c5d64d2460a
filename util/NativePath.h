// Names in the form the Windows file API takes (private to the utilities,
// not installed).
#pragma once

#ifdef _WIN32

#include <filesystem>
#include <string>

// `path` for the wide Win32 file functions: a path too long for the classic
// limit of 260 characters becomes its full, normalised form with the long-path
// prefix (backslash, backslash, question mark, backslash; its UNC form for a
// network path), which lifts the limit without
// relying on the process's long-path awareness; other paths stay as given.
std::wstring Win32Path(const std::filesystem::path& path);

#endif
