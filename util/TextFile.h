// Reading and writing the host's text files: encodings, line splitting and
// replacing a file without ever leaving a half-written one behind.
//
// Encodings: UTF-8 with a byte-order mark, UTF-16 LE/BE with a byte-order
// mark, and the ANSI code page (on Linux CP932 through iconv, on Windows the
// system's ANSI code page). Invalid input decodes to U+FFFD; a character that
// the ANSI code page lacks encodes as "?".
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

enum class TextEncoding {
    Ansi,     // no byte-order mark
    Utf8Bom,  // EF BB BF
    Utf16LE,  // FF FE
    Utf16BE,  // FE FF
};

struct DecodedText {
    std::u16string text;  // without the byte-order mark
    TextEncoding encoding = TextEncoding::Ansi;
};

// Decodes a whole file's bytes: the byte-order mark decides (EF BB BF, then
// FF FE, then FE FF); anything else is the ANSI code page. Every invalid
// sequence becomes U+FFFD; a NUL is kept (ForEachLine stops at it).
DecodedText DecodeText(std::string_view bytes);

// Reads and decodes the whole file. False (and `out` untouched) when the file
// cannot be opened or read.
bool ReadTextFile(const std::u16string& path, DecodedText& out);

// Calls fn(std::u16string_view line) for every line of `text`, in order. A
// line ends at CR LF, a lone CR or a lone LF (the break is not part of it);
// a break at the very end opens no further line; a NUL ends the text.
template <class Fn>
void ForEachLine(std::u16string_view text, Fn&& fn)
{
    std::size_t start = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (c == u'\0') break;
        if (c == u'\r' || c == u'\n') {
            fn(text.substr(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < i) fn(text.substr(start, i - start));
}

// UTF-8 without a byte-order mark; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);
// The ANSI code page; what it cannot represent becomes "?" (one per
// character: a surrogate pair is one character).
std::string EncodeAnsi(std::u16string_view text);
// Appending forms of the two encoders, for building one buffer out of many
// lines without a temporary per line.
void AppendUtf8(std::string& out, std::u16string_view text);
void AppendAnsi(std::string& out, std::u16string_view text);

// Why the last write of this thread through ReplaceFileBytes or
// ReplaceFileWithLines failed, so that a caller who only gets false can tell
// the user why (None after a write that succeeded).
enum class FileWriteFailure {
    None,
    Permission,  // the folder or the file may not be written (or is read-only)
    NoSpace,     // the disk or the user's quota is full, or the file too large
    NotAFile,    // the name is a folder or something else that is not a file
    Other,       // anything else: a missing folder, an I/O error, a bad name
};
FileWriteFailure LastFileWriteFailure();

// Writes `bytes` as the whole content of `path` through a sibling temporary
// file that is renamed over it, so that readers only ever see the old or the
// new content. On any failure the temporary is removed and so is a file named
// `path` (a failed write must not leave a stale or partial file). True when
// the file was written.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes);

// Writes `lines`, each followed by CR LF, as the whole content of `path`, with
// the guarantees of ReplaceFileBytes: UTF-8 after its byte-order mark when `utf8`,
// else the ANSI code page (the same bytes as AppendUtf8 / AppendAnsi give).
// The content is encoded straight into one buffer, sized exactly when the
// lines are ASCII (the usual case).
bool ReplaceFileWithLines(const std::u16string& path, std::span<const std::u16string> lines, bool utf8);
