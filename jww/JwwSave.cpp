// TJGdata: the output file, the command buffer written back over the host's
// temp file.
#include "jww/HostRecords.h"
#include "jww/JwwGaibu.h"

#include "util/TextFile.h"

#include <algorithm>
#include <span>
#include <string>

bool TJGdata::SaveTempFile(const std::u16string& fn)
{
    // The host reads its answer in the encoding it wrote in when that was
    // UTF-8 (MojiCode); a request in the ANSI code page or in UTF-16 is
    // answered in the ANSI code page.
    const ramus::TextEncoding answer = MojiCode ? ramus::TextEncoding::Utf8Bom : ramus::TextEncoding::Ansi;
    // The whole file is built in memory and handed over at once; a failed
    // write removes the host's file where the folder allows (see
    // ramus::ReplaceFileBytes), so that a part of a command list is not taken for
    // all of it.
    if (t_MemN == 0) {
        const std::u16string quit(JwwKeyword::Quit);  // an empty buffer still tells the host to quit
        return ramus::ReplaceFileWithLines(fn, std::span(&quit, 1), answer);
    }
    const std::size_t count = t_MemN < 0 ? 0 : std::min(static_cast<std::size_t>(t_MemN), t_Mem.size());
    return ramus::ReplaceFileWithLines(fn, std::span(t_Mem.data(), count), answer);
}
