// Undo on the two big models (BigModel.h, argument 0: 10,000 objects and
// 5,000 arrows; ClusteredModel.h, argument 1: 5,000 free hexagons, 250
// clusters of 20 and 5,000 arrows), each recorded as opening a file records
// it: the step a press records, Undo and Redo, after a change of one shape
// and after a move of every shape (a drag of the whole selection), each call
// timed alone (mean and slowest, milliseconds); and the memory that ten steps
// each moving every shape of the 10,000-object model hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BigModel.h"
#include "ClusteredModel.h"

namespace
{

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A page holding model 0 or 1 and the step that opening it records.
class ModelPage : public BenchPage
{
public:
    explicit ModelPage(int model)
    {
        if (model == 0)
            bigmodel::Fill(Page());
        else
            clusteredmodel::Fill(Page());
        Page()->PushUndo();
    }
};

// Moves every free shape and cluster by a few pixels, as a drag of them all
// does (their arrows routed again).
void MoveEverything(HexlumeCanvas* page, int step)
{
    const wxPoint delta(step % 2 ? 7 : -5, 3);
    for (Shape* pShape : page->m_shapes)
        pShape->Move(delta);
    for (Cluster* pCluster : page->m_clusters)
        pCluster->Move(delta);
}

// Changes the text of one shape in the middle of the page.
void ChangeOne(HexlumeCanvas* page, int step)
{
    page->m_shapes[page->m_shapes.size() / 2]->m_text = wxString::Format("changed %d", step);
}

struct Calls
{
    double total = 0.0;
    double slowest = 0.0;
    int count = 0;

    template <class Call> void Time(Call call)
    {
        const Clock::time_point start = Clock::now();
        call();
        const double ms = Milliseconds(start);
        total += ms;
        slowest = std::max(slowest, ms);
        ++count;
    }
    void Report(benchmark::State& state, const char* name) const
    {
        state.counters[std::string(name) + "_ms"] = count ? total / count : 0.0;
        state.counters[std::string(name) + "_slowest_ms"] = slowest;
    }
};

// The step a press records after a change: the page as it is now, beside the
// step before it.
template <void (*Change)(HexlumeCanvas*, int)> void PressStep(benchmark::State& state)
{
    ModelPage page(int(state.range(0)));
    int step = 0;
    Calls calls;
    for (auto _ : state)
    {
        state.PauseTiming();
        Change(page.Page(), ++step);
        state.ResumeTiming();
        calls.Time([&] { page.Page()->PushUndo(); });
    }
    calls.Report(state, "push");
}

// Undo of the change and Redo of it, one after the other.
template <void (*Change)(HexlumeCanvas*, int)> void UndoRedo(benchmark::State& state)
{
    ModelPage page(int(state.range(0)));
    Change(page.Page(), 1);
    page.Page()->PushUndo();
    Calls undo, redo;
    for (auto _ : state)
    {
        undo.Time([&] { page.Page()->Undo(); });
        redo.Time([&] { page.Page()->Redo(); });
    }
    undo.Report(state, "undo");
    redo.Report(state, "redo");
    state.counters["steps"] = double(page.Page()->m_history.UndoCount());
}

void BM_PressStepAfterMovingAll(benchmark::State& state)
{
    PressStep<MoveEverything>(state);
}
void BM_PressStepAfterChangingOne(benchmark::State& state)
{
    PressStep<ChangeOne>(state);
}
void BM_UndoRedoMovingAll(benchmark::State& state)
{
    UndoRedo<MoveEverything>(state);
}
void BM_UndoRedoChangingOne(benchmark::State& state)
{
    UndoRedo<ChangeOne>(state);
}
BENCHMARK(BM_PressStepAfterMovingAll)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_PressStepAfterChangingOne)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_UndoRedoMovingAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UndoRedoChangingOne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The heap that a full history holds when each of its ten steps moved every
// shape of the 10,000-object model, beside that of the page.
void BM_MemoryOfTenStepsMovingAll10000(benchmark::State& state)
{
    for (auto _ : state)
    {
        malloc_trim(0);
        const double before = bigmodel::HeapBytes();
        auto page = std::make_unique<BenchPage>();
        bigmodel::Fill(page->Page());
        const double withPage = bigmodel::HeapBytes();
        page->Page()->PushUndo();
        for (size_t i = 1; i < UndoHistory::Depth; ++i)
        {
            MoveEverything(page->Page(), int(i));
            page->Page()->PushUndo();
        }
        MoveEverything(page->Page(), 0);
        const double withHistory = bigmodel::HeapBytes();
        state.counters["page_MB"] = (withPage - before) / 1e6;
        state.counters["ten_steps_MB"] = (withHistory - withPage) / 1e6;
        state.counters["steps"] = double(page->Page()->m_history.UndoCount());
    }
}
BENCHMARK(BM_MemoryOfTenStepsMovingAll10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
