// MirrorTool: a small external tool built on the exchange library.
//
// The host writes JWC_TEMP.TXT into the tool's folder and starts the tool.
// The tool mirrors every line and circle that the host passed about the line
// through the first two indicated points, adds the mirror images to the
// store with the attributes of their originals, and answers with every
// stored entity: the ones passed and their mirror images. Without two
// distinct indicated points it answers with nothing (the single line "hq").
#include "jww/Items.h"
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "util/ExePath.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Reflection about the line through a point in the direction of a unit
// vector.
struct Mirror {
    double ox, oy;  // a point of the axis
    double ux, uy;  // the axis direction, length 1

    void Apply(double& x, double& y) const
    {
        const double vx = x - ox, vy = y - oy;
        const double along = vx * ux + vy * uy;
        x = ox + 2 * along * ux - vx;
        y = oy + 2 * along * uy - vy;
    }
};

}  // namespace

int main()
{
    // The host's file beside the executable, whatever the folder's name is
    // made of.
    const std::u16string temp = jww::TempFilePath();

    TJGdata jg;
    // A request that is there but cannot be read is not answered: the
    // answer would replace it. No file at all reads as an empty request.
    if (!jg.OpenTempFile(temp) && JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::Missing) {
        std::fputs("MirrorTool: JWC_TEMP.TXT could not be read; nothing answered\n", stderr);
        return 1;
    }
    jg.S_Init();

    const TJwwIndPoint& p1 = jg.IPoints[1];
    const TJwwIndPoint& p2 = jg.IPoints[2];
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double length = std::hypot(dx, dy);
    if (!p1.flg || !p2.flg || length <= 1e-10) {
        jg.SaveTempFile(temp);  // nothing to answer: "hq"
        return 0;
    }
    const Mirror mirror{p1.x, p1.y, dx / length, dy / length};

    // Only the entities that the host passed. Adding to a list may move it,
    // so the originals are copied out before their images go in.
    const auto passedLines = jww::Items(jg.EntLine, jg.EntLineN);
    const std::vector<TJwwEntLine> lines(passedLines.begin(), passedLines.end());
    for (TJwwEntLine e : lines) {
        mirror.Apply(e.x1, e.y1);
        mirror.Apply(e.x2, e.y2);
        jg.A_Line(e.att, e.x1, e.y1, e.x2, e.y2);
    }
    const auto passedCircles = jww::Items(jg.EntCirc, jg.EntCircN);
    const std::vector<TJwwEntCircle> circles(passedCircles.begin(), passedCircles.end());
    for (TJwwEntCircle e : circles) {
        mirror.Apply(e.cx, e.cy);
        jg.A_Circle(e.att, e.cx, e.cy, e.cr);
    }

    // Every stored entity with its own attributes, then the answer file.
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.SaveTempFile(temp);
    return 0;
}
