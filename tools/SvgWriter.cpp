/*
 * Writes a laid-out picture as one SVG document: a white background, then the primitives in their
 * stored order, since SVG paints later elements over earlier ones. The entry function walks the
 * primitives, opens a group whenever the layer changes and hands strokes and texts to helpers,
 * while fills are written in place. All output passes through one buffering writer, which shortens
 * numbers and passes its text on to the caller's stream. Paths, dash patterns and labels are
 * looked up in the picture by the indexes a primitive holds, without a range check.
 */
#include "tools/SvgWriter.h"

#include "tools/TextCells.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <span>
#include <string_view>

namespace {

// The characters XML 1.0 allows: tab, line ends, U+0020 to U+D7FF, U+E000
// to U+FFFD and the characters beyond U+FFFF (as whole surrogate pairs).
// Everything else (other C0 controls, U+FFFE, U+FFFF, a lone surrogate)
// makes the picture no XML at all, so it is dropped.
std::u16string XmlCharacters(std::u16string_view text)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        // A high surrogate is kept only with the low one after it, and the index then steps over
        // both. A low surrogate on its own falls through to the test below, whose ranges leave out
        // U+D800 to U+DFFF.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF) {
                kept += c;
                kept += text[++k];
            }
            continue;
        }
        const bool allowed =
            c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (allowed) kept += c;
    }
    return kept;
}

// Text as XML character data and attribute values.
std::string Xml(std::u16string_view text)
{
    std::string out;
    // Escaping byte by byte is sound in UTF-8, where every byte of a multi-byte character is 0x80
    // or above and so can't equal one of these four.
    for (const char c : ramus::EncodeUtf8(XmlCharacters(text))) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Numbers are appended to one buffer that is handed to the stream in large
// pieces, so that a million elements cost no allocation each.
class SvgOut {
public:
    explicit SvgOut(std::ostream& out) : out_(out) {}
    // Nothing else writes the last partial buffer, so the stream must outlive this object.
    ~SvgOut() { Flush(); }
    SvgOut& operator<<(std::string_view s)
    {
        buf_ += s;
        if (buf_.size() > (1u << 16)) Flush();
        return *this;
    }
    SvgOut& operator<<(double v)
    {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%.2f", v);
        std::string_view s(text, static_cast<std::size_t>(std::max(n, 0)));
        // Trailing zeros carry nothing.
        while (!s.empty() && s.back() == '0') s.remove_suffix(1);
        // The point goes only after the zeros: 12.50 gives 12.5, and 100.00 gives 100, its
        // whole-number zeros shielded by the point. -0.001 prints as -0.00, shrinks to -0 and ends
        // as 0.
        if (!s.empty() && s.back() == '.') s.remove_suffix(1);
        if (s == "-0") s = "0";
        return *this << s;
    }
    void Flush()
    {
        out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        buf_.clear();
    }

private:
    std::ostream& out_;
    std::string buf_;
};

void Points(SvgOut& out, std::span<const PxPoint> path)
{
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (k > 0) out << " ";
        out << path[k].x << "," << path[k].y;
    }
}

void PathData(SvgOut& out, const Picture& pic, const Primitive& p, bool closed)
{
    // Spans all paths, so only the very first command lacks a leading space. Closed paths
    // (1,2),(3,4) and (5,6),(7,8) give "M1,2 L3,4 Z M5,6 L7,8 Z".
    bool first = true;
    for (std::uint32_t i = 0; i < p.pathCount; ++i) {
        const auto path = pic.paths.Path(p.firstPath + i);
        for (std::size_t k = 0; k < path.size(); ++k) {
            out << (first ? "" : " ") << (k == 0 ? "M" : "L") << path[k].x << "," << path[k].y;
            first = false;
        }
        if (closed && !path.empty()) out << " Z";
    }
}

