// Where a tool lives. The host puts its temp file into the folder of the
// tool's executable and starts the tool without arguments, from any current
// folder: a tool finds the file from its own executable's real path, never
// from the current folder or its arguments.
#pragma once

#include <string>

namespace jww {

// Full path of the running executable as the operating system reports it
// (Linux: /proc/self/exe, links resolved; Windows: the module file name, of
// any length). Bytes of a Linux name that are not UTF-8 are kept as
// U+DC80..U+DCFF, so the name still names the same file when it is used
// again (PathName's rule). Empty when it cannot be found.
std::u16string ExecutablePath();

// The folder part of `exePath`, ending in the path delimiter ("/" on Linux;
// "\\", "/" or ":" on Windows); empty when the path has no folder part.
std::u16string FolderOf(const std::u16string& exePath);

// The host's temp file "JWC_TEMP.TXT" in the executable's folder: the name
// to give OpenTempFile and SaveTempFile. Empty when the executable's path
// cannot be found.
std::u16string TempFilePath();

}  // namespace jww
