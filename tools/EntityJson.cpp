/*
 * Writes the entities of a drawing as text, one JSON object per line. EntityJsonLines goes through
 * the entity numbers in order and has VisitEntity hand over the entity in its own type, so
 * overload resolution picks the Fields function that adds that type's geometry. JsonLine gathers
 * the text of one object, and the order of the calls on it is the order of the keys: index, kind,
 * att, then the geometry.
 */
#include "tools/EntityJson.h"

#include "jww/EntityKinds.h"
#include "tools/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace subhost {
namespace {

// One JSON object on one line.
class JsonLine {
public:
    JsonLine& Number(std::string_view key, double v)
    {
        Key(key);
        // JSON has no notation for infinity or NaN, so such a value becomes null and its key
        // stays.
        if (!std::isfinite(v)) {
            out_ += "null";
            return *this;
        }
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double. That takes at most 24 characters, so the buffer suffices and the error code is
        // not looked at.
        char buf[32];
        out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        return *this;
    }
    JsonLine& Integer(std::string_view key, std::int64_t v)
    {
        Key(key);
        out_ += std::to_string(v);
        return *this;
    }
    JsonLine& String(std::string_view key, std::u16string_view v)
    {
        Key(key);
        out_ += JsonString(v);
        return *this;
    }
    // `json` must already be a complete JSON value, since it goes in without quoting or a check.
    JsonLine& Raw(std::string_view key, const std::string& json)
    {
        Key(key);
        out_ += json;
        return *this;
    }
    JsonLine& Numbers(std::initializer_list<std::pair<std::string_view, double>> fields)
    {
        for (const auto& [k, v] : fields) Number(k, v);
        return *this;
    }
    // Closes a copy, so the object itself stays open and can take more fields.
    std::string Text() const { return out_ + "}"; }

private:
    void Key(std::string_view key)
    {
        // out_ starts as "{", so a length of 1 means that no field is written yet and no comma is
        // due.
        out_ += out_.size() > 1 ? ", " : "";
        // Widens char by char, which is right for ASCII keys only.
        out_ += JsonString(std::u16string(key.begin(), key.end())) + ": ";
    }
    std::string out_ = "{";
};

std::string AttrJson(const TJwwEntAttr& a)
{
    // The chain runs on a temporary that lives until the end of the statement; Text returns a
    // string of its own.
    return JsonLine()
        .Integer("IPNo", a.IPNo)
        .Integer("LGrp", a.LGrp)
        .Integer("Lay", a.Lay)
        .Integer("Col", a.Col)
        .Integer("Ltp", a.Ltp)
        .Integer("Wid", a.Wid)
        .Integer("Attr", a.Attr)
        .Text();
}

// One overload per entity type, with the member names as keys. A new entity type needs its own,
// because the generic visitor below calls Fields by type.
void Fields(JsonLine& j, const TJwwEntLine& e)
{
    j.Integer("CrvNo", e.CrvNo).Numbers({{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
}
void Fields(JsonLine& j, const TJwwEntCircle& e)
{
    j.Numbers({{"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}});
}
void Fields(JsonLine& j, const TJwwEntArc& e)
{
    j.Numbers({{"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}, {"sa", e.sa}, {"ea", e.ea}, {"he", e.he}, {"ka", e.ka}});
}
void Fields(JsonLine& j, const TJwwEntText& e)
{
    j.Integer("no", e.no).Integer("cc", e.cc).Integer("cn", e.cn);
    j.Numbers({{"mw", e.mw}, {"mh", e.mh}, {"md", e.md}, {"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
    j.String("fo", e.fo).String("st", e.st);
}
void Fields(JsonLine& j, const TJwwEntPnt& e)
{
    j.Numbers({{"px", e.px}, {"py", e.py}});
}
void Fields(JsonLine& j, const TJwwEntMark& e)
{
    j.Numbers({{"px", e.px}, {"py", e.py}, {"bai", e.bai}, {"ang", e.ang}}).Integer("cod", e.cod);
}
void Fields(JsonLine& j, const TJwwEntDim& e)
{
    // This entity contains a line and a text with attributes of their own, so each becomes a
    // nested object with its own "att". The overloads for both must be declared above this
    // function to be found.
    JsonLine lin, txt;
    lin.Raw("att", AttrJson(e.lin.att));
    Fields(lin, e.lin);
    txt.Raw("att", AttrJson(e.txt.att));
    Fields(txt, e.txt);
    j.Raw("lin", lin.Text()).Raw("txt", txt.Text());
}
void Fields(JsonLine& j, const TJwwEntBlk& e)
{
    j.Numbers({{"px", e.px}, {"py", e.py}}).String("nam", e.nam);
}
void Fields(JsonLine& j, const TJwwEntSld2& e)
{
    j.Integer("Color", e.Color).Numbers({{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
}
void Fields(JsonLine& j, const TJwwEntSld3& e)
{
    j.Integer("Color", e.Color)
        .Numbers({{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}, {"x3", e.x3}, {"y3", e.y3}});
}
void Fields(JsonLine& j, const TJwwEntSld4& e)
{
    j.Integer("Color", e.Color)
        .Numbers({{"x1", e.x1},
                  {"y1", e.y1},
                  {"x2", e.x2},
                  {"y2", e.y2},
                  {"x3", e.x3},
                  {"y3", e.y3},
                  {"x4", e.x4},
                  {"y4", e.y4}});
}
void Fields(JsonLine& j, const TJwwEntSldC& e)
{
    j.Integer("Color", e.Color)
        .Numbers({{"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}, {"he", e.he}, {"ka", e.ka}, {"sa", e.sa}, {"da", e.da}})
        .Integer("fl", e.fl);
}
void Fields(JsonLine& j, const TJwwEntSldD& e)
{
    j.Integer("Color", e.Color)
        .Numbers({{"cx", e.cx},
                  {"cy", e.cy},
                  {"cr", e.cr},
                  {"he", e.he},
                  {"ka", e.ka},
                  {"sa", e.sa},
                  {"da", e.da},
                  {"ri", e.ri}});
}

}  // namespace

std::string EntityJsonLines(const TJGdata& jg)
{
    std::string out;
    // EntNo must hold at least EntN numbers. With EntN 0 the loop does not run and the result is
    // an empty string.
    for (std::int32_t i = 0; i < jg.EntN; ++i) {
        jww::VisitEntity(jg, jg.EntNo[static_cast<std::size_t>(i)], [&](auto kind, const auto& entity) {
            JsonLine j;
            // The index is the position in EntNo, not the entity number stored there.
            j.Integer("index", i);
            const std::string_view name = JwwKind::Name(kind);
            j.String("kind", std::u16string(name.begin(), name.end()));
            j.Raw("att", AttrJson(entity.att));
            Fields(j, entity);
            // Every object ends with a line break, the last one too.
            out += j.Text() + "\n";
        });
    }
    return out;
}

}  // namespace subhost
