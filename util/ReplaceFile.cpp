// Replacing a whole file, the one policy for every platform: the new content
// goes into a sibling temporary that is flushed to disk and renamed over the
// file, so that readers (and a power cut) see the old or the new content,
// never a part; where the folder refuses the temporary, the file is written
// in place; on failure the file is removed or kept as the caller says. The
// platform's primitives are in TextFilePosix.cpp and TextFileWin32.cpp.
#include "util/TextFile.h"

#include "internal/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <string_view>

using namespace file_detail;

namespace {

thread_local ramus::FileWriteFailure lastWriteFailure = ramus::FileWriteFailure::None;

// A temporary's name is tried this often before a save gives up: a leftover
// of an earlier run of the same process number may hold one.
constexpr int kNameAttempts = 100;

// --- the temporaries' names -----------------------------------------------------

// ".~<process, hex>-<counter, hex>.tmp": short whatever the length of the
// file's own name, so that a name near the limit still has a sibling; hidden
// in a listing; the process tells a stale one from one being written.
constexpr std::string_view kTemporaryStart = ".~";
constexpr std::string_view kTemporaryEnd = ".tmp";

NativeName Native(std::string_view ascii)
{
    return NativeName(ascii.begin(), ascii.end());
}

std::string Hex(unsigned long long v)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdef"[v % 16]);
        v /= 16;
    } while (v != 0);
    return digits;
}

NativeName TemporaryLeaf(unsigned long long process, unsigned long long counter)
{
    return Native(std::string(kTemporaryStart) + Hex(process) + "-" + Hex(counter) + std::string(kTemporaryEnd));
}

// The lower-case hexadecimal number that `text` is, all of it.
std::optional<unsigned long long> HexNumber(std::basic_string_view<NativeName::value_type> text)
{
    if (text.empty() || text.size() > 16) return std::nullopt;
    unsigned long long v = 0;
    for (const auto c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(digit);
    }
    return v;
}

// The process that made the temporary named `leaf`; nothing when `leaf` is
// not a temporary's name.
std::optional<unsigned long long> TemporaryOwner(const NativeName& leaf)
{
    const std::basic_string_view<NativeName::value_type> name(leaf);
    const NativeName start = Native(kTemporaryStart);
    const NativeName end = Native(kTemporaryEnd);
    if (name.size() <= start.size() + end.size() || name.substr(0, start.size()) != start ||
        name.substr(name.size() - end.size()) != end)
        return std::nullopt;
    const auto middle = name.substr(start.size(), name.size() - start.size() - end.size());
    const std::size_t dash = middle.find('-');
    if (dash == middle.npos || !HexNumber(middle.substr(dash + 1))) return std::nullopt;
    return HexNumber(middle.substr(0, dash));
}

// Removes the temporaries in `folder` whose process no longer runs: a save
// killed midway leaves its temporary behind, and nobody else takes it away.
void RemoveStaleTemporaries(const NativeName& folder)
{
    try {
        for (const NativeName& leaf : EntriesStartingWith(folder, Native(kTemporaryStart))) {
            const auto owner = TemporaryOwner(leaf);
            if (owner && *owner != ThisProcess() && !ProcessRuns(*owner)) Remove(folder + leaf);
        }
    } catch (const std::bad_alloc&) {
        // Only a clean-up: the save goes on without it.
    }
}

// Calls attempt(name) with fresh temporary names in `folder` until a name is
// free or an error other than a taken name ends it; the last name in `name`.
template <class Attempt>
OsError UnderAFreshName(const NativeName& folder, NativeName& name, Attempt&& attempt)
{
    static std::atomic<unsigned long long> counter{0};
    OsError error = kNoError;
    for (int k = 0; k < kNameAttempts; ++k) {
        name = folder + TemporaryLeaf(ThisProcess(), counter.fetch_add(1));
        error = attempt(name);
        if (!NameTaken(error)) return error;
    }
    return error;
}

// --- the temporary ----------------------------------------------------------------

// Writes `bytes` into a new temporary in `folder`, on the disk and closed;
// its name in `name` (empty when none was left behind). Where the system has
// them, the temporary has no name until it is complete, so that a process
// killed while writing leaves nothing.
OsError WriteTemporary(const NativeName& folder, const FileState& replaced, std::string_view bytes, NativeName& name)
{
    name.clear();
    OpenFile file;
    bool unnamed = OpenUnnamed(folder, replaced, file) == kNoError;
    for (;;) {
        OsError error = kNoError;
        if (!unnamed) {
            error = UnderAFreshName(folder, name,
                                    [&](const NativeName& candidate) { return CreateNew(candidate, replaced, file); });
            if (error != kNoError) {
                name.clear();  // nothing was made
                return error;
            }
        }
        KeepAttributes(file, replaced);
        std::size_t written = 0;
        error = WriteAt(file, bytes, 0, written);
        if (error == kNoError) error = Flush(file);
        if (error == kNoError && unnamed) {
            NativeName given;
            error = UnderAFreshName(folder, given,
                                    [&](const NativeName& candidate) { return NameTemporary(file, candidate); });
            if (error == kNoError) {
                name = given;
            } else if (!NameTaken(error)) {
                // This file system cannot name it after all: a named one.
                file.Close();
                unnamed = false;
                continue;
            }
        }
        if (error == kNoError) error = file.Close();
        return error;
    }
}

