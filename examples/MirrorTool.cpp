// MirrorTool: a small external tool built on the exchange library.
//
// The host writes JWC_TEMP.TXT into the tool's folder and starts the tool.
// The tool mirrors every line and circle that the host passed about the line
// through the first two indicated points, adds the mirror images to the
// store with the attributes of their originals, and answers with every
// stored entity: the ones passed and their mirror images. Without two
// distinct indicated points it answers with nothing (the single line "hq").
#include "jww/JwwGaibu.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The folder of the running executable: the host puts the temp file there.
std::filesystem::path ExecutableFolder()
{
#ifdef _WIN32
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
#endif
}

// Reflection about the line through a point in the direction of a unit
// vector.
struct Mirror {
    double ox, oy;  // a point of the axis
    double ux, uy;  // the axis direction, length 1

    void Apply(double& x, double& y) const
    {
        const double vx = x - ox, vy = y - oy;
        const double along = vx * ux + vy * uy;
        x = ox + 2 * along * ux - vx;
        y = oy + 2 * along * uy - vy;
    }
};

}  // namespace

int main()
{
    const std::u16string temp = (ExecutableFolder() / "JWC_TEMP.TXT").u16string();

    TJGdata jg;
    jg.OpenTempFile(temp);
    jg.S_Init();

    const TJwwIndPoint& p1 = jg.IPoints[1];
    const TJwwIndPoint& p2 = jg.IPoints[2];
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double length = std::hypot(dx, dy);
    if (!p1.flg || !p2.flg || length <= 1e-10) {
        jg.SaveTempFile(temp);  // nothing to answer: "hq"
        return 0;
    }
    const Mirror mirror{p1.x, p1.y, dx / length, dy / length};

    // Only the entities that the host passed: the store grows while the
    // mirror images are added, so each original is copied before its image
    // goes in.
    const std::int32_t lines = jg.EntLineN;
    for (std::int32_t k = 0; k < lines; ++k) {
        TJwwEntLine e = jg.EntLine[static_cast<std::size_t>(k)];
        mirror.Apply(e.x1, e.y1);
        mirror.Apply(e.x2, e.y2);
        jg.A_Line(e.att, e.x1, e.y1, e.x2, e.y2);
    }
    const std::int32_t circles = jg.EntCircN;
    for (std::int32_t k = 0; k < circles; ++k) {
        TJwwEntCircle e = jg.EntCirc[static_cast<std::size_t>(k)];
        mirror.Apply(e.cx, e.cy);
        jg.A_Circle(e.att, e.cx, e.cy, e.cr);
    }

    // Every stored entity with its own attributes, then the answer file.
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.SaveTempFile(temp);
    return 0;
}
