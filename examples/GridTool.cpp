// GridTool: draws a grid of 4 x 3 cells in the rectangle whose opposite
// corners are the two indicated points, with the command writers and the
// host's current layer group, layer, colour, line type and width. When the
// two points share an x or a y there is no rectangle, and the answer is
// empty (the single line "hq").
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "util/ExePath.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;

}  // namespace

int main()
{
    const std::u16string temp = jww::TempFilePath();
    TJGdata jg;
    // A request that is there but cannot be read is not answered: the
    // answer would replace it. No file at all reads as an empty request.
    if (!jg.OpenTempFile(temp) && JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::Missing) {
        std::fputs("GridTool: JWC_TEMP.TXT could not be read; nothing answered\n", stderr);
        return 1;
    }
    jg.S_Init();

    const TJwwIndPoint& a = jg.IPoints[1];
    const TJwwIndPoint& b = jg.IPoints[2];
    if (a.flg && b.flg && std::abs(b.x - a.x) > 1e-10 && std::abs(b.y - a.y) > 1e-10) {
        // The attribute commands write only what differs from what they
        // wrote last; after S_Init the first of each is always written.
        // mode 0: the numbers are the host's own, as read.
        jg.S_LGrp(jg.CurLGrp);
        jg.S_Lay(jg.CurLay);
        jg.S_Col(jg.CurCol, 0);
        jg.S_Ltp(jg.CurLtp, 0);
        jg.S_Wid(jg.CurWid);  // writes nothing when the host file had no width
        for (int c = 0; c <= kColumns; ++c) {
            const double x = a.x + (b.x - a.x) * c / kColumns;
            jg.S_Line(x, a.y, x, b.y);
        }
        for (int r = 0; r <= kRows; ++r) {
            const double y = a.y + (b.y - a.y) * r / kRows;
            jg.S_Line(a.x, y, b.x, y);
        }
    }
    jg.SaveTempFile(temp);  // "hq" when nothing was written
    return 0;
}
