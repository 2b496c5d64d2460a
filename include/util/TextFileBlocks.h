// Reading a text file a block at a time: the lines of a large file as
// bytes, without a copy of the whole file, for readers that decode only
// what they keep (the exchange object's temp-file reader is one).
//
// The file is read into one buffer of about a block, reused from block to
// block and cut after the last complete line; it grows only for a line
// longer than a block. The lines are ForEachLine's lines of the file's text,
// as bytes in the file's encoding (UTF-8 after its byte-order mark, or the
// ANSI code page); DecodeAs (util/TextFile.h) turns the bytes of a line, or
// of any part that begins and ends at a line break, blank, tab or quote,
// into the same text that DecodeText gives for that part of the file. A
// UTF-16 file is read whole and decoded instead (ReadWhole). The bound and
// the failures are ReadTextFile's.
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ramus {

// The bytes read at a time by default: 1 MiB.
inline constexpr std::size_t kTextBlockBytes = std::size_t{1} << 20;

// One text file opened for reading in blocks. Not copyable; it closes the
// file when destroyed.
class TextFileBlocks {
public:
    // `blockBytes`: how much is read at a time (at least 1; tests use tiny
    // blocks).
    explicit TextFileBlocks(std::size_t blockBytes = kTextBlockBytes);
    ~TextFileBlocks();
    TextFileBlocks(const TextFileBlocks&) = delete;
    TextFileBlocks& operator=(const TextFileBlocks&) = delete;

    // Opens the file and reads its first block. None, or why not as
    // ReadTextFile says it (LastFileReadFailure): the file cannot be opened
    // or read, is a folder, or is larger than kMaxTextFileBytes. Call it
    // once per object.
    FileReadFailure Open(const std::u16string& path);

    // The encoding that the byte-order mark gives (after Open).
    TextEncoding Encoding() const { return encoding_; }
    bool IsUtf16() const { return encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE; }

    // The next part of the text's bytes, without the byte-order mark: whole
    // lines, ending just after a line break, or at the end of the file all
    // that is left; empty at the end. False when reading failed or the file
    // grew past kMaxTextFileBytes (Failure tells why): the parts given
    // before do not count then. The part is valid until the next call.
    bool NextPart(std::string_view& part);

    // The whole file read and decoded as ReadTextFile does it, instead of
    // NextPart (for UTF-16 files); false as ReadTextFile fails, `out`
    // untouched then.
    bool ReadWhole(DecodedText& out);

    // Why the last NextPart or ReadWhole failed.
    FileReadFailure Failure() const { return failure_; }

    // The file's size when it was opened; -1 when it has none.
    long long FileSize() const;

    // The size of the buffer now (tests: it stays about a block).
    std::size_t BufferSize() const { return size_; }

private:
    struct File;  // the open file, read through the platform's file API

    bool Read(char* to, std::size_t n, std::size_t& got);  // counts and bounds what is read
    bool FillBuffer();                                     // to its end or to the end of the file

    std::unique_ptr<File> file_;
    std::size_t blockBytes_;
    std::unique_ptr<char[]> buffer_;  // not zero-filled: only what was read is used
    std::size_t size_ = 0;            // of buffer_
    std::size_t begin_ = 0;           // the bytes not yet given: [begin_, end_)
    std::size_t end_ = 0;
    std::size_t total_ = 0;  // bytes read from the file
    bool atEnd_ = false;
    TextEncoding encoding_ = TextEncoding::Ansi;
    FileReadFailure failure_ = FileReadFailure::None;
};

// Calls fn(std::string_view line) for every line of the file as ForEachLine
// gives it, a block at a time; `blocks` is open on a UTF-8 or ANSI file.
// After each part whose lines were given, while more may follow, calls
// afterPart(std::uint64_t bytesSoFar) with the bytes of the parts so far: a
// reader can make room then for what the rest of the file is likely to
// hold. False when reading failed midway (the lines given do not count
// then; blocks.Failure() tells why).
template <class Fn, class AfterPart>
bool ForEachLineOfFile(TextFileBlocks& blocks, Fn&& fn, AfterPart&& afterPart)
{
    text_detail::LineSplitter<char> lines;
    std::string_view part;
    std::uint64_t bytesSoFar = 0;
    for (;;) {
        if (!blocks.NextPart(part)) return false;
        if (part.empty()) return true;
        lines.Feed(part, fn);
        if (lines.Ended()) return true;
        bytesSoFar += part.size();
        afterPart(bytesSoFar);
    }
}

template <class Fn>
bool ForEachLineOfFile(TextFileBlocks& blocks, Fn&& fn)
{
    return ForEachLineOfFile(blocks, std::forward<Fn>(fn), [](std::uint64_t) {});
}

}  // namespace ramus
