// What a user of a big model seen whole waits for, in a real window of
// 1920 x 1200 (run under an X server with a screen at least that big, e.g.
// xvfb-run -s "-screen 0 2560x1600x24"): each action of a session on the
// model zoomed to fit, with the longest single call of the page's handlers
// (an event handler or a paint) while the action runs and until the window's
// picture is exact again. The window paints as the page asks (the whole
// window each time), into a picture of the window's size, as in
// WindowBench.cpp.
//
// Two models: the 10,000 objects of BigModel.h, and 5,000 free hexagons with
// 250 clusters of 20 hexagons and 5,000 arrows.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>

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
        for (int calls = 0; more && calls < 1000; ++calls)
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
            Paint(probe);
        while (Page()->KeptPicture().HasPending() && probe.paints < 100000);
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
