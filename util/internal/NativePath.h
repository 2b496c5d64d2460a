// Names in the form the Windows file API takes (private to the utilities,
// not installed).
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// `name` for the wide Win32 file functions, in `out`: a path too long for the
// classic limit of 260 characters becomes its full, normalised form with the
// long-path prefix (backslash, backslash, question mark, backslash; its UNC
// form for a network path), which lifts the limit without relying on the
// process's long-path awareness; other names stay as given. Windows names are
// UTF-16 already, lone surrogates included. False for a name holding U+0000,
// which the system calls would cut short and so reach another file.
bool Win32Path(std::u16string_view name, std::wstring& out);

#endif
