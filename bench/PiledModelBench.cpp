// Many objects on few places: models whose objects lie on top of each other,
// edited through the page's own handlers and commands, each edit timed once
// (milliseconds of the thread's CPU time, which a machine shared with other
// work does not stretch; one counter per edit, the model opened from its
// file too):
//   - 50,000 rectangles piled on five places;
//   - one rectangle with 100,000 arrows to itself;
//   - 30,000 empty clusters piled on five places;
//   - 15,000 clusters of two rectangles piled on five places.
// Every edit must stay within seconds on such a model: none may search a
// list of the page's objects, nor record the whole page, once per object.
// And the painting of the 50,000 rectangles, seen whole, before and after
// selecting them all, and their window's first show.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <time.h>

#include <algorithm>
#include <string>

#include "BigModel.h"
#include "canvas/CommandIds.h"

namespace
{

double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

const wxPoint kPlaces[] = {{300, 300}, {900, 300}, {1500, 300}, {300, 900}, {900, 900}};
constexpr int kPlaceCount = 5;

// A key as the window delivers it to the page.
void Key(HexlumeCanvas* page, int keyCode, bool control = false)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetControlDown(control);
    event.SetEventObject(page);
    page->ProcessWindowEvent(event);
}

// A mouse event at a window point (the page unscrolled at zoom 1: a model
// point too).
void Mouse(HexlumeCanvas* page, wxEventType type, const wxPoint& pt, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(pt);
    event.m_leftDown = leftDown;
    event.SetEventObject(page);
    page->ProcessWindowEvent(event);
}

// A drag of the whole selection from a point of the pile to another: the
// press that adds to the selection (Alt held) cannot be sent, so the drag
// starts as that press leaves it; then motion steps and the release.
void DragSelection(HexlumeCanvas* page, const wxPoint& from, const wxPoint& to)
{
    page->SetTool(ID_SELECTION);
    page->PushUndo();
    page->m_draggedShape = page->m_selection.front();
    page->m_dragging = true;
    page->m_lastPoint = from;
    for (int i = 1; i <= 4; ++i)
        Mouse(page, wxEVT_MOTION, from + wxPoint((to.x - from.x) * i / 4, (to.y - from.y) * i / 4),
              true);
    Mouse(page, wxEVT_LEFT_UP, to, false);
}

// A rubber band from an empty corner over the whole model.
void RubberBand(HexlumeCanvas* page, const wxPoint& to)
{
    page->SetTool(ID_SELECTION);
    Mouse(page, wxEVT_LEFT_DOWN, wxPoint(5, 5), true);
    Mouse(page, wxEVT_MOTION, to, true);
    Mouse(page, wxEVT_LEFT_UP, to, false);
}

