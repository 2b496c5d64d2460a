// The bytes of a text file: a whole file's, bounded, or in order through a
// stream. The stream is the platform's part (TextFilePosix.cpp,
// TextFileWin32.cpp); reading a whole file over it (FileBytes.cpp) and the
// decoding that follows (TextFile.cpp) are the same everywhere.
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the file `path` into `bytes`: at most `limit` bytes; with
// `wholeOrNothing` a longer file fails (TooLarge) instead. None when read,
// else why the file could not be opened or read. May throw std::bad_alloc;
// the caller absorbs it.
ramus::FileReadFailure ReadFileBytes(const std::u16string& path, std::size_t limit, bool wholeOrNothing,
                                     std::string& bytes);

// A file opened for reading its bytes in order, for readers that take it a
// block at a time. It is opened as ReadFileBytes opens it.
class FileByteStream {
public:
    FileByteStream() = default;
    ~FileByteStream();
    FileByteStream(const FileByteStream&) = delete;
    FileByteStream& operator=(const FileByteStream&) = delete;

    // None when opened, else why not (as ReadFileBytes tells it: a folder,
    // a pipe, a device, anything but a file is NotAFile). Opening never
    // waits for a pipe's writer.
    ramus::FileReadFailure Open(const std::u16string& path);
    // The file's size when it was opened; -1 when the system tells none.
    long long Size() const { return size_; }
    // Reads at most `n` bytes to `to`: the count read, 0 at the end of the
    // file, -1 when reading failed (ReadFailure tells why).
    long long Read(char* to, std::size_t n);
    ramus::FileReadFailure ReadFailure() const { return readFailure_; }

private:
    std::intptr_t handle_ = -1;
    long long size_ = -1;
    ramus::FileReadFailure readFailure_ = ramus::FileReadFailure::None;
};
