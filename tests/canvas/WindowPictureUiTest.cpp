// What the window shows, as a user sees it: random sequences of the user's
// actions (clicks, held presses, drags of one shape, of many and of all,
// rubber bands, select all, keys, zoom steps, zoom to fit, scrolling,
// resizing, undo and redo, clusters, text edits, page switches) go through
// the window system with random pauses between their events, on a small model
// and on a big one seen whole, with a paint budget so small that every
// drawing is spread over many paints. After each sequence, once the program
// has nothing left to draw, the window's pixels are read back from the X
// server and compared with a full direct paint of the model at the window's
// view; single actions on overlapping shapes are compared each on its own
// too. Each seed is printed with a failure; HEXLUME_PICTURE_SEED runs one,
// HEXLUME_PICTURE_SEEDS sets how many each test runs, and
// HEXLUME_PICTURE_DUMP names a folder for the two pictures of a failure.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/imagpng.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CanvasFixture.h"
#include "FrameTestUtil.h"
#include "ScreenPixels.h"
#include "canvas/CommandIds.h"
#include "canvas/NoteFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{

// The boxes an action may bring up (a shape refused by a cluster of another
// kind) are answered at once, as a user would close them.
class AnswerEveryBox : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// Keeps every core of the machine busy while alive, as other programs would.
// Cores that other programs already keep busy get no thread: on a loaded
// machine more spinning would only starve the window system and the test.
class BusyMachine
{
public:
    BusyMachine()
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        double load = 0.0;
        std::ifstream("/proc/loadavg") >> load;
        const unsigned busy = load >= cores ? 0u : unsigned(double(cores) - load + 0.5);
        for (unsigned i = 0; i < busy; ++i)
            m_threads.emplace_back(
                [this]
                {
                    volatile unsigned long spin = 0;
                    while (!m_stop.load(std::memory_order_relaxed))
                        spin = spin + 1;
                });
    }
    ~BusyMachine()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

class WindowPictureUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_boxes.Register();
        m_canvas = m_frame.ShowAtCorner(wxSize(1200, 900));
        ASSERT_NE(m_canvas, nullptr);
        PumpEvents(200);
    }
    void TearDown() override
    {
        m_sim.MouseUp();
        PumpEvents(20);
        PageBacking::SetBudget({0.0, 0});
        m_boxes.Unregister();
    }

    // One random run: seeds in turn, each a few sequences of actions, each
    // sequence ended by the comparison of the screen with a full paint.
    struct Run
    {
        bool big = false;
        int seeds = 6;
        int sequences = 3;
        int actions = 8;
        int objectsPerPaint = 2;
    };
    void RunSeeds(const Run& run)
    {
        int first = 1;
        int count = run.seeds;
        if (const char* seeds = std::getenv("HEXLUME_PICTURE_SEEDS"))
            count = std::max(1, std::atoi(seeds));
        if (const char* one = std::getenv("HEXLUME_PICTURE_SEED"))
        {
            first = std::atoi(one);
            count = 1;
        }
        for (int seed = first; seed < first + count; ++seed)
        {
            SCOPED_TRACE("seed " + std::to_string(seed));
            m_random.seed(unsigned(seed));
            m_log.clear();
            PageBacking::SetBudget({0.0, run.objectsPerPaint});
            Prepare(run.big);
            for (int sequence = 0; sequence < run.sequences; ++sequence)
            {
                // HEXLUME_PICTURE_EACH compares after every action, to find
                // the one that leaves a wrong picture.
                const bool each = std::getenv("HEXLUME_PICTURE_EACH") != nullptr;
                std::string failure;
                for (int action = 0; action < run.actions && failure.empty(); ++action)
                {
                    Act();
                    if (each)
                        failure = CompareWithModel();
                }
                if (failure.empty())
                    failure = CompareWithModel();
                if (!failure.empty())
                {
                    ADD_FAILURE() << "seed " << seed << ", sequence " << sequence << ": " << failure
                                  << "\nactions:\n"
                                  << Actions();
                    return;
                }
            }
        }
    }

    // ------------------------------------------------------------ models

    // A fresh page of the frame holding the small or the big model.
    void Prepare(bool big)
    {
        EndEverything();
        HexlumeCanvas* pPage = m_frame->GetCurrentCanvas();
        pPage->ClearModel();
        if (big)
            FillBig(pPage);
        else
            FillSmall(pPage);
        pPage->m_modified = false;
        pPage->Refresh();
        m_canvas = pPage;
        m_canvas->SetTool(ID_SELECTION);
        m_canvas->SetFocus();
        if (big)
        {
            SendCommand(m_frame.get(), ID_ZOOM_FIT);
            PumpUntil([&] { return !m_canvas->m_zoomTimer.IsRunning(); });
        }
        PumpEvents(50);
    }
    static Shape* Free(HexlumeCanvas* pPage, Shape* pShape, const wxString& text)
    {
        pShape->m_text = text;
        pPage->m_shapes.push_back(pShape);
        return pShape;
    }
    static Arrow* Connect(HexlumeCanvas* pPage, Shape* tail, Shape* head, int style,
                          const wxString& label = wxString())
    {
        auto* pArrow = new Arrow(tail, head, style);
        pArrow->m_canvas = pPage;
        pArrow->m_text = label;
        pPage->m_arrows.push_back(pArrow);
        return pArrow;
    }
    static Cluster* AddCluster(HexlumeCanvas* pPage, const wxRect& rect, int style,
                               const wxString& title, const std::vector<Shape*>& members)
    {
        auto* pCluster = new Cluster(rect.GetPosition(), style, pPage);
        pCluster->InitDefaults();
        pCluster->m_rect = rect;
        pCluster->m_text = title;
        pPage->m_clusters.push_back(pCluster);
        for (Shape* pMember : members)
            pCluster->AddMember(pMember);
        return pCluster;
    }
    // Every kind of object on one screen: shapes with texts and numbers,
    // titles, lines with labels, arrows of every style with labels, a
    // cluster of hexagons and one of circles; the first two shapes overlap,
    // so that which is on top shows.
    void FillSmall(HexlumeCanvas* pPage)
    {
        Shape* pRect = new Shape(wxPoint(0, 0), 0, pPage);
        pRect->SetRect(30, 40, 180, 135);
        Free(pPage, pRect, "rectangle\nwith two lines");
        Shape* pRound = new Shape(wxPoint(0, 0), 2, pPage);
        pRound->SetRect(150, 100, 180, 135);
        Free(pPage, pRound, "rounded");
        Shape* pHex = Free(pPage, new Hex(wxPoint(120, 330), 0, pPage), "pointy");
        Shape* pFlat = Free(pPage, new Hex(wxPoint(380, 330), 1, pPage), "flat");
        Shape* pCircle = Free(pPage, new Circle(wxPoint(560, 40), pPage), "circle");
        Shape* pTitle = Free(pPage, new Title("A title", wxPoint(560, 300), pPage), "A title");
        Shape* pLine = new Line(wxPoint(40, 520), wxPoint(420, 600), pPage);
        Free(pPage, pLine, "a line label");
        pRect->m_number = 7;
        pHex->m_number = 12;
        Connect(pPage, pRect, pRound, 1, "straight");
        Connect(pPage, pHex, pFlat, 2, "stairs");
        Connect(pPage, pRound, pCircle, 4, "curved label");
        Connect(pPage, pFlat, pTitle, 1);
        std::vector<Shape*> members;
        for (int i = 0; i < 3; ++i)
        {
            auto* pMember = new Hex(wxPoint(900 + (i % 2) * 180, 120 + i * 150), 0, pPage);
            pMember->m_text = wxString::Format("member %d", i);
            pPage->m_shapes.push_back(pMember);
            members.push_back(pMember);
        }
        Cluster* pCluster = AddCluster(pPage, wxRect(780, 30, 420, 520), 2, "A cluster", members);
        Connect(pPage, pCircle, pCluster, 1, "to a cluster");
        Connect(pPage, pTitle, members[1], 2);
        std::vector<Shape*> circles;
        for (int i = 0; i < 2; ++i)
        {
            auto* pMember = new Circle(wxPoint(560 + i * 200, 640), pPage);
            pMember->m_text = wxString::Format("round %d", i);
            pPage->m_shapes.push_back(pMember);
            circles.push_back(pMember);
        }
        AddCluster(pPage, wxRect(520, 600, 440, 260), 4, "Circles", circles);
        // Members live in their cluster, not among the free shapes.
        auto& free = pPage->m_shapes;
        free.erase(std::remove_if(free.begin(), free.end(),
                                  [](Shape* pShape) { return pShape->m_isClustered; }),
                   free.end());
    }
    // A model of a few thousand objects, seen whole: free shapes of every
    // kind in rows, clusters of hexagons below them, arrows of every style.
    void FillBig(HexlumeCanvas* pPage)
    {
        std::vector<Shape*> ends;
        for (int i = 0; i < 1500; ++i)
        {
            const wxPoint pt(100 + (i % 50) * 220, 100 + (i / 50) * 180);
            Shape* pShape = nullptr;
            switch (i % 6)
            {
            case 0:
            case 1:
                pShape = new Hex(pt, i % 2, pPage);
                break;
            case 2:
                pShape = new Circle(pt, pPage);
                break;
            case 3:
                pShape = new Title("A title\nof two lines", pt, pPage);
                break;
            case 4:
                pShape = new Line(pt, pt + wxPoint(150, 40), pPage);
                break;
            default:
                pShape = new Shape(pt, (i % 2) * 2, pPage);
                pShape->SetRect(pt.x, pt.y, 180, 135);
                break;
            }
            Free(pPage, pShape, wxString::Format("Idea %d\nof the big model", i));
            pShape->m_number = i + 1;
            if (i % 6 != 4 && i % 6 != 3)
                ends.push_back(pShape);
        }
        for (int c = 0; c < 30; ++c)
        {
            const wxPoint origin(100 + (c % 10) * 1100, 5800 + (c / 10) * 1100);
            std::vector<Shape*> members;
            for (int m = 0; m < 8; ++m)
            {
                auto* pMember =
                    new Hex(origin + wxPoint(150 + (m % 4) * 200, 150 + (m / 4) * 250), 0, pPage);
                pMember->m_text = wxString::Format("Member %d", m);
                members.push_back(pMember);
                ends.push_back(pMember);
            }
            AddCluster(pPage, wxRect(origin, wxSize(1000, 1000)), 2 + c % 3,
                       wxString::Format("Cluster %d", c), members);
        }
        std::mt19937 random(7);
        for (int a = 0; a < 1000; ++a)
        {
            Shape* pTail = ends[random() % ends.size()];
            Shape* pHead = ends[random() % ends.size()];
            if (pTail != pHead)
                Connect(pPage, pTail, pHead, a % 3 == 0 ? 1 : (a % 3 == 1 ? 2 : 4),
                        a % 5 == 0 ? wxString("label") : wxString());
        }
    }

    // ------------------------------------------------------------ input

    int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    bool Chance(int percent) { return Random(1, 100) <= percent; }
    // What a user leaves between two events: nothing at all, or up to 100 ms.
    void Pause() { PumpEvents(Chance(30) ? 0 : Random(1, 100)); }
    void Note(const std::string& what) { m_log.push_back(what); }
    std::string Actions() const
    {
        std::ostringstream out;
        for (const std::string& line : m_log)
            out << "  " << line << "\n";
        return out.str();
    }

    wxSize Client() const { return m_canvas->GetClientSize(); }
    // A window point within the page, off its edges (the overlay scrollbars).
    wxPoint Inside(wxPoint pt) const
    {
        const wxSize client = Client();
        pt.x = std::clamp(pt.x, 12, std::max(12, client.x - 24));
        pt.y = std::clamp(pt.y, 12, std::max(12, client.y - 24));
        return pt;
    }
    wxPoint AnyPoint() { return Inside(wxPoint(Random(0, Client().x), Random(0, Client().y))); }
    wxPoint WindowOf(wxPoint modelPt)
    {
        m_canvas->LogicalToDevice(modelPt);
        return modelPt;
    }
    // The window point of a random object of the page, or any point.
    wxPoint ObjectPoint()
    {
        std::vector<Shape*> objects(m_canvas->m_shapes.begin(), m_canvas->m_shapes.end());
        objects.insert(objects.end(), m_canvas->m_clusters.begin(), m_canvas->m_clusters.end());
        for (Cluster* pCluster : m_canvas->m_clusters)
            objects.insert(objects.end(), pCluster->m_members.begin(), pCluster->m_members.end());
        if (objects.empty() || Chance(10))
            return AnyPoint();
        const Shape* pObject = objects[Random(0, int(objects.size()) - 1)];
        wxPoint centre(pObject->m_rect.x + pObject->m_rect.width / 2,
                       pObject->m_rect.y + pObject->m_rect.height / 2);
        if (pObject->m_objName == "LINE")
        {
            const auto* pLine = static_cast<const Line*>(pObject);
            centre = (pLine->m_start + pLine->m_end) / 2;
        }
        else if (pObject->m_objName == "CLUSTER")
        {
            // Its title, above its members.
            centre.y = pObject->m_rect.y + 20;
        }
        const wxPoint pt = WindowOf(centre);
        const wxSize client = Client();
        if (pt.x < 0 || pt.y < 0 || pt.x >= client.x || pt.y >= client.y)
            return AnyPoint();
        return Inside(pt);
    }

    void MoveTo(const wxPoint& windowPt) { m_sim.MouseMove(m_canvas->ClientToScreen(windowPt)); }
    // Presses close together in place and time would be a double click.
    void BeforePress(const wxPoint& windowPt)
    {
        const wxPoint gap = windowPt - m_lastPress;
        if (std::abs(gap.x) <= 12 && std::abs(gap.y) <= 12)
        {
            const wxLongLong wait = m_lastPressTime + 700 - wxGetLocalTimeMillis();
            if (wait > 0)
                PumpEvents(int(wait.GetValue()));
        }
        m_lastPress = windowPt;
        m_lastPressTime = wxGetLocalTimeMillis();
    }
    void Press(const wxPoint& windowPt, int modifiers = wxMOD_NONE)
    {
        MoveTo(windowPt);
        Pause();
        BeforePress(windowPt);
        if (modifiers & wxMOD_ALT)
            m_sim.KeyDown(WXK_ALT);
        m_sim.MouseDown();
        Pause();
        if (modifiers & wxMOD_ALT)
            m_sim.KeyUp(WXK_ALT);
    }
    void DragAlong(const wxPoint& from, const wxPoint& to, int steps)
    {
        for (int i = 1; i <= steps; ++i)
        {
            MoveTo(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
            Pause();
        }
    }
    void Release()
    {
        m_sim.MouseUp();
        Pause();
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        m_sim.Char(key, modifiers);
        Pause();
    }

    // ------------------------------------------------------------ actions

    void Act()
    {
        // The page must have the keys for its own.
        if (wxWindow::FindFocus() != m_canvas && !m_canvas->m_textCtrl)
            m_canvas->SetFocus();
        switch (Random(0, 16))
        {
        case 0:
        case 1:
        {
            const wxPoint pt = ObjectPoint();
            Note("click at " + Text(pt));
            Press(pt, Chance(20) ? wxMOD_ALT : wxMOD_NONE);
            if (Chance(30))
                PumpEvents(Random(100, 600));
            Release();
            break;
        }
        case 2:
        case 3:
        {
            const wxPoint from = ObjectPoint();
            const wxPoint to = AnyPoint();
            Note("drag from " + Text(from) + " to " + Text(to));
            Press(from);
            DragAlong(from, to, Random(1, 8));
            Release();
            break;
        }
        case 4:
        {
            const wxPoint from = AnyPoint();
            const wxPoint to = AnyPoint();
            Note("rubber band from " + Text(from) + " to " + Text(to));
            Press(from);
            DragAlong(from, to, Random(1, 6));
            Release();
            break;
        }
        case 5:
        {
            Note("select all, then drag");
            Key('A', wxMOD_CONTROL);
            if (Chance(60))
            {
                const wxPoint from = ObjectPoint();
                const wxPoint to = from + wxPoint(Random(-80, 80), Random(-80, 80));
                Press(from);
                DragAlong(from, Inside(to), Random(1, 6));
                Release();
            }
            break;
        }
        case 6:
        {
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int key = arrows[Random(0, 3)];
            const int times = Random(1, 5);
            Note("arrow key " + std::to_string(key) + " x" + std::to_string(times));
            for (int i = 0; i < times; ++i)
                Key(key);
            break;
        }
        case 7:
        {
            const bool in = Chance(50);
            Note(in ? "zoom key in" : "zoom key out");
            MoveTo(AnyPoint());
            Key(in ? WXK_NUMPAD_ADD : WXK_NUMPAD_SUBTRACT);
            break;
        }
        case 8:
        {
            static const int zooms[] = {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT};
            const int id = zooms[Random(0, 2)];
            Note("zoom command " + std::to_string(id));
            MoveTo(AnyPoint());
            SendCommand(m_frame.get(), id);
            Pause();
            break;
        }
        case 9:
        {
            const bool vertical = Chance(60);
            const int range = m_canvas->GetScrollRange(vertical ? wxVERTICAL : wxHORIZONTAL);
            const int position = Random(0, std::max(0, range));
            Note(std::string("scroll ") + (vertical ? "down" : "across") + " to " +
                 std::to_string(position));
            wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position,
                                   vertical ? wxVERTICAL : wxHORIZONTAL);
            event.SetEventObject(m_canvas);
            m_canvas->ProcessWindowEvent(event);
            Pause();
            break;
        }
        case 10:
        {
            const wxSize size(Random(900, 1500), Random(700, 1150));
            Note("resize to " + std::to_string(size.x) + "x" + std::to_string(size.y));
            m_frame->SetSize(size);
            Pause();
            break;
        }
        case 11:
        {
            const bool undo = Chance(65);
            Note(undo ? "undo" : "redo");
            Key('Z', undo ? wxMOD_CONTROL : wxMOD_CONTROL | wxMOD_SHIFT);
            break;
        }
        case 12:
        {
            const bool collapse = Chance(50);
            Note(collapse ? "collapse all" : "expand all");
            SendCommand(m_frame.get(), collapse ? ID_COLLAPSE : ID_EXPAND);
            Pause();
            break;
        }
        case 13:
        {
            const wxPoint pt = ObjectPoint();
            Note("text edit at " + Text(pt));
            MoveTo(pt);
            BeforePress(pt);
            m_sim.MouseDblClick();
            Pause();
            if (m_canvas->m_textCtrl)
            {
                PumpUntil(
                    [&] {
                        return wxWindow::FindFocus() ==
                               static_cast<wxWindow*>(m_canvas->m_textCtrl);
                    },
                    5000);
                m_sim.Text("ab");
                Pause();
                if (Chance(50))
                    Key(WXK_RETURN);
                else
                    Key(WXK_BACK);
            }
            break;
        }
        case 14:
        {
            Note("another page and back");
            wxAuiNotebook* pBook = m_frame->m_notebook;
            if (pBook->GetPageCount() < 2)
                SendCommand(m_frame.get(), ID_NEW);
            const int mine = pBook->GetPageIndex(m_canvas);
            const int other = mine == 0 ? 1 : 0;
            pBook->SetSelection(size_t(other));
            Pause();
            pBook->SetSelection(size_t(mine));
            Pause();
            break;
        }
        case 15:
        {
            const wxPoint pt = AnyPoint();
            Note("a hexagon at " + Text(pt));
            m_canvas->SetTool(ID_HEXAGON);
            Press(pt);
            Release();
            m_canvas->SetTool(ID_SELECTION);
            break;
        }
        default:
        {
            Note("delete the selection");
            Key(WXK_DELETE);
            break;
        }
        }
    }
    static std::string Text(const wxPoint& pt)
    {
        return "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")";
    }

    // ------------------------------------------------------------ the check

    // Ends what a comparison cannot look through: a text edit's control, a
    // note pop-up, a held button.
    void EndEverything()
    {
        m_sim.MouseUp();
        PumpEvents(20);
        if (m_canvas->m_textCtrl || m_canvas->m_editingText)
            m_canvas->EndTextEdit();
        for (wxWindow* pChild : m_canvas->GetChildren())
            if (auto* pNote = dynamic_cast<NoteFrame*>(pChild))
                pNote->Dismiss();
        for (wxWindow* pTop : wxTopLevelWindows)
            if (auto* pNote = dynamic_cast<NoteFrame*>(pTop))
                pNote->Dismiss();
    }
    // Whether the page has drawn all it has to and the window system has
    // shown it: no animation, nothing pending, and no paint for a while.
    bool Settled() { return !m_canvas->m_zoomTimer.IsRunning() && m_canvas->IsPictureSettled(); }
    // The window's pixels, but for the strips along its right and bottom
    // edges where the window system draws its overlay scrollbars over the
    // page, which are no picture of the page.
    static wxRect Compared(const wxSize& client)
    {
        constexpr int kScrollbarStrip = 10;
        return wxRect(0, 0, client.x - kScrollbarStrip, client.y - kScrollbarStrip);
    }
    // The page's kept picture, where the window shows it.
    wxImage KeptPicture(const wxRect& area) const
    {
        const wxSize client = Client();
        wxBitmap kept(client.x, client.y, 24);
        {
            wxMemoryDC dc(kept);
            PageBacking::View view;
            view.size = client;
            view.zoom = m_canvas->m_zoom;
            view.origin = m_canvas->ViewOrigin();
            m_canvas->KeptPicture().DrawScaled(dc, view, *wxWHITE);
        }
        return kept.ConvertToImage().GetSubImage(area);
    }
    // Empty when the window shows the model; else what differs.
    std::string CompareWithModel()
    {
        EndEverything();
        m_canvas->SetFocus();
        std::string difference;
        wxImage shown;
        wxImage model;
        // A picture that is late on a loaded machine gets time to come; one
        // that never comes does not.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            PumpUntil([&] { return Settled(); });
            PumpEvents(300 + attempt * 700);
            if (!Settled())
                continue;
            const wxSize client = Client();
            const wxRect area = Compared(client);
            shown = ShownPixels(m_canvas, area);
            // Painted whole: a smaller picture would cut the objects at its
            // edges, which the toolkit rounds otherwise.
            model = PaintToImage(m_canvas, client.x, client.y).GetSubImage(area);
            if (!shown.IsOk())
                return "the screen could not be read";
            if (SamePixels(shown, model))
                return std::string();
            int differing = 0;
            int left = area.width, top = area.height, right = -1, bottom = -1;
            for (int y = 0; y < area.height; ++y)
                for (int x = 0; x < area.width; ++x)
                    if (PixelAt(shown, x, y) != PixelAt(model, x, y))
                    {
                        ++differing;
                        left = std::min(left, x);
                        top = std::min(top, y);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
            std::ostringstream out;
            // Which is wrong: the kept picture, or what the window system
            // shows of it.
            out << (SamePixels(KeptPicture(area), model) ? "the kept picture is right, "
                                                         : "the kept picture is wrong, ");
            out << (SamePixels(KeptPicture(area), shown) ? "the window shows it; "
                                                         : "the window shows something else; ");
            out << differing << " window pixels differ from the model, within (" << left << ", "
                << top << ", " << right - left + 1 << " x " << bottom - top + 1 << ") of a "
                << area.width << " x " << area.height << " window at zoom " << m_canvas->m_zoom;
            difference = out.str();
        }
        if (const char* folder = std::getenv("HEXLUME_PICTURE_DUMP"))
        {
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            if (shown.IsOk())
                shown.SaveFile(wxString(folder) + "/shown.png", wxBITMAP_TYPE_PNG);
            if (model.IsOk())
                model.SaveFile(wxString(folder) + "/model.png", wxBITMAP_TYPE_PNG);
        }
        return difference.empty() ? "the page never finished drawing" : difference;
    }

    AnswerEveryBox m_boxes;
    FrameGuard m_frame;
    HexlumeCanvas* m_canvas = nullptr;
    wxUIActionSimulator m_sim;
    std::mt19937 m_random;
    std::vector<std::string> m_log;
    wxPoint m_lastPress{-100, -100};
    wxLongLong m_lastPressTime;
};

} // namespace

