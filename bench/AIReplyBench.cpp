// An AI reply cut into ideas, and the ideas added to a page as hexagons. The
// same sentences come as one long line and one sentence a line: the cutting
// must cost the same in both, growing with the reply's length only (it once
// scanned the rest of a line again for every sentence of it: 39 s for one
// line of 480 KB). The arguments are the reply's size in KB, up to the size
// an AI reply may have.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "BenchUtil.h"
#include "ai/AIReply.h"
#include "ai/SplitIdeas.h"

namespace
{

// Numbered sentences of about 40 bytes up to kilobytes KB, separated by a
// blank or by a line break.
std::string Sentences(size_t kilobytes, bool oneLine)
{
    std::string text;
    for (size_t i = 1; text.size() < kilobytes * 1024; ++i)
    {
        if (i > 1)
            text += oneLine ? ' ' : '\n';
        text += "Idea number " + std::to_string(i) + " of a long reply.";
    }
    return text;
}

void Split(benchmark::State& state, bool oneLine)
{
    const wxString text = wxString::FromUTF8(Sentences(size_t(state.range(0)), oneLine));
    size_t ideas = 0;
    for (auto _ : state)
        ideas = SplitIdeas(text).size();
    state.counters["ideas"] = double(ideas);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.length()));
}

void BM_SplitIdeasOneLine(benchmark::State& state)
{
    Split(state, true);
}
BENCHMARK(BM_SplitIdeasOneLine)->Arg(60)->Arg(480)->Arg(8 * 1024)->Unit(benchmark::kMillisecond);

void BM_SplitIdeasManyLines(benchmark::State& state)
{
    Split(state, false);
}
BENCHMARK(BM_SplitIdeasManyLines)->Arg(60)->Arg(480)->Arg(8 * 1024)->Unit(benchmark::kMillisecond);

// The whole reply handling on a page: the body parsed, its text cut into
// ideas (the first AIReply::kMaxIdeas), one hexagon each added to an empty
// page in one step.
void ReplyToPage(benchmark::State& state, bool oneLine)
{
    const std::string body =
        nlohmann::json{{"output_text", Sentences(size_t(state.range(0)), oneLine)}}.dump();
    size_t shapes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<BenchPage>();
        state.ResumeTiming();
        page->Page()->AddShapes(AIReply::Read(body).ideas, 1, false);
        state.PauseTiming();
        shapes = page->Page()->m_shapes.size();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = double(shapes);
}

void BM_ReplyToPageOneLine(benchmark::State& state)
{
    ReplyToPage(state, true);
}
BENCHMARK(BM_ReplyToPageOneLine)->Arg(60)->Arg(480)->Unit(benchmark::kMillisecond);

void BM_ReplyToPageManyLines(benchmark::State& state)
{
    ReplyToPage(state, false);
}
BENCHMARK(BM_ReplyToPageManyLines)->Arg(60)->Arg(480)->Unit(benchmark::kMillisecond);

} // namespace
