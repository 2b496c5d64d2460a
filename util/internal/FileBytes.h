// The platform's part of reading a text file: a whole file's bytes, bounded.
// TextFilePosix.cpp and TextFileWin32.cpp each define it; the decoding that
// follows is the same everywhere (TextFile.cpp).
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <string>

// Reads the file `path` into `bytes`: at most `limit` bytes; with
// `wholeOrNothing` a longer file fails (TooLarge) instead. None when read,
// else why the file could not be opened or read. May throw std::bad_alloc;
// the caller absorbs it.
FileReadFailure ReadFileBytes(const std::u16string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes);
