// What a user of a big model seen whole waits for, in a real window of
// 1920 x 1200 (run under an X server with a screen at least that big, e.g.
// xvfb-run -s "-screen 0 2560x1600x24"), two ways:
//
// - BM_WholeModel*: each action of a session on the model zoomed to fit,
//   with the longest single call of the page's handlers (an event handler,
//   a paint or a step of drawing while the program waits) while the action
//   runs and until the window's picture is exact again. The window paints
//   as often as the page's steps are run, the whole window each time, into
//   a picture of the window's size; the drawing that follows a paint is the
//   steps run back to back.
// - BM_WholeModel*OnScreen: the same actions in the program's real event
//   loop, the window system painting the window on the X server when its
//   frame clock ticks (one paint per frame at most, and only where it was
//   asked): how long from the action until the window shows the exact
//   picture, how many paints the window got meanwhile, and the longest time
//   the loop did not answer (the longest gap between ticks of a 1 ms timer,
//   which no tick can fill while a handler runs).
//
// Two models: the 10,000 objects of BigModel.h, and 5,000 free hexagons with
// 250 clusters of 20 hexagons and 5,000 arrows.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "BigModel.h"
#include "canvas/CommandIds.h"

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;

// The longest single call and the sum of the calls it was given, and the
// longest paint among them.
struct Probe
{
    double longest = 0.0;
    double longestPaint = 0.0;
    double total = 0.0;
    int paints = 0;

    template <class Call> double operator()(Call&& call)
    {
        const Clock::time_point start = Clock::now();
        call();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        longest = std::max(longest, ms);
        total += ms;
        return ms;
    }
};

void Pump()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// 5,000 free hexagons 100 a row with a few words each, 250 clusters of 20
// hexagons in rows below them, and 5,000 arrows: each free hexagon has one to
// the next, every tenth one to a cluster instead.
void FillClustered(HexlumeCanvas* page)
{
    std::vector<Shape*> free;
    for (int i = 0; i < 5000; ++i)
    {
        const int row = i / 100;
        const wxPoint centre(100 + (i % 100) * 174 + (row % 2) * 87, 100 + row * 151);
        auto* pHex = new Hex(centre, 0, page);
        pHex->m_text = wxString::Format("Idea number %d, with a few more words", i + 1);
        pHex->m_number = ++page->m_lastNumber;
        page->m_shapes.push_back(pHex);
        free.push_back(pHex);
    }
    for (int c = 0; c < 250; ++c)
    {
        const wxPoint origin(100 + (c % 16) * 1100, 8000 + (c / 16) * 1000);
        auto* pCluster = new Cluster(origin, 2, page);
        pCluster->InitDefaults();
        pCluster->m_rect = wxRect(origin, wxSize(1050, 950));
        pCluster->m_text = wxString::Format("Cluster %d", c);
        for (int m = 0; m < 20; ++m)
        {
            auto* pMember =
                new Hex(origin + wxPoint(130 + (m % 5) * 200, 150 + (m / 5) * 200), 0, page);
            pMember->m_text = wxString::Format("Member %d", m);
            pMember->m_number = ++page->m_lastNumber;
            pCluster->m_members.push_back(pMember);
            pMember->m_cluster = pCluster;
            pMember->m_isClustered = true;
        }
        page->m_clusters.push_back(pCluster);
    }
    for (int a = 0; a < 5000; ++a)
    {
        Shape* pHead = a % 10 == 0 ? static_cast<Shape*>(page->m_clusters[a / 10 % 250])
                                   : free[(a + 1) % 5000];
        auto* pArrow = new Arrow(free[a], pHead, (a % 3) == 2 ? 4 : (a % 3) + 1);
        pArrow->m_canvas = page;
        pArrow->m_text = a % 2 ? wxString("label") : wxString();
        page->m_arrows.push_back(pArrow);
    }
}

