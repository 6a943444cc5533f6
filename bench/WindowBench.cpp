// What a user waits for on a big model, in a real window of 1920 x 1080 (run
// under an X server with a screen at least that big, e.g. xvfb-run -s
// "-screen 0 2560x1600x24"): a repaint of an unchanged view of the whole
// 5,000-hexagon model, the first paint at a new zoom, the frames of the
// animated zoom to fit, the hit test and the hover of a mouse move on the
// 10,000-object model (alone, and through the window system in the main
// window with the paints it brings), a drag step of 1,000 selected shapes
// with their arrows, and the main window started with that model against one
// started empty.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "BigModel.h"
#include "app/HexlumeMain.h"
#include "canvas/CommandIds.h"
#include "shapes/TextLayout.h"
#include "shapes/TextSprite.h"

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Milliseconds of the thread's CPU time, which a machine shared with other
// work does not stretch.
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs loop for ms milliseconds: what arrives is handled, and the window
// system paints when its frame clock ticks, as in the program's own loop.
void RunFor(wxEventLoopBase& loop, int ms)
{
    bool done = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   done = true;
                   loop.WakeUp();
               });
    timer.StartOnce(ms);
    while (!done)
        loop.Dispatch();
}

void Pump()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// A page of kWidth x kHeight shown on the screen. The toolkit paints a
// window when its frame clock next ticks, which a benchmark cannot wait for
// without timing the clock: the window's paint is done here as its paint
// handler does it, into a picture of the window's size.
class WindowPage : public BenchPage
{
public:
    WindowPage() : BenchPage(wxSize(kWidth, kHeight)), m_window(kWidth, kHeight, 24)
    {
        wxWindow* pFrame = Page()->GetParent();
        pFrame->SetClientSize(kWidth, kHeight);
        pFrame->Show();
        Pump();
    }

    void SetZoom(double zoom)
    {
        Page()->m_zoom = zoom;
        Page()->SetScale(zoom, zoom);
    }
    // What the paint handler does when the window system asks for the
    // window's picture.
    void Paint()
    {
        wxMemoryDC dc(m_window);
        Page()->PaintWindow(dc, wxRect(0, 0, kWidth, kHeight));
    }
    void Repaint() { Paint(); }
    // The paints that follow a new view's first one until its picture is
    // exact, as the page asks for them: how many, the slowest, and all of
    // them together (milliseconds).
    struct Rest
    {
        int paints = 0;
        double slowest = 0;
        double total = 0;
    };
    Rest PaintUntilExact()
    {
        Rest rest;
        while (Page()->KeptPicture().HasPending())
        {
            const Clock::time_point start = Clock::now();
            Paint();
            const double took = Milliseconds(start);
            rest.slowest = std::max(rest.slowest, took);
            rest.total += took;
            ++rest.paints;
        }
        return rest;
    }
    // The zoom that shows the whole model from the page's origin.
    double FitZoom() const
    {
        const wxRect box = Page()->GetModelBoundingBox();
        return std::max(HexlumeCanvas::kMinZoom, std::min(double(kWidth) / (box.GetRight() + 1),
                                                          double(kHeight) / (box.GetBottom() + 1)));
    }

private:
    wxBitmap m_window;
};

// The 5,000 hexagons of the paint benchmarks, edge to edge with their texts.
void FillHexagons(HexlumeCanvas* page, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const int row = i / 100;
        const int column = i % 100;
        const wxPoint centre(100 + column * 174 + (row % 2) * 87, 100 + row * 151);
        auto* pHex = new Hex(centre, 0, page);
        pHex->m_text = wxString::Format("Idea number %d, with a few more words", i + 1);
        pHex->m_number = ++page->m_lastNumber;
        page->m_shapes.push_back(pHex);
    }
}

// A mouse move with the left button down to window point at.
void DragTo(HexlumeCanvas* page, const wxPoint& at)
{
    wxMouseEvent move(wxEVT_MOTION);
    move.m_leftDown = true;
    move.SetPosition(at);
    page->ProcessWindowEvent(move);
}

