// Reading and writing whole text files: encodings, line splitting, bounded
// reads, and replacing a file without ever leaving a half-written one behind.
//
// Encodings: UTF-8 with a byte-order mark, UTF-16 LE/BE with a byte-order
// mark, and the ANSI code page (on Linux CP932 through iconv, on Windows the
// system's ANSI code page). Invalid input decodes to U+FFFD, one per invalid
// sequence (in the ANSI code page: per byte that starts no valid, assigned
// character); a character that the ANSI code page lacks encodes as "?".
// File names go through the UTF-8 codec's surrogate escape instead, so that
// any name on Linux round-trips (see Utf8Errors).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace ramus {

// The encodings of a text file. Writing is driven by one table row per
// encoding (its byte-order mark and encoder, util/TextEncoding.cpp), in this
// order; a new encoding goes last, here and in kTextEncodings (the build
// fails until both and the table agree).
enum class TextEncoding {
    Ansi,     // no byte-order mark
    Utf8Bom,  // EF BB BF
    Utf16LE,  // FF FE
    Utf16BE,  // FE FF
};

// Every TextEncoding, in the enumeration's order, for the tables and tests
// that must cover them all.
inline constexpr std::array kTextEncodings{TextEncoding::Ansi, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                           TextEncoding::Utf16BE};

struct DecodedText {
    std::u16string text;  // without the byte-order mark
    TextEncoding encoding = TextEncoding::Ansi;
};

// Decodes a whole file's bytes: the longest byte-order mark of a
// TextEncoding above that the bytes start with decides; anything else is the
// ANSI code page. Every invalid sequence becomes U+FFFD; a NUL is kept
// (ForEachLine stops at it).
DecodedText DecodeText(std::string_view bytes);

// `bytes` (without a mark) decoded in `encoding`, as DecodeText decodes the
// bytes after the mark. In UTF-8 or the ANSI code page, bytes that begin and
// end at line breaks, blanks, tabs or quotes give the same text as the part
// of the whole file's text that they are, so a reader that takes a file in
// parts (util/TextFileBlocks.h) may decode only the parts it keeps.
std::u16string DecodeAs(std::string_view bytes, TextEncoding encoding);
// The same text into `out`, in its storage where that is room enough: a
// reader that decodes many short texts reuses one buffer, and its copies
// of them take no more room than they need.
void DecodeAsInto(std::string_view bytes, TextEncoding encoding, std::u16string& out);

// The largest file that ReadTextFile takes into memory (its text then needs
// twice as much again); the host's files stay far below it.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{1} << 30;

// Reads and decodes the whole file. False (and `out` untouched) when the file
// cannot be opened or read, is larger than `maxBytes` (at most
// kMaxTextFileBytes), or cannot be held in memory; no exception escapes.
bool ReadTextFile(const std::u16string& path, DecodedText& out, std::size_t maxBytes = kMaxTextFileBytes);

// Reads and decodes at most the first `maxBytes` bytes of the file, for small
// files of a known shape: the rest, however large, is never read. Fails as
// ReadTextFile does.
bool ReadTextFileStart(const std::u16string& path, DecodedText& out, std::size_t maxBytes);

// Reads the whole file's bytes undecoded, for a caller that compares or
// checks them as they are. Fails as ReadTextFile does (`bytes` untouched).
bool ReadWholeFile(const std::u16string& path, std::string& bytes, std::size_t maxBytes = kMaxTextFileBytes);

// Why the last read of this thread through ReadTextFile, ReadTextFileStart
// or ReadWholeFile failed (None after a read that succeeded), so that a
// caller can tell a file that is not there from one that is there but
// cannot be read.
enum class FileReadFailure {
    None,
    Missing,     // no such file, or a folder on the way is missing
    Permission,  // the file, or a folder on the way, may not be read
    InUse,       // another program holds the file without sharing it
    NotAFile,    // a folder, a pipe, a device: anything but a file
    TooLarge,    // more than kMaxTextFileBytes, or more than the reader can hold
    NoMemory,    // memory ran out while the file was read
    Other,       // anything else: an I/O error, a name that names no file
};
FileReadFailure LastFileReadFailure();
// Why `path` is no file to read, for a name that FileThere rejects: NotAFile
// when something stands there (a folder), Missing when nothing does,
// Permission when a folder on the way may not be searched, Other otherwise.
FileReadFailure WhyNoFileThere(const std::u16string& path);

