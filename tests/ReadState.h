// Test helper: everything that reading a host file leaves in an exchange
// object, as text lines (numbers to the last bit, texts as UTF-8, the lists'
// counts and storage sizes), so that two ways of reading the same file can
// be compared line by line and a difference shows where it is.
#pragma once

#include "CommandLines.h"
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace read_state {

// Collects the dump as one string per line. Begin closes the line in progress and opens the next
// under a name, the Put overloads append values to the open line, and Done closes the last line
// and hands the whole list over. The overload is picked by the argument's static type, so a field
// that changes its type can change how its value is written. A struct without an overload of its
// own needs one here before it can be dumped.
class Writer {
public:
    void Begin(const std::string& name)
    {
        // The first call has no line in progress and pushes an empty string, so a finished dump
        // starts with one empty line. Both sides of a comparison have it, so it does no harm.
        lines_.push_back(line_);
        line_ = name;
    }
    void Put(bool v) { line_ += v ? " T" : " F"; }
    void Put(std::int32_t v) { (line_ += ' ') += std::to_string(v); }
    // The # sets a storage size apart from an ordinary number: a size of 3 gives " #3", the
    // integer 3 gives " 3".
    void Put(std::size_t v) { (line_ += " #") += std::to_string(v); }
    void Put(double v)
    {
        // The bit pattern is written, not a decimal: 1.0 becomes 3ff0000000000000. So 0.0 and -0.0
        // count as different, while two NaNs with the same bits count as equal. A blank, 16 digits
        // and the terminator take 18 of the 32 bytes.
        char buf[32];
        std::snprintf(buf, sizeof buf, " %016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
        line_ += buf;
    }
    // The quotes keep an empty text and leading or trailing blanks visible in the line.
    void Put(const std::u16string& s) { ((line_ += " \"") += ToUtf8(s)) += '"'; }
    void Put(const TJwwEntAttr& a)
    {
        // Overloads for structs with an att write it before their other fields, so these seven
        // numbers follow the name in such a line; Col is the fourth.
        for (const std::int32_t v : {a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr}) Put(v);
    }
    void Put(const TJwwEntNo& e) { Put(e.yn), Put(e.no); }
    void Put(const TJwwEntLine& e) { Put(e.att), Put(e.CrvNo), Put(e.x1), Put(e.y1), Put(e.x2), Put(e.y2); }
    void Put(const TJwwEntCircle& e) { Put(e.att), Put(e.cx), Put(e.cy), Put(e.cr); }
    void Put(const TJwwEntArc& e)
    {
        Put(e.att), Put(e.cx), Put(e.cy), Put(e.cr), Put(e.sa), Put(e.ea), Put(e.he), Put(e.ka);
    }
    void Put(const TJwwEntText& e)
    {
        Put(e.att), Put(e.no), Put(e.cc), Put(e.cn), Put(e.mw), Put(e.mh), Put(e.md);
        Put(e.x1), Put(e.y1), Put(e.x2), Put(e.y2), Put(e.fo), Put(e.st);
    }
    void Put(const TJwwEntPnt& e) { Put(e.att), Put(e.px), Put(e.py); }
    void Put(const TJwwEntMark& e) { Put(e.att), Put(e.px), Put(e.py), Put(e.bai), Put(e.ang), Put(e.cod); }
    void Put(const TJwwEntDim& e) { Put(e.att), Put(e.lin), Put(e.txt); }
    void Put(const TJwwEntBlk& e) { Put(e.att), Put(e.px), Put(e.py), Put(e.nam); }
    void Put(const TJwwEntSld2& e) { Put(e.att), Put(e.Color), Put(e.x1), Put(e.y1), Put(e.x2), Put(e.y2); }
    void Put(const TJwwEntSld3& e)
    {
        Put(e.att), Put(e.Color), Put(e.x1), Put(e.y1), Put(e.x2), Put(e.y2), Put(e.x3), Put(e.y3);
    }
    void Put(const TJwwEntSld4& e)
    {
        Put(e.att), Put(e.Color), Put(e.x1), Put(e.y1), Put(e.x2), Put(e.y2), Put(e.x3), Put(e.y3), Put(e.x4),
            Put(e.y4);
    }
    void Put(const TJwwEntSldC& e)
    {
        Put(e.att), Put(e.Color), Put(e.cx), Put(e.cy), Put(e.cr), Put(e.he), Put(e.ka), Put(e.sa), Put(e.da);
        Put(e.fl);
    }
    void Put(const TJwwEntSldD& e)
    {
        Put(e.att), Put(e.Color), Put(e.cx), Put(e.cy), Put(e.cr), Put(e.he), Put(e.ka), Put(e.sa), Put(e.da);
        Put(e.ri);
    }
    void Put(const TJwwMojisyu& m) { Put(m.MjsW), Put(m.MjsH), Put(m.MjsD), Put(m.MjsC); }
    void Put(const TJwwIndPoint& p) { Put(p.flg), Put(p.x), Put(p.y), Put(p.sta); }
    // Writes the list's storage size, then a line for each of the first `count` items. With a
    // count of 2 and a size of 5 the lines are "name #5", "name[0] ..." and "name[1] ..."; the
    // three items past the count show only through the size.
    template <class T>
    void PutAll(const std::string& name, const T& items, std::size_t count)
    {
        Begin(name);
        Put(items.size());
        // The second condition keeps the index inside the list when the count exceeds its size, as
        // a negative count does once it is cast to std::size_t.
        for (std::size_t i = 0; i < count && i < items.size(); ++i) {
            std::string item = name;
            ((item += '[') += std::to_string(i)) += ']';
            Begin(item);
            Put(items[i]);
        }
    }
    std::vector<std::string> Done()
    {
        // Begin stores a line only when the next one opens, so the last line has to be stored
        // here. The list is then moved out, which makes this the writer's final call.
        lines_.push_back(line_);
        return std::move(lines_);
    }

private:
    std::vector<std::string> lines_;
    std::string line_;
};

// Dumps the object in a fixed order of named sections without changing it. Two objects in the same
// state give equal vectors, and the name at the start of a differing line tells which field group
// or list item to look at.
inline std::vector<std::string> Lines(const TJGdata& j)
{
    Writer w;
    w.Begin("settings");
    w.Put(j.MojiCode), w.Put(j.Jikukaku), w.Put(j.ZumenFile), w.Put(j.ZumenXsize), w.Put(j.ZumenYsize);
    w.Put(j.Zusun), w.Put(j.AreaX1), w.Put(j.AreaY1), w.Put(j.AreaX2), w.Put(j.AreaY2);
    w.PutAll("LGrpScale", j.LGrpScale, j.LGrpScale.size());
    w.PutAll("Mojisyu", j.Mojisyu, j.Mojisyu.size());
    w.PutAll("RGB", j.RGB, j.RGB.size());
    w.Begin("current");
    for (const std::int32_t v : {j.CurLGrp, j.CurLay, j.CurCol, j.CurLtp, j.CurWid, j.CurMjs, j.CurMjsC}) w.Put(v);
    w.Put(j.CurMjsW), w.Put(j.CurMjsH), w.Put(j.CurMjsD), w.Put(j.CurFont), w.Put(j.WidF);
    // The whole list is written whatever IPointN says, so a difference in an entry past that count
    // shows too.
    w.PutAll("IPoints", j.IPoints, j.IPoints.size());
    w.Begin("IPointN");
    w.Put(j.IPointN);
    w.PutAll("LGrpStat", j.LGrpStat, j.LGrpStat.size());
    w.PutAll("LGrpName", j.LGrpName, j.LGrpName.size());
    w.PutAll("LayStat", j.LayStat, j.LayStat.size());
    w.PutAll("LayName", j.LayName, j.LayName.size());
    w.Begin("EntN");
    w.Put(j.EntN);
    // Only the first EntN entries are written; the storage size on the list's heading line covers
    // the rest.
    w.PutAll("EntNo", j.EntNo, static_cast<std::size_t>(j.EntN));
    // The kind arrives as a type whose constant gives the list's name, and the generic lambda is
    // instantiated for each list type, so PutAll finds the matching Put overload at compile time.
    jww::ForEachEntityList(j, [&w](auto kind, std::int32_t count, const auto& list) {
        const std::string name(JwwKind::Name(decltype(kind)::value));
        // A copy, because the += below would otherwise add " count" to the name that PutAll still
        // needs.
        std::string counted = name;
        w.Begin(counted += " count");
        w.Put(count);
        w.PutAll(name, list, static_cast<std::size_t>(count));
    });
    w.Begin("EntSunLine");
    w.Put(j.EntSunLine);
    const auto s = TJGdataInternals::Working(j);
    w.Begin("working flags");
    // The loop variable is a bool so that the flags are written as T or F rather than as numbers.
    for (const bool b : {s.FlgLGrp, s.FlgLay, s.FlgCol, s.FlgLtp, s.FlgWid, s.FlgMjs, s.FlgMbs, s.FlgFont, s.FlgPCol,
                         s.FlgSCol, s.CrvFl, s.DimFl}) {
        w.Put(b);
    }
    w.Begin("working values");
    for (const std::int32_t v :
         {s.IPNo, s.LGrp, s.Lay, s.Col, s.Ltp, s.Wid, s.Mjs, s.MjsC, s.Mbs, s.Attr, s.CrvNo, s.PtCol, s.SlCol}) {
        w.Put(v);
    }
    w.Put(s.MjsW), w.Put(s.MjsH), w.Put(s.MjsD), w.Put(s.Font);
    w.Begin("buffers");
    w.Put(j.t_MemN), w.Put(j.t_PLineN), w.Put(j.aCol), w.Put(j.aSCol);
    return w.Done();
}

}  // namespace read_state
