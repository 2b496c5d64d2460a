// Polylines held flat: the points of every path in one array and where each
// path ends, so that a million two-point segments cost their points and one
// index each instead of two allocations.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

template <class Point>
class PathPool {
public:
    std::uint32_t PathCount() const { return static_cast<std::uint32_t>(ends_.size()); }
    std::span<const Point> Path(std::uint32_t k) const
    {
        const std::uint32_t begin = k == 0 ? 0 : ends_[k - 1];
        return {points_.data() + begin, ends_[k] - begin};
    }
    std::span<Point> Path(std::uint32_t k)
    {
        const std::uint32_t begin = k == 0 ? 0 : ends_[k - 1];
        return {points_.data() + begin, ends_[k] - begin};
    }

    std::size_t PointCount() const { return points_.size(); }
    void Reserve(std::size_t points, std::size_t paths)
    {
        points_.reserve(points);
        ends_.reserve(paths);
    }

    // Points are added to the path that is open; EndPath closes it.
    void Add(Point p) { points_.push_back(p); }
    void EndPath() { ends_.push_back(static_cast<std::uint32_t>(points_.size())); }
    // Adds a point to the last path, which must exist.
    void ExtendLastPath(Point p)
    {
        points_.push_back(p);
        ++ends_.back();
    }
    const Point& LastPoint() const { return points_.back(); }

private:
    std::vector<Point> points_;
    std::vector<std::uint32_t> ends_;
};
