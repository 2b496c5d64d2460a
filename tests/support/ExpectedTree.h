// A tree line computed by the tests themselves, level by level and without
// the tool's own tree code, to compare the tool's answer with: the
// segments' end points in drawing order, their lines as the host reads them,
// and the answer file split into its CR LF lines.
#pragma once

#include "util/MyFunc.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

struct ExpectedTreeInput {
    double x1, y1, x2, y2;  // the two indicated points
    int levels;
    double halfAngleDeg, ratio;
    // The first segment's length; none: the points' distance divided by
    // the number of levels.
    std::optional<double> firstLength = std::nullopt;
};

struct ExpectedSegment {
    double x1, y1, x2, y2;
};

// The trunk from the first point toward the second, then at each node its
// +angle and -angle branches followed by the whole +angle subtree and then
// the -angle subtree, with an explicit stack instead of recursion. A segment
// whose ends coincide (within 1e-10 in both coordinates) is left out, as the
// line command writes none.
inline std::vector<ExpectedSegment> ExpectedTreeSegments(const ExpectedTreeInput& t)
{
    const double length = t.firstLength ? *t.firstLength : std::hypot(t.x2 - t.x1, t.y2 - t.y1) / t.levels;
    const double dir = VecAngle(t.x2 - t.x1, t.y2 - t.y1);
    const double half = t.halfAngleDeg / 180.0 * std::numbers::pi;
    std::vector<ExpectedSegment> out;
    auto add = [&out](double x1, double y1, double x2, double y2) {
        if (std::fabs(x2 - x1) >= 1e-10 || std::fabs(y2 - y1) >= 1e-10) out.push_back({x1, y1, x2, y2});
    };
    const double ex = t.x1 + length * std::cos(dir);
    const double ey = t.y1 + length * std::sin(dir);
    add(t.x1, t.y1, ex, ey);

    struct Node {
        int level;  // the level of the node's two branches
        double x, y, l, a;
    };
    std::vector<Node> stack{{2, ex, ey, length * t.ratio, dir}};
    while (!stack.empty()) {
        const Node n = stack.back();
        stack.pop_back();
        if (n.level > t.levels) continue;
        const double ap = n.a + half;
        const double am = n.a - half;
        const double px = n.x + n.l * std::cos(ap), py = n.y + n.l * std::sin(ap);
        const double mx = n.x + n.l * std::cos(am), my = n.y + n.l * std::sin(am);
        add(n.x, n.y, px, py);
        add(n.x, n.y, mx, my);
        stack.push_back({n.level + 1, mx, my, n.l * t.ratio, am});  // after the +angle subtree
        stack.push_back({n.level + 1, px, py, n.l * t.ratio, ap});
    }
    return out;
}

// One segment's line: its four coordinates as the tool writes numbers.
inline std::string ExpectedSegmentLine(const ExpectedSegment& s)
{
    std::string line;
    for (const double v : {s.x1, s.y1, s.x2, s.y2}) {
        if (!line.empty()) line += ' ';
        for (const char16_t c : FToS(v)) line.push_back(static_cast<char>(c));  // FToS gives ASCII only
    }
    return line;
}

// The lines of a file whose every line ends in CR LF; a last line without
// one is marked.
inline std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