// While one lives, every modal dialog (the new cluster's title box) is
// answered with Cancel without being shown.
class CancelDialogs : public wxModalDialogHook
{
public:
    CancelDialogs() { Register(); }
    ~CancelDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Times each edit once and reports it as a counter.
class Edits
{
public:
    explicit Edits(benchmark::State& state) : m_state(state) {}
    template <class Edit> void Time(const char* name, Edit edit)
    {
        const double start = CpuMilliseconds();
        edit();
        m_state.counters[std::string(name) + "_ms"] = CpuMilliseconds() - start;
    }
    void Count(const char* name, double value) { m_state.counters[name] = value; }

private:
    benchmark::State& m_state;
};

// The page's model saved to a file and opened on a page of its own.
void TimeOpening(Edits& edits, HexlumeCanvas* source)
{
    wxString path = bigmodel::TempPath(".hxm");
    source->SaveModel(path);
    {
        BenchPage opened;
        edits.Time("open", [&] { opened.Page()->LoadModel(path, false); });
    }
    wxRemoveFile(path);
}

constexpr int kRectangles = 50000;

void BM_PiledRectangles50000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        BenchPage bench;
        HexlumeCanvas* page = bench.Page();
        {
            // Made as a paste makes its objects: the scroll range measured once.
            const HexlumeCanvas::ScrollRangeBatch batch(*page);
            for (int i = 0; i < kRectangles; ++i)
            {
                Shape* pShape =
                    page->AddRectangle(kPlaces[i % kPlaceCount].x, kPlaces[i % kPlaceCount].y, 0);
                pShape->m_text = wxString::Format("Idea %d", i);
            }
        }
        page->PushUndo();
        TimeOpening(edits, page);
        edits.Time("select_all", [&] { Key(page, 'A', true); });
        edits.Time("key_move", [&] { Key(page, WXK_RIGHT); });
        edits.Time("drag", [&] { DragSelection(page, wxPoint(300, 300), wxPoint(340, 320)); });
        edits.Time("undo", [&] { page->Undo(); });
        edits.Time("redo", [&] { page->Redo(); });
        edits.Time("rubber_band", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Count("selected", double(page->m_selection.size()));
        edits.Time("copy", [&] { Key(page, 'C', true); });
        edits.Time("paste", [&] { Key(page, 'V', true); });
        edits.Count("shapes", double(page->m_shapes.size()));
        edits.Time("undo_paste", [&] { page->Undo(); });
        edits.Time("select_all_again", [&] { Key(page, 'A', true); });
        edits.Time("delete", [&] { Key(page, WXK_DELETE); });
        edits.Time("undo_delete", [&] { page->Undo(); });
        edits.Time("select_all_to_group", [&] { Key(page, 'A', true); });
        edits.Time("group",
                   [&]
                   {
                       const CancelDialogs cancel;
                       page->CreateCluster(2);
                   });
        edits.Count("members", page->m_clusters.empty()
                                   ? 0.0
                                   : double(page->m_clusters.back()->m_members.size()));
        edits.Time("undo_group", [&] { page->Undo(); });
        // A press on the pile selects the rectangle on top of it, a drag
        // moves it alone.
        page->SetTool(ID_SELECTION);
        edits.Time("drag_one",
                   [&]
                   {
                       Mouse(page, wxEVT_LEFT_DOWN, wxPoint(900, 300), true);
                       for (int i = 1; i <= 4; ++i)
                           Mouse(page, wxEVT_MOTION, wxPoint(900 + 10 * i, 300 + 5 * i), true);
                       Mouse(page, wxEVT_LEFT_UP, wxPoint(940, 320), false);
                   });
    }
}
BENCHMARK(BM_PiledRectangles50000)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kSelfArrows = 100000;

void BM_RectangleWithArrowsToItself100000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        BenchPage bench;
        HexlumeCanvas* page = bench.Page();
        page->SetTool(ID_SELECTION);
        Shape* pRectangle = page->AddRectangle(600, 600, 0);
        edits.Time("make_arrows",
                   [&]
                   {
                       for (int i = 0; i < kSelfArrows; ++i)
                       {
                           auto* pArrow = new Arrow(pRectangle, pRectangle, i % 3 == 1 ? 2 : 1);
                           pArrow->m_canvas = page;
                           page->m_arrows.push_back(pArrow);
                       }
                   });
        page->PushUndo();
        TimeOpening(edits, page);
        edits.Time("select_all", [&] { Key(page, 'A', true); });
        edits.Time("key_move", [&] { Key(page, WXK_RIGHT); });
        edits.Time("click",
                   [&]
                   {
                       Mouse(page, wxEVT_LEFT_DOWN, wxPoint(600, 600), true);
                       Mouse(page, wxEVT_LEFT_UP, wxPoint(600, 600), false);
                   });
        edits.Time("drag",
                   [&]
                   {
                       Mouse(page, wxEVT_LEFT_DOWN, wxPoint(600, 600), true);
                       for (int i = 1; i <= 4; ++i)
                           Mouse(page, wxEVT_MOTION, wxPoint(600 + 10 * i, 600 + 5 * i), true);
                       Mouse(page, wxEVT_LEFT_UP, wxPoint(640, 620), false);
                   });
        edits.Time("undo", [&] { page->Undo(); });
        edits.Time("redo", [&] { page->Redo(); });
        edits.Time("select_all_again", [&] { Key(page, 'A', true); });
        edits.Time("copy", [&] { Key(page, 'C', true); });
        edits.Time("paste", [&] { Key(page, 'V', true); });
        edits.Time("rubber_band", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("delete", [&] { Key(page, WXK_DELETE); });
        edits.Count("arrows_after_delete", double(page->m_arrows.size()));
        edits.Time("undo_delete", [&] { page->Undo(); });
        edits.Count("arrows", double(page->m_arrows.size()));
        edits.Time("redo_delete", [&] { page->Redo(); });
        edits.Time("undo_again", [&] { page->Undo(); });
    }
}
BENCHMARK(BM_RectangleWithArrowsToItself100000)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kEmptyClusters = 30000;