// A page of kWidth x kHeight shown on the screen with one of the models,
// opened at zoom 1.
class ModelWindow : public BenchPage
{
public:
    explicit ModelWindow(bool clustered)
        : BenchPage(wxSize(kWidth, kHeight)), m_window(kWidth, kHeight, 24)
    {
        wxWindow* pFrame = Page()->GetParent();
        pFrame->SetClientSize(kWidth, kHeight);
        pFrame->Show();
        Pump();
        if (clustered)
            FillClustered(Page());
        else
            bigmodel::Fill(Page());
        Page()->SetTool(ID_SELECTION);
        Page()->UpdateScrollRange();
        Probe untimed;
        PaintUntilExact(untimed);
        // Recorded as opening a file records it, the objects measured as a
        // file gives them: the first change of the session shares the copies
        // of that step.
        Page()->PushUndo();
        RunIdle(m_idle);
    }

    // What the page does while the program waits for input (its calls
    // after the events handled), as long as it has something to do.
    void RunIdle(Probe& probe)
    {
        bool more = true;
        for (int calls = 0; more && calls < 100000; ++calls)
            probe([&] { more = wxTheApp->ProcessIdle(); });
    }
    const Probe& Idle() const { return m_idle; }

    HexlumeCanvas* Canvas() const { return Page(); }

    // What the paint handler does when the window system asks for the
    // window's picture.
    void Paint(Probe& probe)
    {
        const double ms = probe(
            [&]
            {
                wxMemoryDC dc(m_window);
                Page()->PaintWindow(dc, wxRect(0, 0, kWidth, kHeight));
            });
        probe.longestPaint = std::max(probe.longestPaint, ms);
        ++probe.paints;
    }
    // The paints the page asks for until its picture is exact (one at least).
    void PaintUntilExact(Probe& probe)
    {
        do
        {
            Paint(probe);
            RunIdle(probe);
        } while (Page()->KeptPicture().HasPending() && probe.paints < 100000);
    }
    // An event handled by the page.
    void Handle(Probe& probe, wxEvent& event)
    {
        event.SetEventObject(Page());
        probe([&] { Page()->ProcessWindowEvent(event); });
    }
    void Mouse(Probe& probe, wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        Handle(probe, event);
    }
    void Key(Probe& probe, int code, bool control = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(control);
        Handle(probe, event);
    }
    // The animated zoom to fit, tick by tick as its timer would tick, each
    // tick followed by the paint it asks for, then the paints until exact.
    void ZoomToFit(Probe& probe)
    {
        HexlumeCanvas* page = Page();
        page->ZoomToFit();
        page->m_zoomTimer.Stop();
        while (page->m_zoomStep < page->m_zoomSteps)
        {
            wxTimerEvent tick(page->m_zoomTimer);
            Handle(probe, tick);
            Paint(probe);
        }
        wxTimerEvent last(page->m_zoomTimer);
        Handle(probe, last);
        PaintUntilExact(probe);
    }
    // A window point over the empty page, and the window point at the centre
    // of a shape.
    wxPoint EmptyPoint() const
    {
        for (int y = 2; y < kHeight; y += 7)
            for (int x = 2; x < kWidth; x += 7)
            {
                wxPoint pt(x, y);
                Page()->DeviceToLogical(pt);
                if (!Page()->HitTest(pt))
                    return wxPoint(x, y);
            }
        return wxPoint(2, 2);
    }
    wxPoint CentreOf(const Shape* pShape) const
    {
        wxPoint at(pShape->m_rect.x + pShape->m_rect.width / 2,
                   pShape->m_rect.y + pShape->m_rect.height / 2);
        Page()->LogicalToDevice(at);
        return at;
    }
    // Steps of a drag of the selection, each followed by the paint the window
    // gives it, then the paints until exact.
    void DragSelection(Probe& probe, int steps)
    {
        HexlumeCanvas* page = Page();
        page->m_draggedShape = page->m_selection.front();
        page->m_dragging = true;
        const wxPoint from = CentreOf(page->m_draggedShape);
        page->m_lastPoint = from;
        for (int step = 1; step <= steps; ++step)
        {
            Mouse(probe, wxEVT_MOTION, from + wxPoint(step * 3, step * 2), true);
            Paint(probe);
        }
        PaintUntilExact(probe);
    }
    // Selects 1,000 shapes that arrows leave from, spread over the model.
    void SelectThousand()
    {
        HexlumeCanvas* page = Page();
        page->Unselect(nullptr);
        for (Shape* pShape : page->m_shapes)
        {
            if (page->m_selection.size() == 1000)
                break;
            if (!pShape->m_arrows.empty())
                page->Select(pShape, false);
        }
    }

private:
    wxBitmap m_window;
    Probe m_idle;
};