void StrokeAttrs(SvgOut& out, const Picture& pic, const Primitive& p)
{
    out << " fill=\"none\" stroke=\"" << HexColour(p.rgb) << "\" stroke-width=\"" << p.width << "\"";
    // An empty pattern means a solid line, and the attribute is left out.
    const auto& dash = pic.dashes[p.dash];
    if (!dash.empty()) {
        out << " stroke-dasharray=\"";
        for (std::size_t k = 0; k < dash.size(); ++k) {
            if (k > 0) out << ",";
            out << dash[k];
        }
        out << "\"";
    }
    out << " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

void WriteStroke(SvgOut& out, const Picture& pic, const Primitive& p)
{
    if (p.separate && p.pathCount > 1) {
        // Each segment is an element of its own, as it was an entity.
        Primitive one = p;
        // With a count of 1 the copy fails the test above, so the recursion goes one level deep.
        one.pathCount = 1;
        for (std::uint32_t k = 0; k < p.pathCount; ++k) {
            one.firstPath = p.firstPath + k;
            WriteStroke(out, pic, one);
        }
        return;
    }
    out << "<";
    // A closed path of two points is written as a polygon instead, as a line element can't express
    // the closing.
    if (p.pathCount == 1 && pic.paths.Path(p.firstPath).size() == 2 && !p.closed) {
        const auto s = pic.paths.Path(p.firstPath);
        out << "line class=\"" << p.tag << "\" x1=\"" << s[0].x << "\" y1=\"" << s[0].y << "\" x2=\"" << s[1].x
            << "\" y2=\"" << s[1].y << "\"";
    } else if (p.pathCount == 1) {
        out << (p.closed ? "polygon" : "polyline") << " class=\"" << p.tag << "\" points=\"";
        Points(out, pic.paths.Path(p.firstPath));
        out << "\"";
    } else {
        out << "path class=\"" << p.tag << "\" d=\"";
        PathData(out, pic, p, p.closed);
        out << "\"";
    }
    StrokeAttrs(out, pic, p);
    out << "/>\n";
}

void WriteText(SvgOut& out, const PictureLabel& l, const Primitive& p)
{
    out << "<text class=\"" << p.tag << "\" x=\"" << l.at.x << "\" y=\"" << l.at.y << "\" font-size=\"" << l.fontPx
        << "\" fill=\"" << HexColour(p.rgb) << "\"";
    if (std::abs(l.angleDeg) > 1e-9)
        out << " transform=\"rotate(" << l.angleDeg << " " << l.at.x << " " << l.at.y << ")\"";
    // A text of the drawing is as long as its cells: the glyphs are
    // stretched to it, so that its end lies where its extent was fitted.
    const std::u16string kept = XmlCharacters(l.text);
    // The length is taken from the filtered text, so dropped characters add no width. Without a
    // character width the viewer's own glyph widths stand.
    if (l.charPx > 0.0) {
        const double length = subhost::TextLength(kept, l.charPx, l.spacingPx);
        if (length > 0.0) out << " textLength=\"" << length << "\" lengthAdjust=\"spacingAndGlyphs\"";
    }
    // Without preserve, runs of blanks would collapse although the length above was measured with
    // them.
    out << " xml:space=\"preserve\">" << Xml(kept) << "</text>\n";
}

}  // namespace

void WriteSvg(const Picture& pic, std::ostream& stream)
{
    SvgOut out(stream);
    const std::string w = std::to_string(pic.width), h = std::to_string(pic.height);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << " " << h << "\" font-family=\"sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    bool inGroup = false;
    std::int32_t lgrp = 0, lay = 0;
    for (const Primitive& p : pic.prims) {
        // The flag is needed because a first primitive on group 0, layer 0 equals the initial
        // values and would open no group. A layer that comes back later gets a second group, which
        // keeps the painting order.
        if (!inGroup || p.lgrp != lgrp || p.lay != lay) {
            if (inGroup) out << "</g>\n";
            lgrp = p.lgrp;
            lay = p.lay;
            inGroup = true;
            out << "<g data-layer-group=\"" << std::to_string(lgrp) << "\" data-layer=\"" << std::to_string(lay)
                << "\">\n";
        }
        switch (p.kind) {
            case Primitive::Kind::Stroke:
                WriteStroke(out, pic, p);
                break;
            case Primitive::Kind::Fill:
                out << "<path class=\"" << p.tag << "\" d=\"";
                // All rings share one path element, so that even-odd filling can leave an inner
                // ring as a hole.
                PathData(out, pic, p, true);
                out << "\" fill=\"" << HexColour(p.rgb) << "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
                break;
            case Primitive::Kind::Text:
                WriteText(out, pic.labels[p.label], p);
                break;
        }
    }
    if (inGroup) out << "</g>\n";
    out << "</svg>\n";
}
