// The host commands of a tool's answer turned into a scene, line by line.
// A line is taken by a row of the answer grammar (tools/AnswerGrammar.h,
// from jww/HostRecords.def) and carried out by the Draw of the row's entity
// kind, or by the effect of its keyword on the drawing state: a row whose
// kind or keyword has neither fails to compile.
#include "tools/AnswerCommands.h"

#include "jww/JwwGaibu.h"
#include "tools/AnswerGrammar.h"
#include "tools/AnswerLines.h"
#include "tools/AnswerTokens.h"
#include "util/MyFunc.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace {

using Tokens = subhost::AnswerTokens;
using subhost::AnswerLine;
using subhost::Attached;
using subhost::DimensionTextKeyword;
using subhost::IsNumberText;
using subhost::kAnswerLines;
using subhost::MostItems;
using subhost::SegmentLine;
using subhost::TextNumber;
namespace line_kinds = subhost::line_kinds;

std::int32_t HexValue(std::u16string_view s)
{
    std::uint32_t v = 0;
    for (const char16_t c : s) {
        std::uint32_t d = 0;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return static_cast<std::int32_t>(v);
}

// What an attribute line does to the drawing state. Lines that change
// nothing that a picture shows (flags, the area, the text placement, ...)
// are taken all the same.
enum class Effect {
    Nothing,
    LayerGroup,
    Layer,
    Colour,  // also the solid colour after colour 10
    LineType,
    Width,
    TextKind,  // also the free text size after kind 0
    PointColour,
    CurveStart,
    CurveEnd,  // also of a dimension
    DimensionStart,
};

struct AttributeEffect {
    std::u16string_view keyword;
    Effect effect;
};

constexpr AttributeEffect kAttributeEffects[] = {
    {JwwKeyword::Quit, Effect::Nothing},
    {JwwKeyword::DrawingArea, Effect::Nothing},
    {JwwKeyword::DrawingSize, Effect::Nothing},
    {JwwKeyword::Comment, Effect::Nothing},
    {JwwKeyword::Font, Effect::Nothing},
    {JwwKeyword::TextSetting, Effect::Nothing},  // the picture draws a text from its base point
    {JwwKeyword::Flag1, Effect::Nothing},
    {JwwKeyword::Flag2, Effect::Nothing},
    {JwwKeyword::Flag3, Effect::Nothing},
    {JwwKeyword::Flag4, Effect::Nothing},
    {JwwKeyword::Flag5, Effect::Nothing},
    {JwwKeyword::Group, Effect::LayerGroup},
    {JwwKeyword::Layer, Effect::Layer},
    {JwwKeyword::Colour, Effect::Colour},
    {JwwKeyword::LineType, Effect::LineType},
    {JwwKeyword::Width, Effect::Width},
    {JwwKeyword::TextKind, Effect::TextKind},
    {JwwKeyword::PointColour, Effect::PointColour},
    {JwwKeyword::CurveStart, Effect::CurveStart},
    {JwwKeyword::End, Effect::CurveEnd},
    {JwwKeyword::DimensionStart, Effect::DimensionStart},
};

constexpr const AttributeEffect* EffectOf(std::u16string_view keyword)
{
    for (const AttributeEffect& e : kAttributeEffects)
        if (e.keyword == keyword) return &e;
    return nullptr;
}

constexpr bool EveryAttributeLineHasAnEffect()
{
    for (const AnswerLine& l : kAnswerLines)
        if (l.kind == line_kinds::None && EffectOf(l.keyword) == nullptr) return false;
    return true;
}
static_assert(EveryAttributeLineHasAnEffect(),
              "a JWW_HOST_LINE row of jww/HostRecords.def that draws nothing has no entry in kAttributeEffects");

// The host's drawing state while it carries out an answer.
class AnswerReader {
public:
    AnswerReader(SceneBuilder& builder, const TJGdata& host) : builder_(builder), host_(host) {}

    void Read(std::u16string_view text)
    {
        subhost::ForEachLineTheHostReads(text, [this](std::u16string_view line) { Command(line); });
        EndDimension();
    }

    // Carries out a line of row `l` whose items are `t`: Draw<K> draws an
    // entity of kind K, Draw<None> changes the state. A kind without its
    // Draw fails to compile.
    template <std::int32_t K>
    void Draw(const AnswerLine& l, const Tokens& t)
    {
        static_assert(K < 0, "a JWW_HOST_LINE row draws an entity kind that the drawing of an answer lacks");
        (void)l, (void)t;
    }

private:
    void Command(std::u16string_view line);

    void Apply(Effect effect, std::u16string_view value, const Tokens& t)
    {
        switch (effect) {
            case Effect::Nothing:
                break;
            case Effect::LayerGroup:
                att_.LGrp = HexValue(value);
                break;
            case Effect::Layer:
                att_.Lay = HexValue(value);
                break;
            case Effect::Colour:
                att_.Col = SToI(value);
                if (att_.Col == 10 && t.Count() >= 2) solidRGB_ = SToI(t[1]);  // colour 10 carries the solid RGB
                break;
            case Effect::LineType:
                att_.Ltp = SToI(value);
                break;
            case Effect::Width:
                att_.Wid = SToI(value);
                break;
            case Effect::TextKind:
                textKind_ = SToI(value);
                if (textKind_ == 0 && t.Count() >= 5) {
                    free_ = {t.Num(1), t.Num(2), t.Num(3), SToI(t[4])};  // the colour, as the host reads it
                }
                break;
            case Effect::PointColour:
                pointColour_ = SToI(value);
                break;
            case Effect::CurveStart:
                curve_ = ++curves_;
                break;
            case Effect::CurveEnd:
                curve_ = 0;
                break;
            case Effect::DimensionStart:
                EndDimension();
                inDimension_ = true;
                break;
        }
    }

    void Segment(double x1, double y1, double x2, double y2)
    {
        const TJwwEntLine l{att_, curve_, x1, y1, x2, y2};
        if (inDimension_ && !pendingLine_) {
            pendingLine_ = true;
            dimLine_ = l;
            dimLine_.CrvNo = 0;
            return;
        }
        EndDimension();
        builder_.Add(l);
    }

    void Text(std::u16string_view keyword, const Tokens& t)
    {
        TJwwEntText txt;
        txt.att = att_;
        txt.no = TextNumber(keyword);
        txt.cn = textKind_;
        if (textKind_ >= 1 && textKind_ <= 10) {
            const TJwwMojisyu& m = host_.Mojisyu[static_cast<std::size_t>(textKind_)];
            txt.mw = m.MjsW, txt.mh = m.MjsH, txt.md = m.MjsD;
            txt.att.Col = m.MjsC;  // a text takes its kind's colour
        } else {
            txt.mw = free_.MjsW, txt.mh = free_.MjsH, txt.md = free_.MjsD;
            txt.att.Col = free_.MjsC;
        }
        txt.x1 = t.Num(1), txt.y1 = t.Num(2), txt.x2 = t.Num(3), txt.y2 = t.Num(4);
        txt.st.assign(t[5]);
        if (keyword == DimensionTextKeyword() && pendingLine_) {
            TJwwEntDim d;
            d.att = dimLine_.att;
            d.lin = dimLine_;
            d.txt = std::move(txt);
            pendingLine_ = inDimension_ = false;
            curve_ = 0;
            builder_.Add(d);
            return;
        }
        EndRun();
        builder_.Add(txt);
    }

    // Any entity other than a segment ends a curve and an open dimension.
    void EndRun()
    {
        curve_ = 0;
        EndDimension();
    }

    // A dimension whose text never came still shows its line.
    void EndDimension()
    {
        if (pendingLine_) builder_.Add(dimLine_);
        pendingLine_ = inDimension_ = false;
    }

    SceneBuilder& builder_;
    const TJGdata& host_;                   // the text kinds' sizes and colours
    TJwwEntAttr att_{0, 0, 0, 1, 1, 0, 0};  // the host's state before the first command
    std::int32_t solidRGB_ = 0;
    std::int32_t pointColour_ = 1;
    std::int32_t textKind_ = 1;
    TJwwMojisyu free_{2.0, 2.0, 0.0, 1};  // the free text size ("cn0")
    std::int32_t curve_ = 0;              // the open "pl" chain, 0 for none
    std::int32_t curves_ = 0;
    bool inDimension_ = false;  // after "msg"
    bool pendingLine_ = false;  // the dimension's line, waiting for its text
    TJwwEntLine dimLine_;
};

template <>
void AnswerReader::Draw<line_kinds::None>(const AnswerLine& l, const Tokens& t)
{
    Apply(EffectOf(l.keyword)->effect, t[0].substr(l.keyword.size()), t);
}

template <>
void AnswerReader::Draw<JwwKind::Line>(const AnswerLine&, const Tokens& t)
{
    Segment(t.Num(0), t.Num(1), t.Num(2), t.Num(3));
}

template <>
void AnswerReader::Draw<JwwKind::Circ>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.Add(TJwwEntCircle{att_, t.Num(1), t.Num(2), t.Num(3)});
}

