// TJGdata: loading the temp file. A UTF-8 or ANSI file is read a block at a
// time and its lines are split as bytes; only what is kept as text is
// decoded. A UTF-16 file is read and decoded whole.
#include "internal/ByteLineTokenizer.h"
#include "internal/CountedList.h"
#include "internal/ReadAhead.h"
#include "internal/TempFileReader.h"
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"
#include "util/TextFileBlocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace {

// Room made ahead in every list that the entities of the file are likely to
// overflow (RoomAhead), so that a list is moved to new memory once instead of
// each time it fills. Only an optimisation: room that cannot be had is not
// made, and the list grows as it fills.
void ReserveAhead(TJGdata& jg, std::uint64_t read, long long size)
{
    if (size <= 0) return;
    auto reserve = [read, size](std::int32_t count, auto& list) {
        const jww::detail::AheadRoom ahead =
            jww::detail::RoomAhead(static_cast<std::uint64_t>(count), read, static_cast<std::uint64_t>(size));
        if (ahead.below <= list.capacity()) return;
        // Within what the list can count (a 32-bit size included).
        const std::uint64_t most = list.max_size();
        TryReserveCounted(list, static_cast<std::size_t>(std::min(ahead.room, most)),
                          static_cast<std::size_t>(std::min(ahead.likely, most)));
    };
    jww::ForEachEntityList(jg, [&](auto, std::int32_t count, auto& list) { reserve(count, list); });
    reserve(jg.EntN, jg.EntNo);
}

thread_local ramus::FileReadFailure lastOpenFailure = ramus::FileReadFailure::None;

bool OpenFailed(ramus::FileReadFailure why)
{
    lastOpenFailure = why;
    return false;
}

}  // namespace

ramus::FileReadFailure JwwRead::LastOpenTempFileFailure()
{
    return lastOpenFailure;
}

bool TJGdata::OpenTempFile(const std::u16string& fn)
{
    return TJGdataInternals::ReadTempFileInBlocks(*this, fn, ramus::kTextBlockBytes);
}

bool TJGdataInternals::ReadTempFileInBlocks(TJGdata& jg, const std::u16string& fn, std::size_t blockBytes)
{
    jg.MojiCode = false;
    // The one field that DataInit leaves alone, kept for a read that fails
    // midway (a fixed array: copying it allocates nothing).
    const std::array<std::int32_t, 356> rgb = jg.RGB;
    // The records needed more memory than there is, unless reading says why.
    ramus::FileReadFailure why = ramus::FileReadFailure::TooLarge;
    try {
        if (!FileThere(fn)) return OpenFailed(ramus::WhyNoFileThere(fn));
        ramus::TextFileBlocks blocks(blockBytes);
        // A file that cannot be opened is not read at all: nothing changes.
        if (const ramus::FileReadFailure f = blocks.Open(fn); f != ramus::FileReadFailure::None) return OpenFailed(f);
        if (ReadOpenedFile(jg, blocks)) {
            lastOpenFailure = ramus::FileReadFailure::None;
            return true;
        }
        why = blocks.Failure();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // Reading failed after some lines were taken, or the records needed
    // more memory than there is: what was read is released and the object
    // is left as it was made, as an unreadable file leaves it.
    jg.DataFree();
    jg.DataInit();
    jg.RGB = rgb;
    return OpenFailed(why);
}

bool TJGdataInternals::ReadOpenedFile(TJGdata& jg, ramus::TextFileBlocks& blocks)
{
    // The reader, and with it the copying tokenizer's buffer, is made before
    // the store grows (made later, among the store's large blocks, it kept
    // the allocator from reusing their space in the next read).
    TempFileReader reader(jg, TempFileReader::kScratchChars);
    if (blocks.IsUtf16()) {
        ramus::DecodedText decoded;
        if (!blocks.ReadWhole(decoded)) return false;
        ramus::ForEachLine(decoded.text, [&reader](std::u16string_view line) { reader.ReadTempLine(line); });
        return true;
    }

    jg.MojiCode = blocks.Encoding() == ramus::TextEncoding::Utf8Bom;
    ByteLineTokenizer tokens(blocks.Encoding());
    return ramus::ForEachLineOfFile(
        blocks, [&](std::string_view line) { reader.ReadTempLine(tokens, line); },
        [&](std::uint64_t read) { ReserveAhead(jg, read, blocks.FileSize()); });
}

void TJGdataInternals::TempFileReader::ReadTempLine(ByteLineTokenizer& bytes, std::string_view line)
{
    switch (bytes.Tokenize(line)) {
        case ByteLineTokenizer::Result::Ignored:
            return;
        case ByteLineTokenizer::Result::Tokens:
            bytes_ = &bytes;
            ReadTokenizedLine();
            bytes_ = nullptr;
            return;
        case ByteLineTokenizer::Result::WidePath:
            ReadTempLine(bytes.Decode(line));
            return;
    }
}
