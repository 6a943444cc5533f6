// Saving and opening the big model of BigModel.h (10,000 objects and 5,000
// arrows; saving also five times that model), each beside the toolkit's own parse of the same file,
// timed in the same run: the counter x_parse is the time of one save or open divided by that of the
// parse. A save builds the document and writes it through the atomic writer (with its flush to the
// disk); opening reads the file into a page until it is ready to paint, arrows found by their
// stored ends. Also the memory that the open model and ten undo steps of it hold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BigModel.h"
#include "canvas/ModelFile.h"

namespace
{

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void BM_ToolkitParse10000(benchmark::State& state)
{
    const bigmodel::File file;
    for (auto _ : state)
    {
        wxXmlDocument doc;
        if (!doc.Load(file.Path(), "UTF-8"))
            state.SkipWithError("parse failed");
    }
    state.counters["bytes"] = double(wxFileName::GetSize(file.Path()).GetValue());
}

// A save of the big model scale times over, beside the parse of its file.
void SaveModel(benchmark::State& state, int scale)
{
    const bigmodel::File file(scale);
    BenchPage page;
    bigmodel::Fill(page.Page(), scale);
    const double parse = bigmodel::ToolkitParseSeconds(file.Path());
    const wxString path = bigmodel::TempPath(".hxm");
    double total = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        wxString target = path;
        if (!page.Page()->SaveModel(target))
            state.SkipWithError("save failed");
        total += Seconds(start);
    }
    state.counters["parse_ms"] = parse * 1e3;
    state.counters["x_parse"] = total / state.iterations() / parse;
    state.counters["bytes"] = double(wxFileName::GetSize(path).GetValue());
    wxRemoveFile(path);
}

void BM_SaveModel10000(benchmark::State& state)
{
    SaveModel(state, 1);
}

void BM_SaveModel50000(benchmark::State& state)
{
    SaveModel(state, 5);
}

// The document alone, made in memory: a save less the writing to the disk.
void BM_FormatModel10000(benchmark::State& state)
{
    BenchPage page;
    bigmodel::Fill(page.Page());
    HexlumeCanvas* canvas = page.Page();
    std::string bytes;
    for (auto _ : state)
        if (!ModelFile::Format(ModelFile::Settings(), canvas->m_clusters, canvas->m_shapes,
                               canvas->m_arrows, bytes))
            state.SkipWithError("format failed");
    state.counters["bytes"] = double(bytes.size());
}

void BM_OpenModel10000(benchmark::State& state)
{
    const bigmodel::File file;
    const double parse = bigmodel::ToolkitParseSeconds(file.Path());
    BenchPage page;
    double total = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        if (!page.Page()->LoadModel(file.Path(), false))
            state.SkipWithError("load failed");
        total += Seconds(start);
    }
    state.counters["x_parse"] = total / state.iterations() / parse;
    state.counters["shapes"] = double(page.Page()->m_shapes.size());
    state.counters["arrows"] = double(page.Page()->m_arrows.size());
}

BENCHMARK(BM_ToolkitParse10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModel10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModel50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatModel10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModel10000)->Unit(benchmark::kMillisecond);

// The heap that the open model holds beside an empty page, and that ten undo
// steps of it hold beside the model.
void BM_MemoryOfModel10000(benchmark::State& state)
{
    const bigmodel::File file;
    for (auto _ : state)
    {
        auto page = std::make_unique<BenchPage>();
        const double empty = bigmodel::HeapBytes();
        page->Page()->LoadModel(file.Path(), false);
        const double open = bigmodel::HeapBytes();
        // A step equal to the one before is not kept: each step follows a
        // change of a pixel.
        for (size_t i = 0; i < UndoHistory::Depth; ++i)
        {
            page->Page()->m_shapes.front()->Move(wxPoint(1, 0));
            page->Page()->PushUndo();
        }
        const double history = bigmodel::HeapBytes();
        state.counters["model_MB"] = (open - empty) / 1e6;
        state.counters["ten_steps_MB"] = (history - open) / 1e6;
    }
}
BENCHMARK(BM_MemoryOfModel10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