template <>
void AnswerReader::Draw<JwwKind::Arc>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.Add(TJwwEntArc{att_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6), t.Num(7)});
}

template <>
void AnswerReader::Draw<JwwKind::Text>(const AnswerLine& l, const Tokens& t)
{
    Text(l.keyword, t);
}

template <>
void AnswerReader::Draw<JwwKind::Pnt>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    TJwwEntAttr a = att_;
    a.Col = pointColour_;
    builder_.Add(TJwwEntPnt{a, t.Num(1), t.Num(2)});
}

template <>
void AnswerReader::Draw<JwwKind::Mark>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    TJwwEntAttr a = att_;
    a.Col = pointColour_;
    builder_.Add(TJwwEntMark{a, t.Num(1), t.Num(2), t.Num(3), t.Num(4), SToI(t[5])});
}

template <>
void AnswerReader::Draw<JwwKind::Sld2>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.Add(TJwwEntSld2{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4)});
}

template <>
void AnswerReader::Draw<JwwKind::Sld3>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.Add(TJwwEntSld3{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6)});
}

template <>
void AnswerReader::Draw<JwwKind::Sld4>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.Add(
        TJwwEntSld4{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6), t.Num(7), t.Num(8)});
}

// The circular solids: centre, radius, flatness, tilt, start angle, sweep,
// then a code (sector, segment) or an inner radius (ring, arc band).
TJwwEntSldC SectorOf(const TJwwEntAttr& att, std::int32_t rgb, const Tokens& t)
{
    return {att, rgb, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6), t.Num(7), SToI(t[8])};
}
TJwwEntSldD RingOf(const TJwwEntAttr& att, std::int32_t rgb, const Tokens& t)
{
    return {att, rgb, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6), t.Num(7), t.Num(8)};
}