// A repaint of a view that did not change, as the window system asks for
// (an overlay scrollbar fading, a window passing over).
void BM_RepaintWholeModel5000(benchmark::State& state)
{
    WindowPage page;
    FillHexagons(page.Page(), 5000);
    page.SetZoom(page.FitZoom());
    page.Repaint();
    page.PaintUntilExact();
    for (auto _ : state)
        page.Repaint();
    state.counters["zoom"] = page.Page()->m_zoom;
}
BENCHMARK(BM_RepaintWholeModel5000)->Unit(benchmark::kMillisecond);

// The first paint after the zoom changed to one never shown before (the
// picture before, scaled, with what the paint's budget draws exactly), and
// the paints that follow until the picture is exact: how many, the slowest,
// and all of them together.
void BM_FirstPaintAtNewZoom5000(benchmark::State& state)
{
    WindowPage page;
    FillHexagons(page.Page(), 5000);
    const double fit = page.FitZoom();
    page.SetZoom(fit);
    page.Repaint();
    page.PaintUntilExact();
    int step = 0;
    double paints = 0, slowest = 0, untilExact = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        page.SetZoom(fit * (0.8 + 0.001 * (++step % 200)));
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        page.Repaint();
        const double first = Milliseconds(start);
        state.PauseTiming();
        const WindowPage::Rest rest = page.PaintUntilExact();
        paints += 1 + rest.paints;
        slowest = std::max({slowest, first, rest.slowest});
        untilExact += first + rest.total;
        state.ResumeTiming();
    }
    state.counters["paints"] = paints / state.iterations();
    state.counters["slowest_ms"] = slowest;
    state.counters["exact_after_ms"] = untilExact / state.iterations();
}
BENCHMARK(BM_FirstPaintAtNewZoom5000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first paint after zooming back to the zoom shown before (a zoom in and
// out again, the view of the whole model after a look at a part of it).
void BM_PaintAtZoomShownBefore5000(benchmark::State& state)
{
    WindowPage page;
    FillHexagons(page.Page(), 5000);
    const double zooms[] = {page.FitZoom(), page.FitZoom() * 1.25};
    for (double zoom : zooms)
    {
        page.SetZoom(zoom);
        page.Repaint();
        page.PaintUntilExact();
    }
    int step = 0;
    double slowest = 0, untilExact = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        page.SetZoom(zooms[++step % 2]);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        page.Repaint();
        const double first = Milliseconds(start);
        state.PauseTiming();
        const WindowPage::Rest rest = page.PaintUntilExact();
        slowest = std::max({slowest, first, rest.slowest});
        untilExact += first + rest.total;
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["exact_after_ms"] = untilExact / state.iterations();
}
BENCHMARK(BM_PaintAtZoomShownBefore5000)->Unit(benchmark::kMillisecond)->Iterations(6);

// A whole zoom to fit from zoom 1, frame by frame as the timer ticks: the
// mean and the slowest frame, the last one (the exact paint at the target
// zoom), and the mean and slowest of the frames between.
void BM_ZoomToFitFrames5000(benchmark::State& state)
{
    WindowPage page;
    FillHexagons(page.Page(), 5000);
    HexlumeCanvas* canvas = page.Page();
    double slowest = 0.0, sum = 0.0, last = 0.0;
    double betweenSum = 0.0, betweenSlowest = 0.0;
    double restSlowest = 0.0, untilExact = 0.0;
    int frames = 0, between = 0, runs = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        page.SetZoom(1.0);
        canvas->Scroll(0, 0);
        page.Repaint();
        page.PaintUntilExact();
        canvas->ZoomToFit();
        canvas->m_zoomTimer.Stop();
        state.ResumeTiming();
        while (canvas->m_zoomStep < canvas->m_zoomSteps)
        {
            const Clock::time_point start = Clock::now();
            wxTimerEvent tick(canvas->m_zoomTimer);
            canvas->ProcessWindowEvent(tick);
            page.Paint();
            const double ms = Milliseconds(start);
            slowest = std::max(slowest, ms);
            sum += ms;
            last = ms;
            ++frames;
            // The frames before the last show the kept picture scaled.
            if (canvas->m_zoomStep < canvas->m_zoomSteps)
            {
                betweenSum += ms;
                betweenSlowest = std::max(betweenSlowest, ms);
                ++between;
            }
        }
        state.PauseTiming();
        const WindowPage::Rest rest = page.PaintUntilExact();
        restSlowest = std::max(restSlowest, rest.slowest);
        untilExact += last + rest.total;
        ++runs;
        wxTimerEvent tick(canvas->m_zoomTimer);
        canvas->ProcessWindowEvent(tick);
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = sum / frames;
    state.counters["rest_slowest_ms"] = restSlowest;
    state.counters["exact_after_ms"] = untilExact / runs;
    state.counters["slowest_ms"] = slowest;
    state.counters["last_ms"] = last;
    state.counters["between_ms"] = between ? betweenSum / between : 0.0;
    state.counters["between_slowest_ms"] = betweenSlowest;
}
BENCHMARK(BM_ZoomToFitFrames5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Points spread over the big model, on objects and between them.
std::vector<wxPoint> ModelPoints(HexlumeCanvas* page, int count)
{
    const wxRect box = page->GetModelBoundingBox();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(box.x, box.GetRight());
    std::uniform_int_distribution<int> y(box.y, box.GetBottom());
    std::vector<wxPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

void BM_HitTest10000(benchmark::State& state)
{
    BenchPage page;
    bigmodel::Fill(page.Page());
    const std::vector<wxPoint> points = ModelPoints(page.Page(), 1000);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.Page()->HitTest(points[i++ % points.size()]));
}
BENCHMARK(BM_HitTest10000)->Unit(benchmark::kMicrosecond);

// A mouse move over the page with the selection tool: the hit test, the
// cursor and the hint in the status bar.
void BM_HoverMove10000(benchmark::State& state)
{
    WindowPage page;
    bigmodel::Fill(page.Page());
    page.Page()->SetTool(ID_SELECTION);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
    for (auto _ : state)
    {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(x(random), y(random)));
        page.Page()->ProcessWindowEvent(move);
    }
}
BENCHMARK(BM_HoverMove10000)->Unit(benchmark::kMicrosecond);

// Pointer moves over the 10,000-object model in the main window, through the
// window system and the program's event loop, the paints they bring
// included: the CPU time of a move, how many paints of the page it brings
// and how many window pixels they copy from the page's kept picture, at the
// view the model opens with, then seen whole; and the CPU time of as long
// with the pointer still, right after the moves (idle_ms).
void BM_HoverMoveInWindow10000(benchmark::State& state)
{
    const bigmodel::File file;
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    auto* pFrame = new HexlumeFrame(nullptr, wxID_ANY);
    pFrame->SetPosition(wxPoint(0, 0));
    pFrame->SetSize(wxSize(kWidth, kHeight));
    pFrame->Show(true);
    pFrame->OpenModelInNewPage(file.Path());
    HexlumeCanvas* page = pFrame->GetCurrentCanvas();
    page->SetTool(ID_SELECTION);
    int paints = 0, motions = 0;
    page->Bind(wxEVT_PAINT,
               [&](wxPaintEvent& event)
               {
                   ++paints;
                   event.Skip();
               });
    page->Bind(wxEVT_MOTION,
               [&](wxMouseEvent& event)
               {
                   ++motions;
                   event.Skip();
               });
    auto settle = [&]
    {
        for (int i = 0; i < 200 && !page->IsPictureSettled(); ++i)
            RunFor(loop, 50);
        RunFor(loop, 1500);
    };
    wxUIActionSimulator sim;
    std::mt19937 random(5);
    const int kWait = 60;
    const wxSize client = page->GetClientSize();
    std::uniform_int_distribution<int> x(40, client.x - 40), y(40, client.y - 40);
    sim.MouseMove(page->ClientToScreen(wxPoint(x(random), y(random))));
    settle();
    struct Figures
    {
        double ms = 0, paints = 0, copied = 0, motions = 0;
    };
    auto moves = [&](int count)
    {
        Figures figures;
        paints = 0;
        motions = 0;
        const double copiedBefore = PageBacking::PixelsShown();
        const double start = CpuMilliseconds();
        for (int i = 0; i < count; ++i)
        {
            sim.MouseMove(page->ClientToScreen(wxPoint(x(random), y(random))));
            RunFor(loop, kWait);
        }
        figures.ms = (CpuMilliseconds() - start) / count;
        figures.paints = double(paints) / count;
        figures.copied = (PageBacking::PixelsShown() - copiedBefore) / count;
        figures.motions = double(motions) / count;
        return figures;
    };
    Figures opened, whole;
    double idle = 0;
    for (auto _ : state)
    {
        opened = moves(30);
        {
            const double start = CpuMilliseconds();
            for (int i = 0; i < 30; ++i)
                RunFor(loop, kWait);
            idle = (CpuMilliseconds() - start) / 30;
        }
        page->ZoomToFit();
        while (page->m_zoomTimer.IsRunning())
            RunFor(loop, 20);
        settle();
        whole = moves(30);
    }
    state.counters["move_ms"] = opened.ms;
    state.counters["paints_a_move"] = opened.paints;
    state.counters["copied_a_move"] = opened.copied;
    state.counters["motions_a_move"] = opened.motions;
    state.counters["whole_move_ms"] = whole.ms;
    state.counters["whole_paints_a_move"] = whole.paints;
    state.counters["whole_copied_a_move"] = whole.copied;
    state.counters["idle_ms"] = idle;
    pFrame->Destroy();
    while (loop.Pending())
        loop.Dispatch();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_HoverMoveInWindow10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One step of dragging 1,000 selected shapes (each with its arrows) at zoom 1,
// the repaint that follows included.
void BM_DragStep1000(benchmark::State& state)
{
    WindowPage page;
    HexlumeCanvas* canvas = page.Page();
    bigmodel::Fill(canvas);
    canvas->SetTool(ID_SELECTION);
    // Every shape that arrows leave from, spread over the model.
    int arrows = 0;
    for (Shape* pShape : canvas->m_shapes)
    {
        if (canvas->m_selection.size() == 1000)
            break;
        if (pShape->m_arrows.empty())
            continue;
        canvas->Select(pShape);
        arrows += int(pShape->m_arrows.size());
    }
    canvas->m_draggedShape = canvas->m_selection.front();
    canvas->m_dragging = true;
    canvas->m_lastPoint = wxPoint(500, 500);
    // The view as it stands before the press (painted more than once).
    page.Repaint();
    page.PaintUntilExact();
    int step = 0;
    double moving = 0.0;
    const std::size_t piecesBefore = TextLayout::PiecesDrawn();
    const std::size_t compositedBefore = TextSprite::CompositedCount();
    for (auto _ : state)
    {
        const int there = ++step % 2;
        const Clock::time_point start = Clock::now();
        DragTo(canvas, wxPoint(500 + there * 7, 500 + there * 3));
        moving += Milliseconds(start);
        page.Paint();
    }
    canvas->m_dragging = false;
    state.counters["move_ms"] = moving / state.iterations();
    // Texts drawn directly, and pictures of texts composited, per step.
    state.counters["texts_drawn"] =
        double(TextLayout::PiecesDrawn() - piecesBefore) / state.iterations();
    state.counters["texts_composited"] =
        double(TextSprite::CompositedCount() - compositedBefore) / state.iterations();
    state.counters["selected"] = double(canvas->m_selection.size());
    state.counters["arrows"] = arrows;
}
BENCHMARK(BM_DragStep1000)->Unit(benchmark::kMillisecond);

// One step of dragging one hexagon of the 5,000-hexagon model seen whole,
// the repaint that follows included.
void BM_DragOneShapeWholeModel5000(benchmark::State& state)
{
    WindowPage page;
    HexlumeCanvas* canvas = page.Page();
    FillHexagons(canvas, 5000);
    page.SetZoom(page.FitZoom());
    canvas->SetTool(ID_SELECTION);
    Shape* pDragged = canvas->m_shapes[2550];
    canvas->Select(pDragged);
    canvas->m_draggedShape = pDragged;
    canvas->m_dragging = true;
    wxPoint at = pDragged->m_rect.GetPosition();
    canvas->LogicalToDevice(at);
    canvas->m_lastPoint = at;
    page.Repaint();
    page.PaintUntilExact();
    int step = 0;
    for (auto _ : state)
    {
        const int there = ++step % 2;
        DragTo(canvas, at + wxPoint(there * 7, there * 3));
        page.Paint();
    }
    canvas->m_dragging = false;
}
BENCHMARK(BM_DragOneShapeWholeModel5000)->Unit(benchmark::kMillisecond);

// A click that selects a hexagon of the 5,000-hexagon model seen whole (a
// press and a release on it, one after the other on two hexagons), the
// repaint that follows included.
void BM_ClickShapeWholeModel5000(benchmark::State& state)
{
    WindowPage page;
    HexlumeCanvas* canvas = page.Page();
    FillHexagons(canvas, 5000);
    page.SetZoom(page.FitZoom());
    canvas->SetTool(ID_SELECTION);
    page.Repaint();
    page.PaintUntilExact();
    wxPoint at[2];
    for (int i = 0; i < 2; ++i)
    {
        const wxRect r = canvas->m_shapes[2550 + i * 7]->m_rect;
        at[i] = wxPoint(r.x + r.width / 2, r.y + r.height / 2);
        canvas->LogicalToDevice(at[i]);
    }
    int step = 0;
    for (auto _ : state)
    {
        const wxPoint pt = at[++step % 2];
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(pt);
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            canvas->ProcessWindowEvent(event);
        }
        page.Paint();
    }
}
BENCHMARK(BM_ClickShapeWholeModel5000)->Unit(benchmark::kMillisecond);

// The main window started as a user starts it with a file, until the page has
// painted the model, and started with its empty first page alone.
double StartWindow(const wxString& path, double* opening = nullptr)
{
    // The benchmarks run outside the application's main loop: this one
    // needs a loop of its own to receive the window's first paint.
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    const Clock::time_point start = Clock::now();
    auto* pFrame = new HexlumeFrame(nullptr, wxID_ANY);
    pFrame->Show(true);
    if (!path.empty())
    {
        const Clock::time_point open = Clock::now();
        pFrame->OpenModelInNewPage(path);
        if (opening)
            *opening += Milliseconds(open);
    }
    HexlumeCanvas* page = pFrame->GetCurrentCanvas();
    bool painted = false;
    page->Bind(wxEVT_PAINT,
               [&painted](wxPaintEvent& event)
               {
                   painted = true;
                   event.Skip();
               });
    while (!painted)
        loop.Dispatch();
    const double ms = Milliseconds(start);
    pFrame->Destroy();
    while (loop.Pending())
        loop.Dispatch();
    wxTheApp->ProcessIdle();
    return ms;
}

void BM_StartWithModel10000(benchmark::State& state)
{
    const bigmodel::File file;
    double empty = 0.0, model = 0.0, opening = 0.0;
    for (auto _ : state)
    {
        empty += StartWindow(wxString());
        model += StartWindow(file.Path(), &opening);
    }
    state.counters["open_ms"] = opening / state.iterations();
    state.counters["empty_ms"] = empty / state.iterations();
    state.counters["model_ms"] = model / state.iterations();
    state.counters["more_ms"] = (model - empty) / state.iterations();
}
BENCHMARK(BM_StartWithModel10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