namespace text_detail {

// The line rules of ForEachLine, for text that may also arrive in parts
// (bytes or UTF-16 code units): a line ends at CR LF, a lone CR or a lone
// LF, and a NUL ends the text. A part must end just after a line break or at
// the end of the text; a CR that ends one part and an LF that begins the
// next are one break.
template <class CharT>
class LineSplitter {
public:
    // Calls fn(std::basic_string_view<CharT> line) for every line of `part`;
    // a break at its very end opens no further line. Nothing after a NUL.
    template <class Fn>
    void Feed(std::basic_string_view<CharT> part, Fn&& fn)
    {
        const CharT* p = part.data();
        const CharT* const end = p + part.size();
        if (ended_) return;
        if (skipLf_ && p < end && *p == CharT('\n')) ++p;
        skipLf_ = false;
        const CharT* line = p;
        for (;;) {
            p = FindBreak(p, end);
            if (p == end) break;
            if (*p == CharT('\0')) {
                ended_ = true;
                break;
            }
            fn(std::basic_string_view<CharT>(line, static_cast<std::size_t>(p - line)));
            if (*p == CharT('\r')) {
                if (p + 1 == end) {
                    skipLf_ = true;  // its LF may begin the next part
                } else if (p[1] == CharT('\n')) {
                    ++p;
                }
            }
            line = ++p;
        }
        if (line < p) fn(std::basic_string_view<CharT>(line, static_cast<std::size_t>(p - line)));
    }

    // A NUL ended the text: nothing after it is read.
    bool Ended() const { return ended_; }

private:
    // The first CR, LF or NUL at or after p, or end. Eight bytes or four
    // code units are tested at once for a value below 14, which all three
    // are; only words that hold one are looked at unit by unit.
    static const CharT* FindBreak(const CharT* p, const CharT* end)
    {
        constexpr unsigned kBits = 8 * sizeof(CharT);
        constexpr std::uint64_t kOnes = ~std::uint64_t{0} / ((std::uint64_t{1} << kBits) - 1);  // 1 per unit
        constexpr std::uint64_t kTops = kOnes << (kBits - 1);
        constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(CharT);
        for (;;) {
            while (static_cast<std::size_t>(end - p) >= kPerWord) {
                std::uint64_t w;
                std::memcpy(&w, p, sizeof w);
                if (((w - 14 * kOnes) & ~w & kTops) != 0) break;  // some unit below 14
                p += kPerWord;
            }
            const CharT* const stop = (std::min)(end, p + kPerWord);
            for (; p < stop; ++p) {
                const CharT c = *p;
                if (c == CharT('\n') || c == CharT('\r') || c == CharT('\0')) return p;
            }
            if (p == end) return end;
        }
    }

    bool skipLf_ = false;
    bool ended_ = false;
};

}  // namespace text_detail

// Calls fn(std::u16string_view line) for every line of `text`, in order. A
// line ends at CR LF, a lone CR or a lone LF (the break is not part of it);
// a break at the very end opens no further line; a NUL ends the text.
template <class Fn>
void ForEachLine(std::u16string_view text, Fn&& fn)
{
    text_detail::LineSplitter<char16_t>().Feed(text, fn);
}

// What the UTF-8 codec makes of input that is not valid.
enum class Utf8Errors {
    // File contents: one U+FFFD per maximal ill-formed byte sequence when
    // decoding, U+FFFD (EF BF BD) for a lone surrogate when encoding.
    Replace,
    // File names, which are bytes on Linux: every byte of an ill-formed
    // sequence decodes to the lone surrogate U+DC00 + byte (U+DC80..U+DCFF),
    // and those surrogates encode back to their byte, so that every name
    // round-trips byte for byte. Other lone surrogates encode as U+FFFD.
    Escape,
};