// The program's real event loop on the shown window: from an action until
// the window shows the exact picture on the X server. The benchmarks run
// outside the application's main loop: this one is a loop of its own, turned
// as the main loop turns.
class ScreenLoop
{
public:
    explicit ScreenLoop(HexlumeCanvas* page) : m_page(page), m_activate(&m_loop)
    {
        m_page->Bind(wxEVT_PAINT, &ScreenLoop::OnPaint, this);
        m_heartbeat.Bind(wxEVT_TIMER, &ScreenLoop::OnTick, this);
    }
    ~ScreenLoop() { m_page->Unbind(wxEVT_PAINT, &ScreenLoop::OnPaint, this); }
    ScreenLoop(const ScreenLoop&) = delete;
    ScreenLoop& operator=(const ScreenLoop&) = delete;

    struct Figures
    {
        // From the action's first event until the window showed the exact
        // picture.
        double exactMs = 0.0;
        // The longest time the loop did not answer, the action's own
        // handlers included.
        double longestMs = 0.0;
        // The paints the window system gave the page meanwhile.
        int paints = 0;
    };
    // Runs action (which sends its events, with the loop running between
    // them through Run) and then the loop, until the picture on the screen
    // is exact.
    template <class Action> Figures Time(Action&& action)
    {
        m_paints = 0;
        m_longestGap = 0.0;
        const Clock::time_point start = Clock::now();
        m_lastTick = start;
        m_heartbeat.Start(1);
        action();
        Tick();
        bool settled = false;
        Clock::time_point settledAt;
        int paintsAtSettle = 0;
        Clock::time_point exact;
        for (;;)
        {
            Turn();
            const Clock::time_point now = Clock::now();
            const bool settledNow = !m_page->m_zoomTimer.IsRunning() && m_page->IsPictureSettled();
            if (settledNow && !settled)
            {
                settledAt = now;
                paintsAtSettle = m_paints;
            }
            settled = settledNow;
            // The paint that shows the last change, or none within a while
            // (the change showed with the paint that drew it).
            if (settled && m_paints > paintsAtSettle)
            {
                exact = now;
                break;
            }
            if (settled && now - settledAt > std::chrono::milliseconds(100))
            {
                exact = settledAt;
                break;
            }
        }
        m_heartbeat.Stop();
        Figures figures;
        figures.exactMs = std::chrono::duration<double, std::milli>(exact - start).count();
        figures.longestMs = m_longestGap;
        figures.paints = m_paints;
        return figures;
    }
    // Runs the loop for ms milliseconds (between the events of an action).
    void Run(int ms)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end)
            Turn();
    }
    void Send(wxEvent& event)
    {
        event.SetEventObject(m_page);
        m_page->ProcessWindowEvent(event);
        Tick();
    }
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        Send(event);
    }
    void Key(int code, bool control = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(control);
        Send(event);
    }

private:
    // The events that wait, else the idle handlers, else a wait for the next
    // event (a short one: the heartbeat is not always running).
    void Turn()
    {
        if (m_loop.Pending())
            m_loop.Dispatch();
        else if (!wxTheApp->ProcessIdle())
            m_loop.DispatchTimeout(5);
    }
    void Tick()
    {
        const Clock::time_point now = Clock::now();
        m_longestGap = std::max(
            m_longestGap, std::chrono::duration<double, std::milli>(now - m_lastTick).count());
        m_lastTick = now;
    }
    void OnTick(wxTimerEvent&) { Tick(); }
    void OnPaint(wxPaintEvent& event)
    {
        ++m_paints;
        event.Skip();
    }

    HexlumeCanvas* m_page;
    wxEventLoop m_loop;
    wxEventLoopActivator m_activate;
    wxTimer m_heartbeat;
    Clock::time_point m_lastTick;
    double m_longestGap = 0.0;
    int m_paints = 0;
};

