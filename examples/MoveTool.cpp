// MoveTool: moves every entity that the host passed by the vector from the
// first indicated point to the second, editing the store in place, and
// answers with the whole store written back (S_EntAllp: each entity with its
// own attributes, the lines of a curve as one chain).
//
// Without both indicated points it answers with nothing (the single line
// "hq"). Blocks are moved too, but the store never writes blocks back.
#include "jww/EntityKinds.h"
#include "jww/Items.h"
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "util/ExePath.h"

#include <cstdio>

namespace {

struct Shift {
    double dx, dy;

    void Point(double& x, double& y) const
    {
        x += dx;
        y += dy;
    }
    // Every position of a record. A text's vector (x2, y2) is no position
    // but the direction of its base line: it stays as the host wrote it.
    void operator()(TJwwEntLine& e) const
    {
        Point(e.x1, e.y1);
        Point(e.x2, e.y2);
    }
    void operator()(TJwwEntCircle& e) const { Point(e.cx, e.cy); }
    void operator()(TJwwEntArc& e) const { Point(e.cx, e.cy); }
    void operator()(TJwwEntText& e) const { Point(e.x1, e.y1); }
    void operator()(TJwwEntPnt& e) const { Point(e.px, e.py); }
    void operator()(TJwwEntMark& e) const { Point(e.px, e.py); }
    void operator()(TJwwEntDim& e) const
    {
        (*this)(e.lin);
        (*this)(e.txt);
    }
    void operator()(TJwwEntBlk& e) const { Point(e.px, e.py); }
    void operator()(TJwwEntSld2& e) const
    {
        Point(e.x1, e.y1);
        Point(e.x2, e.y2);
    }
    void operator()(TJwwEntSld3& e) const
    {
        Point(e.x1, e.y1);
        Point(e.x2, e.y2);
        Point(e.x3, e.y3);
    }
    void operator()(TJwwEntSld4& e) const
    {
        Point(e.x1, e.y1);
        Point(e.x2, e.y2);
        Point(e.x3, e.y3);
        Point(e.x4, e.y4);
    }
    void operator()(TJwwEntSldC& e) const { Point(e.cx, e.cy); }
    void operator()(TJwwEntSldD& e) const { Point(e.cx, e.cy); }
    // A record that a later library adds stays where it is, so that the tool
    // still builds.
    template <class Record>
    void operator()(Record&) const
    {
    }
};

}  // namespace

int main()
{
    const std::u16string temp = jww::TempFilePath();
    TJGdata jg;
    // A request that is there but cannot be read is not answered: the
    // answer would replace it. No file at all reads as an empty request.
    if (!jg.OpenTempFile(temp) && JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::Missing) {
        std::fputs("MoveTool: JWC_TEMP.TXT could not be read; nothing answered\n", stderr);
        return 1;
    }
    jg.S_Init();

    const TJwwIndPoint& from = jg.IPoints[1];
    const TJwwIndPoint& to = jg.IPoints[2];
    if (from.flg && to.flg) {
        const Shift shift{to.x - from.x, to.y - from.y};
        // Every list of every kind, only its counted entities.
        jww::ForEachEntityList(jg, [&shift](auto, std::int32_t count, auto& list) {
            for (auto& entity : jww::Items(list, count)) shift(entity);
        });
        jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    jg.SaveTempFile(temp);  // "hq" when nothing was written
    return 0;
}
