// The host commands of a tool's answer turned into a scene, line by line.
#include "tools/AnswerCommands.h"

#include "jww/JwwGaibu.h"
#include "tools/AnswerGrammar.h"
#include "tools/AnswerTokens.h"
#include "util/MyFunc.h"

#include <cstdint>
#include <string>

namespace {

using Tokens = subhost::AnswerTokens;
using subhost::IsNumberText;
using subhost::kDimensionTextNo;
using subhost::TextNumber;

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

// The host's drawing state while it carries out an answer.
class AnswerReader {
public:
    AnswerReader(SceneBuilder& builder, const TJGdata& host) : builder_(builder), host_(host) {}

    void Read(std::u16string_view text)
    {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find_first_of(u"\r\n", at);
            if (end == std::u16string_view::npos) end = text.size();
            if (end > at) Command(text.substr(at, end - at));
            at = end + 1;
        }
        EndDimension();
    }

private:
    void Command(std::u16string_view line)
    {
        if (!line.empty() && line[0] == u'\xFEFF') line.remove_prefix(1);
        // Records whose keyword is followed directly by free text or values.
        if (line.starts_with(u"h#")) return;    // a comment
        if (line.starts_with(u"cn\"")) return;  // the font: not drawn
        const Tokens t(line);
        if (t.Count() == 0) return;
        const std::u16string_view k = t[0];
        if (Attribute(k, t)) return;
        if (Entity(k, t)) return;
        if (t.Count() == 4 && IsNumberText(t[0]) && IsNumberText(t[1]) && IsNumberText(t[2]) && IsNumberText(t[3]))
            Segment(t.Num(0), t.Num(1), t.Num(2), t.Num(3));
    }

    bool Attribute(std::u16string_view k, const Tokens& t)
    {
        const std::u16string_view rest = k.size() > 2 ? k.substr(2) : std::u16string_view();
        if (k == u"hq" || k == u"hn" || k == u"#" || k == u"pl" || k == u"msg" ||
            (k.size() == 2 && k[0] == u'z' && k[1] >= u'1' && k[1] <= u'5')) {
            if (k == u"pl") curve_ = ++curves_;
            if (k == u"#") curve_ = 0;
            if (k == u"msg") {
                EndDimension();
                inDimension_ = true;
            }
            return true;
        }
        if (k.size() < 3) return false;
        if (k.starts_with(u"lg")) {
            att_.LGrp = HexValue(rest);
        } else if (k.starts_with(u"ly")) {
            att_.Lay = HexValue(rest);
        } else if (k.starts_with(u"lc")) {
            att_.Col = SToI(rest);
            if (att_.Col == 10 && t.Count() >= 2) solidRGB_ = SToI(t[1]);  // colour 10 carries the solid RGB
        } else if (k.starts_with(u"lt")) {
            att_.Ltp = SToI(rest);
        } else if (k.starts_with(u"lw")) {
            att_.Wid = SToI(rest);
        } else if (k.starts_with(u"cn")) {
            textKind_ = SToI(rest);
            if (textKind_ == 0 && t.Count() >= 5) {
                free_ = {t.Num(1), t.Num(2), t.Num(3), SToI(t[4])};  // the colour, as the host reads it
            }
        } else if (k.starts_with(u"cc")) {
            // The text's placement setting: the picture draws from the base point.
        } else if (k.starts_with(u"pn")) {
            pointColour_ = SToI(rest);
        } else {
            return false;
        }
        return true;
    }

    bool Entity(std::u16string_view k, const Tokens& t)
    {
        const std::size_t n = t.Count();
        if (k == u"pt") {
            EndRun();
            TJwwEntAttr a = att_;
            a.Col = pointColour_;
            if (n == 3) {
                builder_.Add(TJwwEntPnt{a, t.Num(1), t.Num(2)});
            } else if (n >= 6) {
                builder_.Add(TJwwEntMark{a, t.Num(1), t.Num(2), t.Num(3), t.Num(4), SToI(t[5])});
            }
            return true;
        }
        if (k == u"ci") {
            EndRun();
            if (n == 4) {
                builder_.Add(TJwwEntCircle{att_, t.Num(1), t.Num(2), t.Num(3)});
            } else if (n >= 8) {
                builder_.Add(TJwwEntArc{att_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6), t.Num(7)});
            }
            return true;
        }
        if (const std::int32_t no = TextNumber(k); no >= 0) {
            if (n >= 6) Text(no, t);
            return true;
        }
        if (k == u"sl") {
            EndRun();
            if (n == 5) builder_.Add(TJwwEntSld2{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4)});
            if (n == 7)
                builder_.Add(TJwwEntSld3{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6)});
            if (n >= 9)
                builder_.Add(TJwwEntSld4{att_, solidRGB_, t.Num(1), t.Num(2), t.Num(3), t.Num(4), t.Num(5), t.Num(6),
                                         t.Num(7), t.Num(8)});
            return true;
        }
        if (k == u"sc" || k == u"se" || k == u"so" || k == u"sg") {
            EndRun();
            if (n < 9) return true;
            if (k == u"sc" || k == u"se") {
                const TJwwEntSldC s{att_,     solidRGB_, t.Num(1), t.Num(2), t.Num(3),
                                    t.Num(4), t.Num(5),  t.Num(6), t.Num(7), SToI(t[8])};
                k == u"sc" ? builder_.AddSector(s) : builder_.AddSegment(s);
            } else {
                const TJwwEntSldD s{att_,     solidRGB_, t.Num(1), t.Num(2), t.Num(3),
                                    t.Num(4), t.Num(5),  t.Num(6), t.Num(7), t.Num(8)};
                k == u"so" ? builder_.AddRing(s) : builder_.AddArcBand(s);
            }
            return true;
        }
        return false;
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

    void Text(std::int32_t no, const Tokens& t)
    {
        TJwwEntText txt;
        txt.att = att_;
        txt.no = no;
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
        if (no == kDimensionTextNo && pendingLine_) {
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