TEST_F(WindowPictureUiTest, SmallModel)
{
    Run run;
    run.seeds = 8;
    RunSeeds(run);
}

// Single actions that change only which of two overlapping shapes is on top
// (a click on the lower one, a rubber band around it) and their undo and
// redo, each compared with the model on its own.
TEST_F(WindowPictureUiTest, OrderOfOverlappingShapesAfterEachAction)
{
    m_random.seed(1);
    PageBacking::SetBudget({0.0, 2});
    Prepare(false);
    auto lower = [&] { return WindowOf(wxPoint(60, 60)); };
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"click on the lower shape",
         [&]
         {
             Press(lower());
             Release();
         }},
        {"undo", [&] { Key('Z', wxMOD_CONTROL); }},
        {"redo", [&] { Key('Z', wxMOD_CONTROL | wxMOD_SHIFT); }},
        {"undo", [&] { Key('Z', wxMOD_CONTROL); }},
        {"rubber band around the lower shape",
         [&]
         {
             const wxPoint from = WindowOf(wxPoint(15, 25));
             Press(from);
             DragAlong(from, WindowOf(wxPoint(220, 185)), 3);
             Release();
         }},
        {"undo", [&] { Key('Z', wxMOD_CONTROL); }},
        {"redo", [&] { Key('Z', wxMOD_CONTROL | wxMOD_SHIFT); }},
    };
    for (const Step& step : steps)
    {
        Note(step.name);
        m_canvas->SetFocus();
        step.act();
        const std::string failure = CompareWithModel();
        ASSERT_TRUE(failure.empty()) << failure << "\nafter:\n" << Actions();
    }
}

TEST_F(WindowPictureUiTest, BigModelSeenWhole)
{
    Run run;
    run.big = true;
    run.seeds = 2;
    run.objectsPerPaint = 40;
    RunSeeds(run);
}

TEST_F(WindowPictureUiTest, SmallModelOnABusyMachine)
{
    const BusyMachine busy;
    Run run;
    run.seeds = 4;
    RunSeeds(run);
}
