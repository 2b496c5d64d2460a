// Reading a text file a block at a time into one reused buffer, cut after
// the last complete line.
#include "util/TextFileBlocks.h"

#include "internal/EncodingTable.h"
#include "internal/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

using namespace ramus::text_detail;

namespace ramus {

struct TextFileBlocks::File {
    FileByteStream stream;
};

TextFileBlocks::TextFileBlocks(std::size_t blockBytes) : blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

TextFileBlocks::~TextFileBlocks() = default;

long long TextFileBlocks::FileSize() const
{
    return file_ ? file_->stream.Size() : -1;
}

ramus::FileReadFailure TextFileBlocks::Open(const std::u16string& path)
{
    // The file is made here, where running out of memory has an answer.
    try {
        file_ = std::make_unique<File>();
    } catch (const std::bad_alloc&) {
        return ramus::FileReadFailure::NoMemory;
    }
    if (const ramus::FileReadFailure why = file_->stream.Open(path); why != ramus::FileReadFailure::None) return why;
    if (file_->stream.Size() > static_cast<long long>(ramus::kMaxTextFileBytes))
        return ramus::FileReadFailure::TooLarge;
    try {
        // A file smaller than a block gets a buffer of its size (and one byte
        // more, so that the end shows in the first read).
        const auto small = static_cast<unsigned long long>(file_->stream.Size()) + 1;
        size_ = file_->stream.Size() >= 0 ? static_cast<std::size_t>(std::min<unsigned long long>(small, blockBytes_))
                                          : blockBytes_;
        size_ = std::max(size_, LongestByteOrderMark());  // room for the mark
        buffer_.reset(new char[size_]);
    } catch (const std::bad_alloc&) {
        return ramus::FileReadFailure::NoMemory;
    }
    // The mark may be longer than a tiny block.
    while (end_ < LongestByteOrderMark() && !atEnd_) {
        std::size_t got = 0;
        if (!Read(buffer_.get() + end_, size_ - end_, got)) return failure_;
        end_ += got;
    }
    encoding_ = DetectedEncoding(std::string_view(buffer_.get(), end_));
    begin_ = ramus::ByteOrderMark(encoding_).size();
    return ramus::FileReadFailure::None;
}

bool TextFileBlocks::Read(char* to, std::size_t n, std::size_t& got)
{
    got = 0;
    const long long r = file_->stream.Read(to, n);
    if (r < 0) {
        failure_ = file_->stream.ReadFailure();
        return false;
    }
    if (r == 0) atEnd_ = true;
    got = static_cast<std::size_t>(r);
    total_ += got;
    if (total_ <= ramus::kMaxTextFileBytes) return true;
    failure_ = ramus::FileReadFailure::TooLarge;  // a file that grew past the bound
    return false;
}

bool TextFileBlocks::FillBuffer()
{
    while (end_ < size_ && !atEnd_) {
        std::size_t got = 0;
        if (!Read(buffer_.get() + end_, size_ - end_, got)) return false;
        end_ += got;
    }
    return true;
}

bool TextFileBlocks::NextPart(std::string_view& part)
{
    // What is left is the start of a line: it moves to the front, and the
    // rest of the buffer is filled after it.
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (!FillBuffer()) return false;
    for (;;) {
        const char* const data = buffer_.get();
        // The last line break (or NUL, after which nothing is read) ends the part.
        std::size_t cut = end_;
        while (cut > 0 && data[cut - 1] != '\n' && data[cut - 1] != '\r' && data[cut - 1] != '\0') --cut;
        if (cut == 0 && atEnd_) cut = end_;  // the last line, without a break
        if (cut > 0 || end_ == 0) {
            part = std::string_view(data, cut);
            begin_ = cut;
            return true;
        }
        // One line longer than the buffer: the buffer grows for it.
        try {
            const std::size_t grown = std::min(2 * size_, ramus::kMaxTextFileBytes + 1);
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), data, end_);
            buffer_ = std::move(bigger);
            size_ = grown;
        } catch (const std::bad_alloc&) {
            failure_ = ramus::FileReadFailure::NoMemory;
            return false;
        }
        if (!FillBuffer()) return false;
    }
}

bool TextFileBlocks::ReadWhole(ramus::DecodedText& out)
{
    try {
        std::string bytes(buffer_.get(), end_);  // from the start, the mark included
        buffer_.reset();
        if (file_->stream.Size() > static_cast<long long>(end_))
            bytes.reserve(static_cast<std::size_t>(file_->stream.Size()) + 1);
        while (!atEnd_) {
            const std::size_t used = bytes.size();
            bytes.resize(used + blockBytes_);
            std::size_t got = 0;
            if (!Read(bytes.data() + used, blockBytes_, got)) return false;
            bytes.resize(used + got);
        }
        ramus::DecodedText decoded = ramus::DecodeText(bytes);
        out = std::move(decoded);
        return true;
    } catch (const std::bad_alloc&) {
        failure_ = ramus::FileReadFailure::NoMemory;
        return false;
    } catch (const std::length_error&) {
        failure_ = ramus::FileReadFailure::TooLarge;  // more than a string can hold
        return false;
    }
}

}  // namespace ramus