void ReportOnScreen(benchmark::State& state, const char* name, const ScreenLoop::Figures& figures)
{
    state.counters[std::string(name) + "_exact_ms"] = figures.exactMs;
    state.counters[std::string(name) + "_longest_ms"] = figures.longestMs;
    state.counters[std::string(name) + "_paints"] = figures.paints;
}

// The session of WholeModelSession in the real event loop: the figures of
// each action are the time until the screen shows the exact picture, the
// longest time the loop did not answer and the paints the window got.
void WholeModelOnScreen(benchmark::State& state, bool clustered)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        ModelWindow window(clustered);
        HexlumeCanvas* page = window.Canvas();
        ScreenLoop loop(page);
        loop.Run(200);
        state.ResumeTiming();

        // Zoom to fit as its timer animates it, then zoom steps by key.
        const auto firstZoom = loop.Time([&] { page->ZoomToFit(); });
        const auto zoomIn = loop.Time([&] { loop.Key(WXK_ADD); });
        const auto zoomOut = loop.Time([&] { loop.Key(WXK_SUBTRACT); });
        loop.Time([&] { page->ZoomToFit(); });

        const wxPoint empty = window.EmptyPoint();
        const auto click = loop.Time(
            [&]
            {
                loop.Mouse(wxEVT_LEFT_DOWN, empty, true);
                loop.Run(60);
                loop.Mouse(wxEVT_LEFT_UP, empty, false);
            });
        const auto selectAll = loop.Time([&] { loop.Key('A', true); });
        const wxPoint on = window.CentreOf(page->m_shapes[page->m_shapes.size() / 2]);
        const auto press = loop.Time([&] { loop.Mouse(wxEVT_LEFT_DOWN, on, true); });
        const auto release = loop.Time([&] { loop.Mouse(wxEVT_LEFT_UP, on, false); });

        // Every free shape dragged over 20 motions a frame apart, and dropped.
        loop.Time([&] { loop.Key('A', true); });
        const auto dragAll = loop.Time(
            [&]
            {
                page->m_draggedShape = page->m_selection.front();
                page->m_dragging = true;
                const wxPoint from = window.CentreOf(page->m_draggedShape);
                page->m_lastPoint = from;
                for (int step = 1; step <= 20; ++step)
                {
                    loop.Mouse(wxEVT_MOTION, from + wxPoint(step * 3, step * 2), true);
                    loop.Run(16);
                }
                loop.Mouse(wxEVT_LEFT_UP, window.CentreOf(page->m_draggedShape), false);
            });
        const auto undo = loop.Time([&] { page->Undo(); });
        const auto redo = loop.Time([&] { page->Redo(); });

        state.PauseTiming();
        ReportOnScreen(state, "first_zoom", firstZoom);
        ReportOnScreen(state, "zoom_in", zoomIn);
        ReportOnScreen(state, "zoom_out", zoomOut);
        ReportOnScreen(state, "click", click);
        ReportOnScreen(state, "select_all", selectAll);
        ReportOnScreen(state, "press", press);
        ReportOnScreen(state, "release", release);
        ReportOnScreen(state, "drag_all_and_drop", dragAll);
        ReportOnScreen(state, "undo", undo);
        ReportOnScreen(state, "redo", redo);
        state.ResumeTiming();
    }
}

