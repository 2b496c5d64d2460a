/*
 * Each function runs its sample on a local TJGdata, so no buffered lines or counts carry over from
 * another sample.
 */
#include "docs/gen/WrittenLines.h"

#include "jww/EntityKinds.h"
#include "util/TextFile.h"

namespace refgen {

namespace {

// Takes t_MemN, not the size of t_Mem, as the number of lines; zero gives an empty list.
std::vector<std::string> BufferLines(const TJGdata& jg)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < jg.t_MemN; ++i)
        lines.push_back(ramus::EncodeUtf8(jg.t_Mem[static_cast<std::size_t>(i)]));
    return lines;
}

}  // namespace

std::vector<std::string> LinesWrittenBy(const Call& call)
{
    TJGdata jg;
    jg.S_Init();
    call.run(jg);
    return BufferLines(jg);
}

Stored StoredBy(const Adder& adder, const Tables& t)
{
    TJGdata jg;
    jg.S_Init();
    adder.sample.run(jg);
    Stored s;
    for (const Kind& k : t.kinds) {
        const std::int32_t n = jww::EntityCount(jg, k.number);
        if (n != 0) s.counts.push_back(k.count + " = " + std::to_string(n));
    }
    // Without this call the buffer would hold only what the sample itself wrote, not its stored
    // entities.
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    s.lines = BufferLines(jg);
    return s;
}

}  // namespace refgen
