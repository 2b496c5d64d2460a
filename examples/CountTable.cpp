// CountTable: writes a table of how many entities of each kind the host
// passed, as texts in the host's current text kind, one row per kind that
// occurs and a last row with the total, starting at the first indicated
// point and going down. Without a first indicated point the table starts at
// (0, 0).
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "util/ExePath.h"
#include "util/MyFunc.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::u16string Row(std::string_view name, std::int32_t count)
{
    return std::u16string(name.begin(), name.end()) + u" " + IToS(count);
}

}  // namespace

int main()
{
    const std::u16string temp = jww::TempFilePath();
    TJGdata jg;
    // A request that is there but cannot be read is not answered: the
    // answer would replace it. No file at all reads as an empty request.
    if (!jg.OpenTempFile(temp) && JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::Missing) {
        std::fputs("CountTable: JWC_TEMP.TXT could not be read; nothing answered\n", stderr);
        return 1;
    }
    jg.S_Init();

    // The host's current layer group, layer and text kind. A text's size
    // is given on paper: in drawing units it is the height times the scale
    // of its layer group.
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
    const bool kindOfTable = jg.CurMjs >= 1 && jg.CurMjs <= 10;
    const double paperHeight = kindOfTable ? jg.Mojisyu[static_cast<std::size_t>(jg.CurMjs)].MjsH : jg.CurMjsH;
    const std::size_t group = static_cast<std::size_t>(jg.CurLGrp) & 15u;
    const double rowHeight = 1.5 * paperHeight * jg.LGrpScale[group];

    const TJwwIndPoint& at = jg.IPoints[1];
    double x = at.flg ? at.x : 0.0, y = at.flg ? at.y : 0.0;
    jww::ForEachEntityList(jg, [&](auto kind, std::int32_t count, const auto&) {
        if (count <= 0) return;
        jg.S_Text(0, x, y, 1.0, 0.0, Row(JwwKind::Name(kind), count));
        y -= rowHeight;
    });
    jg.S_Text(0, x, y, 1.0, 0.0, Row("total", jg.EntN));
    jg.SaveTempFile(temp);
    return 0;
}