void BM_WholeModel10000OnScreen(benchmark::State& state)
{
    WholeModelOnScreen(state, false);
}
BENCHMARK(BM_WholeModel10000OnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeModelClusteredOnScreen(benchmark::State& state)
{
    WholeModelOnScreen(state, true);
}
BENCHMARK(BM_WholeModelClusteredOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

void Report(benchmark::State& state, const char* name, const Probe& probe)
{
    state.counters[std::string(name) + "_ms"] = probe.longest;
    if (probe.paints > 0)
        state.counters[std::string(name) + "_paint_ms"] = probe.longestPaint;
}

// One session on a model: every figure is the longest single call of the
// action it names, from its first event to the picture exact again.
void WholeModelSession(benchmark::State& state, bool clustered)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        ModelWindow window(clustered);
        HexlumeCanvas* page = window.Canvas();
        state.ResumeTiming();

        // The first new zoom of the page, then zoom steps by key.
        Probe firstZoom;
        window.ZoomToFit(firstZoom);
        Probe zoomStep;
        window.Key(zoomStep, WXK_ADD);
        window.PaintUntilExact(zoomStep);
        window.Key(zoomStep, WXK_SUBTRACT);
        window.PaintUntilExact(zoomStep);
        // Back to the whole model for what follows.
        Probe refit;
        window.ZoomToFit(refit);

        Probe click;
        const wxPoint empty = window.EmptyPoint();
        window.Mouse(click, wxEVT_LEFT_DOWN, empty, true);
        window.Mouse(click, wxEVT_LEFT_UP, empty, false);
        window.PaintUntilExact(click);

        Probe selectAll;
        window.Key(selectAll, 'A', true);
        window.PaintUntilExact(selectAll);

        // A press on a selected shape selects it alone; its release.
        Probe press;
        const wxPoint on = window.CentreOf(page->m_shapes[page->m_shapes.size() / 2]);
        window.Mouse(press, wxEVT_LEFT_DOWN, on, true);
        window.PaintUntilExact(press);
        Probe release;
        window.Mouse(release, wxEVT_LEFT_UP, on, false);
        window.PaintUntilExact(release);

        // Every free shape dragged (a drag that Alt-selects keeps them all).
        Probe untimed;
        window.Key(untimed, 'A', true);
        window.PaintUntilExact(untimed);
        Probe dragAll;
        window.DragSelection(dragAll, 20);
        Probe drop;
        window.Mouse(drop, wxEVT_LEFT_UP, window.CentreOf(page->m_draggedShape), false);
        window.PaintUntilExact(drop);

        Probe undo;
        undo([&] { page->Undo(); });
        Probe undoPaint;
        window.PaintUntilExact(undoPaint);

        // 1,000 shapes with their arrows, all in view, then at zoom 1.
        window.SelectThousand();
        window.PaintUntilExact(untimed);
        Probe dragThousand;
        window.DragSelection(dragThousand, 20);
        page->m_dragging = false;
        window.Mouse(untimed, wxEVT_LEFT_UP, wxPoint(5, 5), false);
        window.PaintUntilExact(untimed);
        window.SelectThousand();
        page->m_zoom = 1.0;
        page->SetScale(1.0, 1.0);
        page->Scroll(0, 0);
        window.PaintUntilExact(untimed);
        Probe dragThousandZoomOne;
        window.DragSelection(dragThousandZoomOne, 20);
        page->m_dragging = false;

        state.PauseTiming();
        Report(state, "idle_after_open", window.Idle());
        Report(state, "first_zoom", firstZoom);
        Report(state, "zoom_step", zoomStep);
        Report(state, "click", click);
        Report(state, "select_all", selectAll);
        Report(state, "press", press);
        Report(state, "release", release);
        Report(state, "drag_all", dragAll);
        Report(state, "drop", drop);
        Report(state, "undo_itself", undo);
        Report(state, "undo_paint", undoPaint);
        Report(state, "drag_1000", dragThousand);
        Report(state, "drag_1000_zoom1", dragThousandZoomOne);
        // How long until the picture was exact, in all, for a few of them.
        state.counters["select_all_exact_ms"] = selectAll.total;
        state.counters["undo_paint_exact_ms"] = undoPaint.total;
        state.counters["drag_all_paints"] = dragAll.paints;
        state.counters["zoom"] = page->m_zoom;
        state.ResumeTiming();
    }
}

void BM_WholeModel10000(benchmark::State& state)
{
    WholeModelSession(state, false);
}
BENCHMARK(BM_WholeModel10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeModelClustered(benchmark::State& state)
{
    WholeModelSession(state, true);
}
BENCHMARK(BM_WholeModelClustered)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
