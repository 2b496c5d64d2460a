// The tool as the host uses it: the real executable, copied into a folder
// with the host's temp file and a settings file, started on an X server with
// no arguments; a key press accepts or cancels its dialog. The output is
// compared line by line with a tree computed here, level by level, without
// the tool's own tree code.
#include "util/MyFunc.h"

#include "AppFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out.push_back(static_cast<char>(c));  // FToS gives ASCII only
    return out;
}

std::string Segment(double x1, double y1, double x2, double y2)
{
    return Utf8(FToS(x1)) + " " + Utf8(FToS(y1)) + " " + Utf8(FToS(x2)) + " " + Utf8(FToS(y2));
}

struct Tree {
    double x1, y1, x2, y2;  // the two indicated points
    int levels;
    double halfAngleDeg, ratio;
};

// Every segment line of the tree in drawing order: the trunk, then at each
// node its +angle and -angle branches followed by the whole +angle subtree
// and then the -angle subtree, with an explicit stack instead of recursion.
std::vector<std::string> ExpectedSegments(const Tree& t)
{
    const double length = std::hypot(t.x2 - t.x1, t.y2 - t.y1) / t.levels;
    const double dir = std::atan2(t.y2 - t.y1, t.x2 - t.x1);  // the test's points keep this in [0, pi)
    const double half = t.halfAngleDeg / 180.0 * std::numbers::pi;
    std::vector<std::string> lines;
    const double ex = t.x1 + length * std::cos(dir);
    const double ey = t.y1 + length * std::sin(dir);
    lines.push_back(Segment(t.x1, t.y1, ex, ey));

    struct Node {
        int level;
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
        lines.push_back(Segment(n.x, n.y, px, py));
        lines.push_back(Segment(n.x, n.y, mx, my));
        stack.push_back({n.level + 1, mx, my, n.l * t.ratio, am});  // after the +angle subtree
        stack.push_back({n.level + 1, px, py, n.l * t.ratio, ap});
    }
    return lines;
}

std::vector<std::string> CrLfLines(const std::string& bytes)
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

const std::string kHostFile = kBom +
                              "hp1 12.5 -3\r\n"
                              "hp2 112.5 47\r\n"
                              "lg3 2\r\n"
                              "lyA 2\r\n"
                              "lc5\r\n"
                              "lt2\r\n"
                              "lw2\r\n";

class HostRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(RAMUS_EXE, Dir / "ramus");
        WriteBytes(Dir / "JWC_TEMP.TXT", kHostFile);
        // The dialog opens with 6 levels, half angle 30, ratio 0.7.
        WriteBytes(Dir / "ramus.dat", kBom + "40\r\n30\r\n6\r\n0\r\n30\r\n100\r\n0.7\r\n");
    }

    int PressInDialog(const std::string& key)
    {
        const std::string cmd = "timeout 200 '" RAMUS_RUN_AS_HOST "' '" + Dir.Path.string() + "' " + key;
        return std::system(cmd.c_str());
    }

    void ExpectTheTreeForTheHost();

    TempFolder Dir;
};

// The host's file as above, followed by the lines of a large drawing: the
// dialog is on the screen before the file has been read, and a key pressed
// at once still works on the host's points and attributes.
std::string LargeHostFile()
{
    std::string text = kHostFile;
    for (int i = 0; i < 100000; ++i) {
        text += std::to_string(i % 997) + " " + std::to_string(i % 701) + ".5 " + std::to_string(i % 997 + 12) + " " +
                std::to_string(i % 701) + "\r\n";
    }
    return text;
}

TEST_F(HostRun, EnterWritesTheTreeForTheHost)
{
    ASSERT_EQ(PressInDialog("Return"), 0);
    ExpectTheTreeForTheHost();
}

TEST_F(HostRun, EnterAtOnceWithALargeDrawingWritesTheTree)
{
    WriteBytes(Dir / "JWC_TEMP.TXT", LargeHostFile());
    ASSERT_EQ(PressInDialog("Return"), 0);
    ExpectTheTreeForTheHost();
}

TEST_F(HostRun, EscapeAtOnceWithALargeDrawingLeavesItAlone)
{
    const std::string large = LargeHostFile();
    WriteBytes(Dir / "JWC_TEMP.TXT", large);
    ASSERT_EQ(PressInDialog("Escape"), 0);
    EXPECT_EQ(ReadBytes(Dir / "JWC_TEMP.TXT"), large);
}

void HostRun::ExpectTheTreeForTheHost()
{
    const std::optional<std::string> out = ReadBytes(Dir / "JWC_TEMP.TXT");
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->substr(0, 3), kBom);  // answered in the host's encoding
    std::vector<std::string> expected{"lg3", "lyA", "lc5", "lt2", "lw2"};
    for (std::string& s : ExpectedSegments({12.5, -3, 112.5, 47, 6, 30, 0.7})) expected.push_back(std::move(s));
    ASSERT_EQ(expected.size(), 5u + 63u);

    const std::vector<std::string> actual = CrLfLines(out->substr(3));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;

    EXPECT_EQ(ReadBytes(Dir / "ramus.dat"), kBom + "40\r\n30\r\n6\r\n0\r\n30\r\n100\r\n0.7\r\n");
}

TEST_F(HostRun, EscapeLeavesTheHostFileAlone)
{
    ASSERT_EQ(PressInDialog("Escape"), 0);
    EXPECT_EQ(ReadBytes(Dir / "JWC_TEMP.TXT"), kHostFile);
    EXPECT_EQ(ReadBytes(Dir / "ramus.dat"), kBom + "40\r\n30\r\n6\r\n0\r\n30\r\n100\r\n0.7\r\n");
}

}  // namespace
