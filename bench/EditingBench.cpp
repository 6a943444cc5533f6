// Bulk creation: 50 hexagons added from a list of texts to a page that
// already holds 5,000, each placed at the first free spot (below the model
// when the page's area has no room), and a long list added to an empty page.
// Where no spot is found the plain row-by-row scan tested every row of the
// page's area, and with most shapes beyond it each test went through nearly
// all of them; one call of that scan is timed too, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "BenchUtil.h"
#include "PlainFreeSpotScan.h"

namespace
{

constexpr int kShapes = 5000;
constexpr int kAdded = 50;

enum class Layout
{
    // A big model: 100 shapes a row, 200 pixels apart, rows 160 apart. It
    // reaches far beyond the page's 2,000 x 2,000 area, which it fills: new
    // shapes go below the model.
    Full,
    // The same starting 800 pixels down: the new shapes go in the rows above.
    WithRoom,
    // Thrown at random onto the page's area: crowded, no room there either.
    Crowded,
};

class BigPage : public BenchPage
{
public:
    explicit BigPage(Layout layout) : BenchPage(wxSize(1400, 1000))
    {
        HexlumeCanvas* page = Page();
        std::mt19937 random(5);
        std::uniform_int_distribution<int> anywhere(0, 2000);
        const int top = layout == Layout::WithRoom ? 900 : 100;
        for (int i = 0; i < kShapes; ++i)
        {
            const wxPoint pt = layout == Layout::Crowded
                                   ? wxPoint(anywhere(random), anywhere(random))
                                   : wxPoint(100 + (i % 100) * 200, top + (i / 100) * 160);
            Shape* pShape = MixedShape(i, pt, page);
            pShape->m_number = i + 1;
            page->m_shapes.push_back(pShape);
        }
        page->m_lastNumber = kShapes;
        for (int i = 0; i < kAdded; ++i)
            m_texts.Add(wxString::Format("Idea %d", i));
    }

    // Takes away the shapes added after the first 5,000.
    void Reset()
    {
        HexlumeCanvas* page = Page();
        std::vector<Shape*> added(page->m_shapes.begin() + kShapes, page->m_shapes.end());
        page->m_shapes.resize(kShapes);
        HexlumeCanvas::DeleteAll(added);
        page->m_selection.clear();
    }

    const wxArrayString& Texts() const { return m_texts; }

private:
    wxArrayString m_texts;
};

// Hexagons are made centred at (50, 150) and moved from there when a spot is
// found: the count of those that moved tells whether there was room.
void AddFifty(benchmark::State& state, Layout layout)
{
    BigPage big(layout);
    int moved = 0;
    for (auto _ : state)
    {
        big.Page()->AddShapes(big.Texts(), 1, false);
        state.PauseTiming();
        moved = 0;
        for (size_t i = kShapes; i < big.Page()->m_shapes.size(); ++i)
            moved += big.Page()->m_shapes[i]->m_rect.GetTopLeft() != wxPoint(-36, 50) ? 1 : 0;
        big.Reset();
        state.ResumeTiming();
    }
    state.counters["placed"] = moved;
}

void BM_AddFiftyShapesToAFullPage(benchmark::State& state)
{
    AddFifty(state, Layout::Full);
}
BENCHMARK(BM_AddFiftyShapesToAFullPage)->Unit(benchmark::kMillisecond);

void BM_AddFiftyShapesToAPageWithRoom(benchmark::State& state)
{
    AddFifty(state, Layout::WithRoom);
}
BENCHMARK(BM_AddFiftyShapesToAPageWithRoom)->Unit(benchmark::kMillisecond);

void BM_AddFiftyShapesToACrowdedPage(benchmark::State& state)
{
    AddFifty(state, Layout::Crowded);
}
BENCHMARK(BM_AddFiftyShapesToACrowdedPage)->Unit(benchmark::kMillisecond);

// A long list added to an empty page, as a text import adds it: each shape
// placed at the first free spot, the rows going on below the page's area
// once it is full.
void BM_AddShapesToAnEmptyPage(benchmark::State& state)
{
    wxArrayString texts;
    for (int i = 0; i < state.range(0); ++i)
        texts.Add(wxString::Format("Idea %d", i));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<BenchPage>();
        state.ResumeTiming();
        page->Page()->AddShapes(texts, 1, false);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddShapesToAnEmptyPage)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One free-spot search on the full page, and the plain scan it replaced:
// every row from the top, each tested from the left against every shape.
void FreeSpot(benchmark::State& state, Layout layout)
{
    BigPage big(layout);
    const wxRect size(0, 0, 173, 201);
    for (auto _ : state)
        benchmark::DoNotOptimize(big.Page()->FindFreeSpot(size, nullptr));
}

void PlainScan(benchmark::State& state, Layout layout)
{
    BigPage big(layout);
    std::vector<wxRect> obstacles;
    for (const Shape* pShape : big.Page()->m_shapes)
        obstacles.push_back(pShape->m_rect);
    const wxSize area = big.Page()->GetVirtualSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanForFreeSpot(obstacles, area, wxSize(173, 201)));
}

void BM_FreeSpotOnAFullPage(benchmark::State& state)
{
    FreeSpot(state, Layout::Full);
}
BENCHMARK(BM_FreeSpotOnAFullPage)->Unit(benchmark::kMillisecond);

void BM_FreeSpotOnACrowdedPage(benchmark::State& state)
{
    FreeSpot(state, Layout::Crowded);
}
BENCHMARK(BM_FreeSpotOnACrowdedPage)->Unit(benchmark::kMillisecond);

void BM_PlainScanOnAFullPage(benchmark::State& state)
{
    PlainScan(state, Layout::Full);
}
BENCHMARK(BM_PlainScanOnAFullPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainScanOnACrowdedPage(benchmark::State& state)
{
    PlainScan(state, Layout::Crowded);
}
BENCHMARK(BM_PlainScanOnACrowdedPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
