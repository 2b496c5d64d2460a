// TJGdata: the output file, the command buffer written back over the host's
// temp file.
#include "jww/JwwGaibu.h"

#include "util/TextFile.h"

#include <algorithm>
#include <span>
#include <string>

bool TJGdata::SaveTempFile(const std::u16string& fn)
{
    // The whole file is built in memory and replaced in one step, so the
    // host finds either the complete command list or no command list at all
    // (no file, or an empty one where the folder forbids removing it).
    if (t_MemN == 0) {
        const std::u16string quit = u"hq";  // an empty buffer still tells the host to quit
        return ReplaceFileWithLines(fn, std::span(&quit, 1), MojiCode);
    }
    const std::size_t count = t_MemN < 0 ? 0 : std::min(static_cast<std::size_t>(t_MemN), t_Mem.size());
    return ReplaceFileWithLines(fn, std::span(t_Mem.data(), count), MojiCode);
}
