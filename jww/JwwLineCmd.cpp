// TJGdata: straight segments and polylines.
//
// A segment line has no keyword: x1 y1 x2 y2, one blank apart. A chain of
// segments is bracketed by the lines "pl" and "#".
#include "jww/JwwGaibu.h"

#include "jww/HostRecords.h"

#include "internal/ValueRules.h"
#include "util/MyFunc.h"

#include <utility>

void TJGdata::S_Line(double x1, double y1, double x2, double y2)
{
    // A segment shorter than the tolerance in both directions is no segment.
    if (PointsCoincide(x1, y1, x2, y2)) return;
    if (!AllFinite(x1, y1, x2, y2)) return;
    // The numbers are written into a scratch line that never reallocates:
    // room for the longest line ("-d.ddddddddddddddE-308" four times and the
    // three blanks) and the 32 free units ramus::AppendFToS needs to write in place.
    // The buffer then receives a copy of exactly the line's length, a third
    // less memory per line than reserving the worst case in every line.
    constexpr std::size_t kLongestNumber = 22;
    thread_local std::u16string scratch = [] {
        std::u16string s;
        s.reserve(4 * kLongestNumber + 3 + 32);
        return s;
    }();
    scratch.clear();
    ramus::AppendFToS(scratch, x1);
    scratch.push_back(u' ');
    ramus::AppendFToS(scratch, y1);
    scratch.push_back(u' ');
    ramus::AppendFToS(scratch, x2);
    scratch.push_back(u' ');
    ramus::AppendFToS(scratch, y2);
    SendMem(std::u16string(scratch));
}

void TJGdata::S_PLineStart()
{
    SendMem(std::u16string(JwwKeyword::CurveStart));
}

void TJGdata::S_PLineEnd()
{
    SendMem(std::u16string(JwwKeyword::End));
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2)
{
    // The polyline buffer's length always equals its count.
    ++t_PLineN;
    t_PLine.resize(static_cast<std::size_t>(t_PLineN));
    t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine()
{
    if (t_PLineN <= 0) return;
    if (t_PLineN == 1) {
        // A single segment is no chain: no brackets.
        const TJwwPLine& p = t_PLine[0];
        S_Line(p.x1, p.y1, p.x2, p.y2);
        return;
    }
    S_PLineStart();
    for (std::int32_t k = 0; k < t_PLineN; ++k) {
        const TJwwPLine& p = t_PLine[static_cast<std::size_t>(k)];
        S_Line(p.x1, p.y1, p.x2, p.y2);
    }
    S_PLineEnd();
}

void TJGdata::S_PLineReset()
{
    t_PLineN = 0;
    std::vector<TJwwPLine>().swap(t_PLine);
}
