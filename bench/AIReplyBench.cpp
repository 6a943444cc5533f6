// An AI reply cut into ideas, and the ideas added to a page as hexagons. The
// same sentences come as one long line and one sentence a line: the cutting
// must cost the same in both, growing with the reply's length only (it once
// scanned the rest of a line again for every sentence of it: 39 s for one
// line of 480 KB). The arguments are the reply's size in KB, up to the size
// an AI reply may have.
#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "BenchUtil.h"
#include "FakeService.h"
#include "ai/AIAssistant.h"
#include "ai/AIReply.h"
#include "ai/SplitIdeas.h"
#include "platform/WebRequestEvent.h"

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

// The whole handling of an answer on the window's thread, as the main window
// meets it: the body comes from a real local service without a length (as
// the services send theirs), is received, read and split, and its ideas
// become hexagons on the page; the boxes that tell the user are answered at
// once. Its CPU time is what the window is blocked for: for answers of 8 MB,
// and for the longest answer that is still read, one line of ideas.
namespace
{

// Answers every box at once, as if the user pressed Return.
class AnswerEveryBox : public wxModalDialogHook
{
public:
    AnswerEveryBox() { Register(); }
    ~AnswerEveryBox() override { Unregister(); }
    int Enter(wxDialog*) override
    {
        ++m_boxes;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    int m_boxes = 0;
};

// Hands the state events to its assistant, as the main window does.
class AnswerHost : public wxEvtHandler
{
public:
    explicit AnswerHost(HexlumeCanvas* page) : m_assistant(this)
    {
        Bind(EVT_WEBREQUEST_STATE,
             [this, page](WebRequestEvent& event) { m_assistant.OnRequestState(event, page); });
    }
    AIAssistant m_assistant;
};

// Runs an event loop until pred holds, sleeping in between.
template <class Pred> void LoopUntil(Pred pred)
{
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (pred())
                       loop.ScheduleExit();
               });
    timer.Start(2);
    loop.Run();
}

void AnswerToPage(benchmark::State& state, const std::string& text)
{
    FakeService service;
    if (!service.Started())
    {
        state.SkipWithError("the local service did not start");
        return;
    }
    const std::string body = nlohmann::json{{"choices", {{{"message", {{"content", text}}}}}}}.dump();
    FakeService::Answer answer{200, body};
    answer.unsized = true;
    service.Route("/v1/chat/completions", answer);
    BenchPage page;
    AnswerHost host(page.Page());
    AnswerEveryBox boxes;
    const wxString key = "sk-" + wxString(57, 'k');
    size_t shapes = 0;
    for (auto _ : state)
    {
        host.m_assistant.AskOpenAI(service.BaseUrl(), key, page.Page(), "Gardens",
                                   "A short phrase", "gpt-4.1-nano", 15);
        LoopUntil([&host] { return host.m_assistant.GetPendingCount() == 0; });
        state.PauseTiming();
        HexlumeCanvas* pPage = page.Page();
        shapes = pPage->m_shapes.size();
        pPage->m_history.Clear();
        PageModel model{pPage->m_shapes, pPage->m_clusters, pPage->m_arrows, pPage};
        Snapshot::DeleteModel(model);
        state.ResumeTiming();
    }
    state.counters["body_bytes"] = double(body.size());
    state.counters["shapes"] = double(shapes);
    state.counters["boxes"] = double(boxes.m_boxes) / double(state.iterations());
}

void BM_AnswerOf8MBOneIdeaLine(benchmark::State& state)
{
    AnswerToPage(state, std::string(8000000, 'a'));
}
BENCHMARK(BM_AnswerOf8MBOneIdeaLine)->Unit(benchmark::kMillisecond);

void BM_AnswerOf8MB600000Ideas(benchmark::State& state)
{
    std::string text;
    for (int i = 1; i <= 600000; ++i)
        text += "Idea " + std::to_string(i) + "\n";
    AnswerToPage(state, text);
}
BENCHMARK(BM_AnswerOf8MB600000Ideas)->Unit(benchmark::kMillisecond);

void BM_AnswerAtTheLimitOneIdeaLine(benchmark::State& state)
{
    AnswerToPage(state, std::string(AIAssistant::kMaxReplySize - 100, 'a'));
}
BENCHMARK(BM_AnswerAtTheLimitOneIdeaLine)->Unit(benchmark::kMillisecond);

} // namespace