void BM_PiledEmptyClusters30000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        BenchPage bench;
        HexlumeCanvas* page = bench.Page();
        for (int i = 0; i < kEmptyClusters; ++i)
        {
            const wxPoint place = kPlaces[i % kPlaceCount];
            auto* pCluster = new Cluster(place, 2, page);
            pCluster->InitDefaults();
            pCluster->m_rect = wxRect(place, wxSize(400, 300));
            pCluster->m_text = wxString::Format("Cluster %d", i);
            page->m_clusters.push_back(pCluster);
        }
        page->PushUndo();
        TimeOpening(edits, page);
        edits.Time("rubber_band", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Count("selected", double(page->m_selection.size()));
        edits.Time("key_move", [&] { Key(page, WXK_RIGHT); });
        edits.Time("drag", [&] { DragSelection(page, wxPoint(320, 320), wxPoint(360, 340)); });
        edits.Time("undo", [&] { page->Undo(); });
        edits.Time("redo", [&] { page->Redo(); });
        edits.Time("collapse_all", [&] { page->CollapseAllClusters(); });
        edits.Time("expand_all", [&] { page->ExpandAllClusters(); });
        edits.Time("rubber_band_again", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("reorganise", [&] { page->RelayoutCluster(nullptr); });
        edits.Time("copy", [&] { Key(page, 'C', true); });
        edits.Time("paste", [&] { Key(page, 'V', true); });
        edits.Count("clusters", double(page->m_clusters.size()));
        edits.Time("undo_paste", [&] { page->Undo(); });
        edits.Time("rubber_band_to_delete", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("delete", [&] { Key(page, WXK_DELETE); });
        edits.Time("undo_delete", [&] { page->Undo(); });
        edits.Time("rubber_band_to_uncluster", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("uncluster", [&] { page->Uncluster(); });
        edits.Time("undo_uncluster", [&] { page->Undo(); });
    }
}
BENCHMARK(BM_PiledEmptyClusters30000)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kClustersOfTwo = 15000;

// Clusters of two rectangles, piled as the empty ones are: edits that
// re-pack, hide, dissolve or delete every cluster's members.
void BM_PiledClustersOfTwo15000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        BenchPage bench;
        HexlumeCanvas* page = bench.Page();
        for (int i = 0; i < kClustersOfTwo; ++i)
        {
            const wxPoint place = kPlaces[i % kPlaceCount];
            auto* pCluster = new Cluster(place, 2, page);
            pCluster->InitDefaults();
            pCluster->m_rect = wxRect(place - wxPoint(60, 70), wxSize(480, 300));
            pCluster->m_text = wxString::Format("Cluster %d", i);
            page->m_clusters.push_back(pCluster);
            for (int m = 0; m < 2; ++m)
            {
                auto* pMember = new Shape(place + wxPoint(90 + 180 * m, 67), 0, page);
                pMember->m_text = wxString::Format("Member %d of %d", m, i);
                pCluster->AddMember(pMember);
            }
        }
        page->PushUndo();
        TimeOpening(edits, page);
        edits.Time("rubber_band", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Count("selected", double(page->m_selection.size()));
        edits.Time("reorganise", [&] { page->RelayoutCluster(nullptr); });
        edits.Time("undo_reorganise", [&] { page->Undo(); });
        edits.Time("collapse_all", [&] { page->CollapseAllClusters(); });
        edits.Time("expand_all", [&] { page->ExpandAllClusters(); });
        edits.Time("rubber_band_to_move", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("key_move", [&] { Key(page, WXK_RIGHT); });
        edits.Time("undo", [&] { page->Undo(); });
        edits.Time("redo", [&] { page->Redo(); });
        edits.Time("rubber_band_to_copy", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("copy", [&] { Key(page, 'C', true); });
        edits.Time("paste", [&] { Key(page, 'V', true); });
        edits.Time("undo_paste", [&] { page->Undo(); });
        edits.Time("rubber_band_to_uncluster", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("uncluster", [&] { page->Uncluster(); });
        edits.Count("freed", double(page->m_shapes.size()));
        edits.Time("undo_uncluster", [&] { page->Undo(); });
        edits.Time("rubber_band_to_delete", [&] { RubberBand(page, wxPoint(1990, 1990)); });
        edits.Time("delete", [&] { Key(page, WXK_DELETE); });
        edits.Time("undo_delete", [&] { page->Undo(); });
    }
}
BENCHMARK(BM_PiledClustersOfTwo15000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window's paints on a pile until its picture is exact (the page draws
// within a budget a paint), all together and the slowest of them: the first
// picture, and the one after selecting every object.
void BM_PaintAfterSelectingPiledRectangles50000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        BenchPage bench(wxSize(1600, 1000));
        HexlumeCanvas* page = bench.Page();
        page->GetParent()->Show();
        {
            const HexlumeCanvas::ScrollRangeBatch batch(*page);
            for (int i = 0; i < kRectangles; ++i)
                page->AddRectangle(kPlaces[i % kPlaceCount].x, kPlaces[i % kPlaceCount].y, 0)
                    ->m_text = wxString::Format("Idea %d", i);
        }
        wxBitmap window(1600, 1000, 24);
        double slowest = 0;
        auto paintUntilExact = [&]
        {
            int paints = 0;
            slowest = 0;
            do
            {
                const double start = CpuMilliseconds();
                {
                    wxMemoryDC dc(window);
                    page->PaintWindow(dc, wxRect(0, 0, 1600, 1000));
                }
                slowest = std::max(slowest, CpuMilliseconds() - start);
                ++paints;
            } while (page->KeptPicture().HasPending());
            return paints;
        };
        edits.Time("paint_model", [&] { edits.Count("paints_model", paintUntilExact()); });
        edits.Count("slowest_paint_model_ms", slowest);
        Key(page, 'A', true);
        edits.Time("paint_selected", [&] { edits.Count("paints_selected", paintUntilExact()); });
        edits.Count("slowest_paint_selected_ms", slowest);
    }
}
BENCHMARK(BM_PaintAfterSelectingPiledRectangles50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pile's window shown for the first time, in an event loop of its own,
// until the window shows the whole model: the longest the window leaves a
// timer of 1 ms unanswered (the longest the window is frozen, in CPU time of
// the thread), and the CPU time of the whole show.
void BM_FirstShowPiledRectangles50000(benchmark::State& state)
{
    for (auto _ : state)
    {
        Edits edits(state);
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        {
            BenchPage bench(wxSize(1600, 1000));
            HexlumeCanvas* page = bench.Page();
            {
                const HexlumeCanvas::ScrollRangeBatch batch(*page);
                for (int i = 0; i < kRectangles; ++i)
                    page->AddRectangle(kPlaces[i % kPlaceCount].x, kPlaces[i % kPlaceCount].y, 0)
                        ->m_text = wxString::Format("Idea %d", i);
            }
            double longest = 0;
            double last = CpuMilliseconds();
            wxTimer probe;
            probe.Bind(wxEVT_TIMER,
                       [&](wxTimerEvent&)
                       {
                           const double now = CpuMilliseconds();
                           longest = std::max(longest, now - last);
                           last = now;
                       });
            probe.Start(1);
            edits.Time("show",
                       [&]
                       {
                           page->GetParent()->Show();
                           while (!page->KeptPicture().HasPicture() || !page->IsPictureSettled())
                               loop.Dispatch();
                       });
            probe.Stop();
            edits.Count("longest_unanswered_ms", longest);
        }
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(BM_FirstShowPiledRectangles50000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
