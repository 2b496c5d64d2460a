// subhost show: what a host file holds, as JSON.
#include "tools/HostFileJson.h"

#include "jww/EntityKinds.h"
#include "tools/JsonWriter.h"
#include "tools/Scene.h"

namespace {

// Writes one member into the object the caller has open, key first and then a nested object. The
// member names follow the record's fields, so renaming a field here changes the JSON that readers
// of the output see.
void Settings(JsonWriter& w, const TJGdata& jg)
{
    w.Key("settings");
    w.BeginObject();
    w.Key("ZumenFile");
    w.String(jg.ZumenFile);
    w.Key("Jikukaku");
    w.Number(jg.Jikukaku);
    w.Key("ZumenXsize");
    w.Number(jg.ZumenXsize);
    w.Key("ZumenYsize");
    w.Number(jg.ZumenYsize);
    w.Key("LGrpScale");
    w.BeginArray(true);
    for (const double s : jg.LGrpScale) w.Number(s);
    w.EndArray();
    w.Key("Mojisyu");
    w.BeginArray();
    // Slot 0 of the table is left out; kinds 1 to 10 carry their own number, so a reader need not
    // count from the array's start.
    for (std::size_t k = 1; k <= 10; ++k) {
        const TJwwMojisyu& m = jg.Mojisyu[k];
        w.BeginObject();
        w.Key("kind");
        w.Integer(static_cast<std::int64_t>(k));
        w.Key("MjsW");
        w.Number(m.MjsW);
        w.Key("MjsH");
        w.Number(m.MjsH);
        w.Key("MjsD");
        w.Number(m.MjsD);
        w.Key("MjsC");
        w.Integer(m.MjsC);
        w.EndObject();
    }
    w.EndArray();
    w.Key("Zusun");
    w.Bool(jg.Zusun);
    w.Key("Area");
    w.BeginArray(true);
    for (const double v : {jg.AreaX1, jg.AreaY1, jg.AreaX2, jg.AreaY2}) w.Number(v);
    w.EndArray();
    // The colour numbers up to the last one that is set.
    std::size_t used = jg.RGB.size();
    while (used > 0 && jg.RGB[used - 1] == 0) --used;
    w.Key("RGB");
    w.BeginArray(true);
    // Only trailing zeros are dropped. A zero before the last set value stays, so that the
    // position in the array is still the index: 0, 255, 0, 0 gives [0, 255], and a table of zeros
    // gives an empty array.
    for (std::size_t k = 0; k < used; ++k) w.Integer(jg.RGB[k]);
    w.EndArray();
    w.EndObject();
}

void Current(JsonWriter& w, const TJGdata& jg)
{
    w.Key("current");
    w.BeginObject();
    // The integer attributes share one loop, which writes them in the order of this table.
    const std::pair<const char*, std::int32_t> ints[] = {{"CurLGrp", jg.CurLGrp}, {"CurLay", jg.CurLay},
                                                         {"CurCol", jg.CurCol},   {"CurLtp", jg.CurLtp},
                                                         {"CurWid", jg.CurWid},   {"CurMjs", jg.CurMjs}};
    for (const auto& [name, v] : ints) {
        w.Key(name);
        w.Integer(v);
    }
    w.Key("WidF");
    w.Bool(jg.WidF);
    w.Key("CurMjsW");
    w.Number(jg.CurMjsW);
    w.Key("CurMjsH");
    w.Number(jg.CurMjsH);
    w.Key("CurMjsD");
    w.Number(jg.CurMjsD);
    w.Key("CurMjsC");
    w.Integer(jg.CurMjsC);
    w.Key("CurFont");
    w.String(jg.CurFont);
    w.EndObject();
}

// Writes two members, the groups and then the layers. Entries with neither a name nor a state are
// skipped, so each one written carries its own numbers; its place in the array does not tell them.
void Layers(JsonWriter& w, const TJGdata& jg)
{
    w.Key("layerGroups");
    w.BeginArray();
    // Names and states are separate arrays read with one index, hence the bound on both.
    for (std::size_t g = 0; g < jg.LGrpName.size() && g < jg.LGrpStat.size(); ++g) {
        if (jg.LGrpName[g].empty() && jg.LGrpStat[g] == 0) continue;
        w.BeginObject();
        w.Key("group");
        w.Integer(static_cast<std::int64_t>(g));
        w.Key("name");
        w.String(jg.LGrpName[g]);
        w.Key("state");
        w.Integer(jg.LGrpStat[g]);
        w.EndObject();
    }
    w.EndArray();
    w.Key("layers");
    w.BeginArray();
    for (std::size_t k = 0; k < jg.LayName.size() && k < jg.LayStat.size(); ++k) {
        if (jg.LayName[k].empty() && jg.LayStat[k] == 0) continue;
        w.BeginObject();
        w.Key("group");
        // The layers lie in one flat array, sixteen to a group: entry 35 is group 2, layer 3.
        w.Integer(static_cast<std::int64_t>(k / 16));
        w.Key("layer");
        w.Integer(static_cast<std::int64_t>(k % 16));
        w.Key("name");
        w.String(jg.LayName[k]);
        w.Key("state");
        w.Integer(jg.LayStat[k]);
        w.EndObject();
    }
    w.EndArray();
}

void Points(JsonWriter& w, const TJGdata& jg)
{
    w.Key("indicatedPoints");
    w.BeginArray();
    // Point numbers start at 1, so slot 0 is passed over. The number is written with each point
    // because unset ones leave gaps: with only point 2 set, the array has one element, numbered 2.
    for (std::size_t n = 1; n < jg.IPoints.size(); ++n) {
        const TJwwIndPoint& p = jg.IPoints[n];
        if (!p.flg) continue;
        w.BeginObject();
        w.Key("number");
        w.Integer(static_cast<std::int64_t>(n));
        w.Key("x");
        w.Number(p.x);
        w.Key("y");
        w.Number(p.y);
        w.Key("sta");
        w.Integer(p.sta);
        w.EndObject();
    }
    w.EndArray();
    w.Key("IPointN");
    w.Integer(jg.IPointN);
}

// The total is the record's own EntN, not a sum of the counts below it, so a difference between
// the two would show in the output.
void Entities(JsonWriter& w, const TJGdata& jg)
{
    w.Key("entities");
    w.BeginObject();
    w.Key("total");
    w.Integer(jg.EntN);
    // Only the count of each list is used; the list itself is ignored.
    jww::ForEachEntityList(jg, [&w](auto kind, std::int32_t count, const auto&) {
        w.Key(JwwKind::Name(kind));
        w.Integer(count);
    });
    w.EndObject();
}

}  // namespace