// The UTF-8 byte-order mark that starts a UTF-8 text file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-8 without a byte-order mark, in both directions.
std::u16string DecodeUtf8(std::string_view bytes, Utf8Errors errors = Utf8Errors::Replace);
std::string EncodeUtf8(std::u16string_view text, Utf8Errors errors = Utf8Errors::Replace);
// The ANSI code page; what it cannot represent becomes "?" (one per
// character: a surrogate pair is one character).
std::string EncodeAnsi(std::u16string_view text);
// Appending forms of the two encoders, for building one buffer out of many
// lines without a temporary per line.
void AppendUtf8(std::string& out, std::u16string_view text, Utf8Errors errors = Utf8Errors::Replace);
void AppendAnsi(std::string& out, std::u16string_view text);
// The byte-order mark that starts a text file in `encoding` (none for the
// ANSI code page).
std::string_view ByteOrderMark(TextEncoding encoding);
// Appends `text` in `encoding`, without a byte-order mark: UTF-8 as
// AppendUtf8 gives it, the ANSI code page as AppendAnsi, UTF-16 code unit
// for code unit.
void AppendEncoded(std::string& out, std::u16string_view text, TextEncoding encoding);
// The bytes of a text file holding `text`: the byte-order mark, then the
// text in `encoding`.
std::string EncodeTextFile(std::u16string_view text, TextEncoding encoding);

// Why the last write of this thread through ReplaceFileBytes or
// ReplaceFileWithLines failed, so that a caller who only gets false can tell
// the user why (None after a write that succeeded).
enum class FileWriteFailure {
    None,
    Permission,  // the folder or the file may not be written (or is read-only)
    InUse,       // another program holds the file without sharing it
    NoSpace,     // the disk or the user's quota is full, or the file too large
    NotAFile,    // the name is a folder or something else that is not a file
    Other,       // anything else: a missing folder, an I/O error, a bad name
};
FileWriteFailure LastFileWriteFailure();

// What a failed write does to the file that was there.
enum class OnWriteFailure {
    // Removed (where it can be): nobody must take the old content, or half
    // of the new, for the new content (a command list answering a request).
    RemoveFile,
    // Left as it was: the old content is better than none (settings).
    KeepFile,
};

// Writes `bytes` as the whole content of `path`.
//
// Normally through a fresh temporary file in the same folder, with a short
// name of its own whatever the length of `path`'s (".~<process>-<n>.tmp"),
// flushed to the disk and renamed over `path`, so that readers, and the
// file after a power cut, have the old or the new content and never a
// part. Where the system allows, the temporary gets its name only once it
// is complete, and every save removes the temporaries that processes no
// longer running left in the folder. When the folder refuses the temporary
// or the rename, or the disk has no room for a second copy, but the file
// itself may be written, the file is written in place instead (not atomic).
// The replaced file keeps its permission bits (and, where allowed, its
// owner); a link is followed and the file it names is replaced, as a plain
// write would. A folder or other non-file named `path`, or a file that may
// not be written, is not replaced. A file-size limit fails like a full disk
// (where its signal is ignored).
//
// On failure no temporary is left, LastFileWriteFailure() tells why, and
// `path` is treated as `onFailure` says. True when the file was written.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes,
                      OnWriteFailure onFailure = OnWriteFailure::RemoveFile);

// Writes `lines`, each followed by CR LF, as the whole content of `path`, as
// ReplaceFileBytes does, in the bytes that EncodeTextFile gives for them.
// The content is encoded straight into one buffer, sized exactly when the
// lines are ASCII (the usual case) and the encoding keeps ASCII as bytes.
bool ReplaceFileWithLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding,
                          OnWriteFailure onFailure = OnWriteFailure::RemoveFile);

}  // namespace ramus
