#include "tools/SvgWriter.h"

#include "util/TextFile.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // Trailing zeros carry nothing.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Text as XML character data and attribute values. Characters XML forbids
// (controls other than tab and line ends) are dropped.
std::string Xml(std::u16string_view text)
{
    std::string out;
    for (const char c : EncodeUtf8(text)) {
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
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                out += c;
        }
    }
    return out;
}

std::string Points(const std::vector<PxPoint>& path)
{
    std::string s;
    for (const PxPoint p : path) {
        if (!s.empty()) s += ' ';
        s += Num(p.x) + ',' + Num(p.y);
    }
    return s;
}

std::string PathData(const std::vector<std::vector<PxPoint>>& paths, bool closed)
{
    std::string d;
    for (const auto& path : paths) {
        for (std::size_t k = 0; k < path.size(); ++k) {
            if (!d.empty()) d += ' ';
            d += k == 0 ? 'M' : 'L';
            d += Num(path[k].x);
            d += ',';
            d += Num(path[k].y);
        }
        if (closed && !path.empty()) d += " Z";
    }
    return d;
}

std::string StrokeAttrs(const Primitive& p)
{
    std::string a = " fill=\"none\" stroke=\"" + HexColour(p.rgb) + "\" stroke-width=\"" + Num(p.width) + "\"";
    if (!p.dash.empty()) {
        a += " stroke-dasharray=\"";
        for (std::size_t k = 0; k < p.dash.size(); ++k) {
            if (k > 0) a += ',';
            a += Num(p.dash[k]);
        }
        a += "\"";
    }
    return a + " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

void WriteStroke(std::string& out, const Primitive& p)
{
    const std::string cls = std::string(" class=\"") + p.tag + "\"";
    if (p.paths.size() == 1 && p.paths[0].size() == 2 && !p.closed) {
        const auto& s = p.paths[0];
        out += "<line" + cls + " x1=\"" + Num(s[0].x) + "\" y1=\"" + Num(s[0].y) + "\" x2=\"" + Num(s[1].x) +
               "\" y2=\"" + Num(s[1].y) + "\"" + StrokeAttrs(p) + "/>\n";
    } else if (p.paths.size() == 1) {
        out += std::string(p.closed ? "<polygon" : "<polyline") + cls + " points=\"" + Points(p.paths[0]) + "\"" +
               StrokeAttrs(p) + "/>\n";
    } else {
        out += "<path" + cls + " d=\"" + PathData(p.paths, p.closed) + "\"" + StrokeAttrs(p) + "/>\n";
    }
}

void WriteText(std::string& out, const Primitive& p)
{
    out += std::string("<text class=\"") + p.tag + "\" x=\"" + Num(p.at.x) + "\" y=\"" + Num(p.at.y) +
           "\" font-size=\"" + Num(p.fontPx) + "\" fill=\"" + HexColour(p.rgb) + "\"";
    if (std::abs(p.angleDeg) > 1e-9)
        out += " transform=\"rotate(" + Num(p.angleDeg) + " " + Num(p.at.x) + " " + Num(p.at.y) + ")\"";
    out += " xml:space=\"preserve\">" + Xml(p.text) + "</text>\n";
}

}  // namespace

std::string SvgDocument(const Picture& pic)
{
    const std::string w = std::to_string(pic.width), h = std::to_string(pic.height);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
        "\" font-family=\"sans-serif\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    bool inGroup = false;
    std::int32_t lgrp = 0, lay = 0;
    for (const Primitive& p : pic.prims) {
        if (!inGroup || p.lgrp != lgrp || p.lay != lay) {
            if (inGroup) out += "</g>\n";
            lgrp = p.lgrp;
            lay = p.lay;
            inGroup = true;
            out += "<g data-layer-group=\"" + std::to_string(lgrp) + "\" data-layer=\"" + std::to_string(lay) + "\">\n";
        }
        switch (p.kind) {
            case Primitive::Kind::Stroke:
                WriteStroke(out, p);
                break;
            case Primitive::Kind::Fill:
                out += std::string("<path class=\"") + p.tag + "\" d=\"" + PathData(p.paths, true) + "\" fill=\"" +
                       HexColour(p.rgb) + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
                break;
            case Primitive::Kind::Text:
                WriteText(out, p);
                break;
        }
    }
    if (inGroup) out += "</g>\n";
    out += "</svg>\n";
    return out;
}
