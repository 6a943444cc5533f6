// Undo on a big page: 5,000 free shapes, 100 clusters of 10 members and 2,000
// arrows. Times one recorded step, the comparison that keeps an unchanged page
// from being recorded twice, and one undo, and measures the memory that the
// ten steps of a full history hold.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <random>

#include "shapes/Arrow.h"
#include "BenchUtil.h"
#include "shapes/Cluster.h"

namespace
{

constexpr int kFreeShapes = 5000;
constexpr int kClusters = 100;
constexpr int kMembers = 10;
constexpr int kArrows = 2000;

// One page filled with the big model.
class BigPage : public BenchPage
{
public:
    BigPage()
    {
        HexlumeCanvas* page = Page();
        std::vector<Shape*> ends;
        for (int i = 0; i < kFreeShapes; ++i)
        {
            Shape* pShape =
                MixedShape(i, wxPoint(100 + (i % 100) * 200, 100 + (i / 100) * 160), page);
            pShape->m_text = wxString::Format("Idea number %d of the big model", i);
            pShape->m_number = i + 1;
            page->m_shapes.push_back(pShape);
            ends.push_back(pShape);
        }
        for (int c = 0; c < kClusters; ++c)
        {
            auto* pCluster = new Cluster(wxPoint(0, 0), 2 + c % 3, page);
            pCluster->InitDefaults();
            pCluster->m_text = wxString::Format("Cluster %d", c);
            pCluster->m_rect = wxRect(c * 1000, 20000, 900, 700);
            page->m_clusters.push_back(pCluster);
            ends.push_back(pCluster);
            for (int m = 0; m < kMembers; ++m)
            {
                auto* pMember = new Hex(wxPoint(c * 1000 + 100 + m * 70, 20300), 0, page);
                pMember->m_text = wxString::Format("Member %d.%d", c, m);
                page->m_shapes.push_back(pMember);
                pCluster->AddMember(pMember);
                ends.push_back(pMember);
            }
        }
        std::mt19937 random(42);
        std::uniform_int_distribution<size_t> pick(0, ends.size() - 1);
        const int styles[] = {1, 2, 4};
        for (int i = 0; i < kArrows; ++i)
        {
            auto* pArrow = new Arrow(ends[pick(random)], ends[pick(random)], styles[i % 3]);
            pArrow->m_text = i % 4 == 0 ? wxString::Format("link %d", i) : wxString();
            pArrow->m_canvas = page;
            page->m_arrows.push_back(pArrow);
        }
    }
};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// A change between two recordings: the first free shape moves by a pixel,
// so that the comparison with the step before ends at once.
void Nudge(HexlumeCanvas* page)
{
    page->m_shapes.front()->Move(wxPoint(1, 0));
}

void BM_RecordUndoStep(benchmark::State& state)
{
    BigPage big;
    for (auto _ : state)
    {
        state.PauseTiming();
        Nudge(big.Page());
        state.ResumeTiming();
        big.Page()->PushUndo();
    }
    state.counters["arrows"] = static_cast<double>(big.Page()->m_arrows.size());
}
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kMillisecond);

// Recording a page that did not change since the last step: the whole page is
// compared with that step, and nothing is copied.
void BM_RecordUnchangedPage(benchmark::State& state)
{
    BigPage big;
    big.Page()->PushUndo();
    for (auto _ : state)
        big.Page()->PushUndo();
    state.counters["steps"] = static_cast<double>(big.Page()->m_history.UndoCount());
}
BENCHMARK(BM_RecordUnchangedPage)->Unit(benchmark::kMillisecond);

// Undo of one step: the page as it is goes to the redo side, every object is
// destroyed and the recorded ones take their place with their arrows.
void BM_UndoStep(benchmark::State& state)
{
    BigPage big;
    for (auto _ : state)
    {
        state.PauseTiming();
        big.Page()->PushUndo();
        Nudge(big.Page());
        state.ResumeTiming();
        big.Page()->Undo();
    }
    state.counters["arrows"] = static_cast<double>(big.Page()->m_arrows.size());
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMillisecond);

// The heap that a full history of ten steps holds, beside that of the page.
void BM_MemoryOfTenSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        const size_t before = HeapInUse();
        auto big = std::make_unique<BigPage>();
        const size_t withPage = HeapInUse();
        for (size_t i = 0; i < UndoHistory::Depth; ++i)
        {
            Nudge(big->Page());
            big->Page()->PushUndo();
        }
        const size_t withHistory = HeapInUse();
        state.counters["page_MB"] = (withPage - before) / 1e6;
        state.counters["ten_steps_MB"] = (withHistory - withPage) / 1e6;
        state.counters["step_MB"] = (withHistory - withPage) / 1e6 / UndoHistory::Depth;
    }
}
BENCHMARK(BM_MemoryOfTenSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
