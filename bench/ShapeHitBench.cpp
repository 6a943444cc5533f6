// The two ways of answering a hit test or an outline crossing without
// building the toolkit's region at every question: keeping each shape's
// region (built on first use, dropped when the shape moves) or answering from
// the geometry itself. Timed for a hexagon and a circle: building a region
// (what every question cost before, and what a kept region costs once per
// move), a question to a kept region, and a question to the geometry; also
// the rectangles a kept region holds (its memory: 16 bytes each).
#include <benchmark/benchmark.h>

#include <wx/region.h>

#include <random>
#include <vector>

#include "shapes/Circle.h"
#include "shapes/Hex.h"

namespace
{

std::vector<wxPoint> PointsAround(const Shape& shape)
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> x(shape.m_rect.x, shape.m_rect.GetRight());
    std::uniform_int_distribution<int> y(shape.m_rect.y, shape.m_rect.GetBottom());
    std::vector<wxPoint> points;
    for (int i = 0; i < 1024; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

Shape* MakeShape(int kind)
{
    if (kind == 0)
        return new Hex(wxPoint(500, 400), 0, nullptr);
    return new Circle(wxPoint(500, 400), nullptr);
}

void BM_BuildRegion(benchmark::State& state)
{
    std::unique_ptr<Shape> shape(MakeShape(int(state.range(0))));
    int rectangles = 0;
    for (auto _ : state)
    {
        const wxRegion region = shape->GetRegion();
        benchmark::DoNotOptimize(region.IsOk());
    }
    for (wxRegionIterator it(shape->GetRegion()); it; ++it)
        ++rectangles;
    state.counters["rectangles"] = rectangles;
}

void BM_AskKeptRegion(benchmark::State& state)
{
    std::unique_ptr<Shape> shape(MakeShape(int(state.range(0))));
    const wxRegion region = shape->GetRegion();
    const std::vector<wxPoint> points = PointsAround(*shape);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(region.Contains(points[i++ % points.size()]));
}

void BM_AskGeometry(benchmark::State& state)
{
    std::unique_ptr<Shape> shape(MakeShape(int(state.range(0))));
    const std::vector<wxPoint> points = PointsAround(*shape);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(shape->Contains(points[i++ % points.size()]));
}

// Arg 0 is a pointy hexagon, 1 a circle.
BENCHMARK(BM_BuildRegion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AskKeptRegion)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AskGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
