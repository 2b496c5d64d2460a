// The generated host files of the reading benchmarks: the settings, layers
// and points a host writes first, then entity lines of mixed records (every
// kind, with attribute, curve and dimension records between them), from one
// fixed pseudo-random sequence, CR LF. Read_bench and ReadSpeed_bench read
// the same mixed records; only the room names of their texts differ.
#pragma once

#include <cstdio>
#include <string>

namespace bench_gen {

class HostFileWriter {
public:
    explicit HostFileWriter(std::string& out) : out_(out) {}

    void Line(const char* fmt, auto... args)
    {
        if constexpr (sizeof...(args) == 0) {
            out_ += fmt;  // a line without values is written as it stands
        } else {
            char buf[512];
            const int n = std::snprintf(buf, sizeof buf, fmt, args...);
            out_.append(buf, static_cast<std::size_t>(n));
        }
        out_ += "\r\n";
    }
    double Coord() { return static_cast<double>(Next() % 16000000) / 1000.0; }
    unsigned Next()
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 8) & 0xFFFFFF;
    }

private:
    std::string& out_;
    unsigned seed_ = 12345;
};

// Drawing settings, layer names, current attributes and the two points.
inline void WriteSettings(HostFileWriter& w)
{
    w.Line("file=C:\\JWW\\図面\\大規模 配置図.jww");
    w.Line("hk 0");
    w.Line("hs 1 100 100 50 1 1 1 1 1 1 1 1 1 1 1 1");
    w.Line("hzs 841 594");
    w.Line("hcw 2 2.5 3 3.5 4 5 6 7 8 10");
    w.Line("hch 2 2.5 3 3.5 4 5 6 7 8 10");
    w.Line("hcd 0 0 0 0 0 0 0 0 0 0");
    w.Line("hcc 1 2 3 4 5 6 7 8 9 1");
    w.Line("hn 0 0 4000 4000");
    w.Line("lg1 2");
    w.Line("lgn\"1階 平面図");
    w.Line("ly2 2");
    w.Line("lyn\"壁 芯");
    w.Line("lc3");
    w.Line("lt1");
    w.Line("lw1");
    w.Line("cn\"$ＭＳ ゴシック");
    w.Line("cn3");
    w.Line("hp1 100 200");
    w.Line("hp2ln 300 200");
}

// The colour and layer changes before entity line `i`.
inline void WriteAttributeChanges(HostFileWriter& w, int i)
{
    if (i % 97 == 0) w.Line("lc%u", 1 + w.Next() % 9);
    if (i % 193 == 0) w.Line("ly%X", w.Next() % 16);
}

// The records of mixed entity line `i`, after its attribute changes; a
// dimension is two entity lines and advances `i` past its text. `room(w)`
// names the room of a text.
template <class RoomName>
void WriteMixedRecords(HostFileWriter& w, int& i, RoomName room)
{
    if (i % 61 == 0) w.Line("z1");
    switch (i % 25) {
        case 0:
            w.Line("ci %.2f %.2f %.2f", w.Coord(), w.Coord(), w.Coord() / 10);
            break;
        case 1:
            w.Line("ci %.2f %.2f %.2f %.4f %.4f 1 0", w.Coord(), w.Coord(), w.Coord() / 10, 0.5, 2.25);
            break;
        case 2:
            w.Line("ch %.2f %.2f 1 0 \"%s %u畳", w.Coord(), w.Coord(), room(w), w.Next() % 20);
            break;
        case 3:
            w.Line("pt %.2f %.2f", w.Coord(), w.Coord());
            break;
        case 4:
            w.Line("sl %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f", 0.0, 0.0, 5.0, 0.0, 5.0, 5.0, 0.0, 5.0);
            break;
        case 5:
            w.Line("BL %.2f %.2f door_%u", w.Coord(), w.Coord(), w.Next() % 10);
            break;
        case 6:
            w.Line("pl");
            w.Line("%.3f %.3f %.3f %.3f", w.Coord(), w.Coord(), w.Coord(), w.Coord());
            break;
        case 8:
            w.Line("#");
            w.Line("%.3f %.3f %.3f %.3f", w.Coord(), w.Coord(), w.Coord(), w.Coord());
            break;
        case 9:
            w.Line("msg");
            w.Line("%.3f %.3f %.3f %.3f", w.Coord(), w.Coord(), w.Coord(), w.Coord());
            ++i;  // the dimension line and its text are two entity lines
            w.Line("cs %.2f %.2f 1 0 \"%u", w.Coord(), w.Coord(), w.Next() % 10000);
            break;
        case 11:
            w.Line("sc %.2f %.2f %.2f 1 0 0 6.283185 5", w.Coord(), w.Coord(), w.Coord() / 10);
            break;
        case 12:
            w.Line("pt %.2f %.2f 1 0 3", w.Coord(), w.Coord());
            break;
        default:
            w.Line("%.3f %.3f %.3f %.3f", w.Coord(), w.Coord(), w.Coord(), w.Coord());
            break;
    }
}

// The settings and `entityLines` mixed entity lines, appended to `out`.
template <class RoomName>
void AppendMixedHostFile(std::string& out, int entityLines, RoomName room)
{
    HostFileWriter w(out);
    WriteSettings(w);
    for (int i = 0; i < entityLines; ++i) {
        WriteAttributeChanges(w, i);
        WriteMixedRecords(w, i, room);
    }
}

}  // namespace bench_gen
