// The platform's part of replacing a file (private to the utilities, not
// installed): a few primitives over the native file API. The one policy
// built on them (sibling temporary, its names and their retries, the
// in-place fallback, remove-on-failure, the failure reasons) is
// ReplaceFile.cpp; TextFilePosix.cpp and TextFileWin32.cpp each define the
// primitives.
#pragma once

#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace file_detail {

// A name as the platform's file API takes it: bytes on POSIX systems, UTF-16
// on Windows.
using NativeName = std::filesystem::path::string_type;

// The characters that end a folder's part of a native name.
#ifdef _WIN32
inline constexpr std::wstring_view kFolderSeparators = L"\\/";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

// An error of the platform: errno or GetLastError(). Zero is success.
using OsError = unsigned long;
inline constexpr OsError kNoError = 0;

// An open file: a descriptor or a handle, closed when the object goes.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool IsOpen() const { return handle_ != kClosed; }
    // Closes now; the error of closing (a delayed write) or kNoError.
    OsError Close();
    std::intptr_t handle_ = kClosed;
    static constexpr std::intptr_t kClosed = -1;
};

// What is known of the file that a write would replace.
struct FileState {
    bool exists = false;
    bool regular = false;  // a plain file, not a folder, device or pipe
#ifdef _WIN32
    std::uint32_t attributes = 0;
#else
    std::uint32_t mode = 0;  // permission bits
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
#endif
};

// The native form of `path`; false when it names no file (it is empty or
// holds U+0000).
bool NativeNameOf(const std::u16string& path, NativeName& name);
// The file that writing to `given` writes: a link's target (a broken link is
// itself replaced), else `given`.
NativeName FileWrittenThrough(const NativeName& given);
FileState StateOf(const NativeName& target);
// kNoError when the existing file may be written (not read-only).
OsError MayWrite(const NativeName& target);
// Removes `given` itself (a link, not its target) unless it is a folder.
void RemoveUnlessFolder(const NativeName& given);
void Remove(const NativeName& name);

// A new, unnamed file in `folder` (the current folder when empty) that
// vanishes when closed unless NameTemporary named it; an error where the
// system or the file system has no such files.
OsError OpenUnnamed(const NativeName& folder, const FileState& replaced, OpenFile& file);
// Gives the unnamed `file` the name `name`; NameTaken() when it exists.
OsError NameTemporary(OpenFile& file, const NativeName& name);
// A new file `name`; NameTaken() when it exists (it is never opened, nor a
// link followed).
OsError CreateNew(const NativeName& name, const FileState& replaced, OpenFile& file);
bool NameTaken(OsError error);
// Gives a new file what the replaced one had and a new one lacks: its owner
// (where allowed) and permission bits, or its file attributes.
void KeepAttributes(OpenFile& file, const FileState& replaced);
// Writes all of `bytes` at `offset`; `done` counts what was written.
OsError WriteAt(OpenFile& file, std::string_view bytes, std::uint64_t offset, std::size_t& done);
// Waits until the file's content is on the disk.
OsError Flush(OpenFile& file);
// Puts `from` in the place of `to`, in one step.
OsError RenameOver(const NativeName& from, const NativeName& to);

// The existing file for writing in place (created when it vanished
// meanwhile), also for reading when `readable`; its size in `size`.
OsError OpenInPlace(const NativeName& target, bool readable, OpenFile& file, std::uint64_t& size);
// Fills all of `into` from the file's start.
OsError ReadStart(OpenFile& file, std::string& into);
OsError CutAt(OpenFile& file, std::uint64_t size);

ramus::FileWriteFailure FailureOf(OsError error);
// Errors of creating, writing or renaming the temporary after which writing
// the file itself may still work: the folder refuses new entries, or has no
// room for a second copy while the old one's space can be reused.
bool InPlaceMayWork(OsError error);

// The names of the entries in `folder` (the current folder when empty) that
// begin with `start`; none when it cannot be listed.
std::vector<NativeName> EntriesStartingWith(const NativeName& folder, const NativeName& start);

unsigned long long ThisProcess();
// False only when no process `pid` runs (one of another user counts as
// running).
bool ProcessRuns(unsigned long long pid);

}  // namespace file_detail