const char* EncodingName(ramus::TextEncoding encoding)
{
    switch (encoding) {
        case ramus::TextEncoding::Utf8Bom:
            return "utf-8";
        case ramus::TextEncoding::Utf16LE:
            return "utf-16le";
        case ramus::TextEncoding::Utf16BE:
            return "utf-16be";
        // Leaves the switch for the return below, which also gives every value without a case a
        // name.
        case ramus::TextEncoding::Ansi:
            break;
    }
    return "cp932";
}

// Each helper adds its members to the root object opened here, so they must run between
// BeginObject and the final EndObject; their order is the order in the output.
std::string DescribeHostFile(const TJGdata& jg, const std::u16string& path, ramus::TextEncoding encoding)
{
    JsonWriter w;
    w.BeginObject();
    w.Key("file");
    w.String(path);
    w.Key("encoding");
    const std::string enc = EncodingName(encoding);
    // Copying char by char into UTF-16 is right because the encoding names are plain ASCII.
    w.String(std::u16string(enc.begin(), enc.end()));
    w.Key("MojiCode");
    w.Bool(jg.MojiCode);
    Settings(w, jg);
    Current(w, jg);
    Layers(w, jg);
    Points(w, jg);
    Entities(w, jg);
    w.EndObject();
    return w.Text();
}