// --- in place ---------------------------------------------------------------------

// The file rewritten in place: the new bytes over the old ones, then cut to
// their length. When that fails midway the old content is put back with
// KeepFile; with RemoveFile the file is emptied (and then removed by the
// caller where the folder allows), so that no part of the new content is
// mistaken for all of it. Not atomic: a reader meanwhile, or a power cut,
// may find a mixture.
bool WriteInPlace(const NativeName& target, std::string_view bytes, ramus::OnWriteFailure onFailure,
                  ramus::FileWriteFailure& why)
{
    const bool keep = onFailure == ramus::OnWriteFailure::KeepFile;
    OpenFile file;
    std::uint64_t size = 0;
    OsError error = OpenInPlace(target, keep, file, size);
    // A file that may be written but not read (by its permissions, or by
    // another program that shares only the writing) is still written; its
    // old content then cannot be put back.
    const ramus::FileWriteFailure refused = error != kNoError ? FailureOf(error) : ramus::FileWriteFailure::None;
    if (keep && (refused == ramus::FileWriteFailure::Permission || refused == ramus::FileWriteFailure::InUse)) {
        file.Close();
        error = OpenInPlace(target, false, file, size);
    }
    if (error != kNoError) {
        why = FailureOf(error);
        return false;
    }
    // The part of the old content that the new one overwrites.
    std::string old;
    bool canRestore = false;
    if (keep && file.IsOpen()) {
        old.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size())));
        canRestore = ReadStart(file, old) == kNoError;
    }
    std::size_t overwritten = 0;
    error = WriteAt(file, bytes, 0, overwritten);
    if (error == kNoError) error = CutAt(file, bytes.size());
    if (error == kNoError) error = file.Close();
    if (error == kNoError) return true;
    why = FailureOf(error);
    if (file.IsOpen()) {
        std::size_t restored = 0;
        if (canRestore) {
            // Only what was overwritten goes back; the rest never changed.
            if (WriteAt(file, std::string_view(old).substr(0, overwritten), 0, restored) == kNoError) CutAt(file, size);
        } else if (!keep) {
            CutAt(file, 0);
        }
    }
    return false;
}

}  // namespace

ramus::FileWriteFailure ramus::LastFileWriteFailure()
{
    return lastWriteFailure;
}

bool ramus::ReplaceFileBytes(const std::u16string& path, std::string_view bytes, ramus::OnWriteFailure onFailure)
{
    lastWriteFailure = ramus::FileWriteFailure::Other;
    // A name that names no file (it holds U+0000) is written nowhere.
    NativeName given;
    if (!NativeNameOf(path, given)) return false;
    const NativeName target = FileWrittenThrough(given);
    const FileState replaced = StateOf(target);
    // A folder, a device or a pipe of that name is never replaced nor removed.
    if (replaced.exists && !replaced.regular) {
        lastWriteFailure = ramus::FileWriteFailure::NotAFile;
        return false;
    }
    auto fail = [&](ramus::FileWriteFailure why) {
        lastWriteFailure = why;
        // The name given, not a link's target: what the reader would open.
        if (onFailure == ramus::OnWriteFailure::RemoveFile) RemoveUnlessFolder(given);
        return false;
    };
    auto failOrInPlace = [&](OsError error) {
        if (!replaced.exists || !InPlaceMayWork(error)) return fail(FailureOf(error));
        ramus::FileWriteFailure why = ramus::FileWriteFailure::Other;
        if (!WriteInPlace(target, bytes, onFailure, why)) return fail(why);
        lastWriteFailure = ramus::FileWriteFailure::None;
        return true;
    };
    // A file that may not be written is not replaced behind its back.
    if (replaced.exists) {
        if (const OsError error = MayWrite(target); error != kNoError) return fail(FailureOf(error));
    }

    const std::size_t slash = target.find_last_of(kFolderSeparators);
    const NativeName folder = slash == NativeName::npos ? NativeName() : target.substr(0, slash + 1);
    RemoveStaleTemporaries(folder);
    NativeName temporary;
    OsError error = WriteTemporary(folder, replaced, bytes, temporary);
    if (error == kNoError) error = RenameOver(temporary, target);
    if (error == kNoError) {
        lastWriteFailure = ramus::FileWriteFailure::None;
        return true;
    }
    if (!temporary.empty()) Remove(temporary);
    return failOrInPlace(error);
}
