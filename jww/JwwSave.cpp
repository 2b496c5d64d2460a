// TJGdata: the output file, the command buffer written back over the host's
// temp file.
#include "jww/JwwGaibu.h"

#include "jww/TextFile.h"

#include <string>
#include <string_view>

bool TJGdata::SaveTempFile(const std::u16string& fn)
{
    // The whole file is built in memory and replaced in one step, so the
    // host finds either the complete command list or no file at all.
    std::string bytes;
    auto appendLine = [&](std::u16string_view line) {
        if (MojiCode) {
            AppendUtf8(bytes, line);
        } else {
            AppendAnsi(bytes, line);
        }
        bytes += "\r\n";
    };

    if (MojiCode) bytes = "\xEF\xBB\xBF";
    if (t_MemN == 0) {
        appendLine(u"hq");  // an empty buffer still tells the host to quit
    } else {
        std::size_t estimate = bytes.size();
        for (std::int32_t k = 0; k < t_MemN; ++k) estimate += t_Mem[static_cast<std::size_t>(k)].size() + 2;
        bytes.reserve(estimate);
        for (std::int32_t k = 0; k < t_MemN; ++k) appendLine(t_Mem[static_cast<std::size_t>(k)]);
    }
    return ReplaceFile(fn, bytes);
}
