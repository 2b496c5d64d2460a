// TJGdata: the output file, the command buffer written back over the host's
// temp file.
#include "jww/HostRecords.h"
#include "jww/JwwGaibu.h"

#include "jww/AnswerEncoding.h"
#include "util/TextFile.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

// The object keeps of the request's encoding only whether it was UTF-8
// (MojiCode), so every other request must be answered as one in the ANSI
// code page is.
constexpr bool OnlyUtf8IsAnsweredApart()
{
    for (const ramus::TextEncoding request : ramus::kTextEncodings)
        if (request != ramus::TextEncoding::Utf8Bom &&
            JwwAnswer::EncodingFor(request) != JwwAnswer::EncodingFor(ramus::TextEncoding::Ansi))
            return false;
    return true;
}
static_assert(OnlyUtf8IsAnsweredApart(),
              "SaveTempFile knows the request's encoding only as MojiCode: to answer another request apart, the "
              "object must keep the encoding that its readers detect");

}  // namespace

bool TJGdata::SaveTempFile(const std::u16string& fn)
{
    // The answer is in the encoding that answers the request as it was read
    // (JwwAnswer::EncodingFor): UTF-8 when MojiCode, else the ANSI code page.
    const ramus::TextEncoding answer =
        JwwAnswer::EncodingFor(MojiCode ? ramus::TextEncoding::Utf8Bom : ramus::TextEncoding::Ansi);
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