template <>
void AnswerReader::Draw<JwwKind::SldC>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.AddSector(SectorOf(att_, solidRGB_, t));
}

template <>
void AnswerReader::Draw<JwwKind::SldE>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.AddSegment(SectorOf(att_, solidRGB_, t));
}

template <>
void AnswerReader::Draw<JwwKind::SldO>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.AddRing(RingOf(att_, solidRGB_, t));
}

template <>
void AnswerReader::Draw<JwwKind::SldG>(const AnswerLine&, const Tokens& t)
{
    EndRun();
    builder_.AddArcBand(RingOf(att_, solidRGB_, t));
}

// Each row's Draw, in the order of kAnswerLines.
using DrawLine = void (AnswerReader::*)(const AnswerLine&, const Tokens&);
constexpr DrawLine kDrawLine[] = {
#define JWW_HOST_LINE(keyword, suffix, attached, values, text, kind, what) &AnswerReader::Draw<line_kinds::kind>,
#include "jww/HostRecords.def"
};
static_assert(std::size(kDrawLine) == std::size(kAnswerLines));

// The row that the host reads a line by: the free-text rows first (a
// comment, the font), then the rows of keyword and suffix alone or followed
// by a value, an entity's row only with the items that its record takes;
// last a segment, four numbers and no keyword.
const AnswerLine* RowOf(const Tokens& t)
{
    const std::u16string_view first = t[0];
    for (const AnswerLine& l : kAnswerLines)
        if (l.attached == Attached::Rest && l.Begins(first)) return &l;
    for (const AnswerLine& l : kAnswerLines) {
        if (l.keyword.empty() || l.attached == Attached::Rest || !l.Begins(first)) continue;
        if (l.attached == Attached::None ? first.size() != l.Prefix() : first.size() == l.Prefix()) continue;
        if (l.kind != line_kinds::None && (t.Count() < l.Items() || t.Count() > MostItems(l))) continue;
        return &l;
    }
    const AnswerLine& segment = SegmentLine();
    if (t.Count() != segment.values) return nullptr;
    for (std::size_t k = 0; k < segment.values; ++k)
        if (!IsNumberText(t[k])) return nullptr;
    return &segment;
}

void AnswerReader::Command(std::u16string_view line)
{
    const Tokens t(line);
    if (t.Count() == 0) return;
    const AnswerLine* l = RowOf(t);
    if (l == nullptr) return;  // the host cannot carry it out: nothing is drawn
    // Two steps: g++'s bounds sanitizer misreads an index inside "->*".
    const DrawLine draw = kDrawLine[static_cast<std::size_t>(l - kAnswerLines)];
    (this->*draw)(*l, t);
}

}  // namespace

void AddAnswer(SceneBuilder& builder, std::u16string_view text, const TJGdata& host)
{
    AnswerReader(builder, host).Read(text);
}

Scene SceneOfAnswer(std::u16string_view text)
{
    static const TJGdata defaults;
    SceneBuilder builder;
    AddAnswer(builder, text, defaults);
    return builder.Finish();
}
