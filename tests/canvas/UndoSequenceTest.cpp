// Undo and redo through random sequences of the user's mouse edits on a small
// page: members dragged out of their clusters, free shapes dropped into
// clusters (of their kind or not), drags of one object and of many, clicks
// that bring a shape to the front, rubber bands, deletions, collapsed and
// expanded clusters. Each Undo must give back the page as it stood before
// the edit it takes back, and each Redo the page after it; and the page that
// Undo and Redo leave, which keeps the objects that only moved, must be the
// page that restoring the same step into an empty page makes of fresh
// copies: the same saved file (order, membership, places, every value) and
// the same objects holding together. Each failure names its seed.
#include <gtest/gtest.h>

#include <wx/modalhook.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CanvasInput.h"
#include "canvas/ModelFile.h"
#include "canvas/Snapshot.h"

namespace
{

// A shape of another kind dropped on a cluster brings up a box: closed at once.
class AnswerEveryBox : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// What a page saves, and how its objects hold together: members owned by the
// cluster they name, arrows listed by both ends, each end named by its place
// among the page's objects (free shapes, then each cluster and its members).
std::string Describe(const std::vector<Shape*>& shapes, const std::vector<Cluster*>& clusters,
                     const std::vector<Arrow*>& arrows)
{
    std::string bytes;
    if (!ModelFile::Format(ModelFile::Settings(), clusters, shapes, arrows, bytes))
        return "(not formatted)";
    std::ostringstream out;
    out << bytes << "\n";
    std::vector<const Shape*> flat(shapes.begin(), shapes.end());
    for (const Cluster* pCluster : clusters)
    {
        flat.push_back(pCluster);
        for (const Shape* pMember : pCluster->m_members)
        {
            flat.push_back(pMember);
            if (!pMember->m_isClustered || pMember->m_cluster != pCluster)
                out << "member " << pMember->m_text << " does not name its cluster\n";
        }
    }
    for (const Shape* pShape : shapes)
        if (pShape->m_isClustered)
            out << "free shape " << pShape->m_text << " taken for a member\n";
    auto place = [&flat](const Shape* pShape)
    { return std::find(flat.begin(), flat.end(), pShape) - flat.begin(); };
    for (const Arrow* pArrow : arrows)
    {
        out << "arrow " << place(pArrow->m_tail) << " -> " << place(pArrow->m_head);
        for (const Shape* pEnd : {pArrow->m_tail, pArrow->m_head})
            if (std::count(pEnd->m_arrows.begin(), pEnd->m_arrows.end(), pArrow) != 1)
                out << " not listed by an end";
        out << "\n";
    }
    return out.str();
}

// The lines in which two descriptions of pages differ.
std::string Difference(const std::string& expected, const std::string& actual)
{
    auto lines = [](const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(expected);
    const std::vector<std::string> b = lines(actual);
    std::ostringstream out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            out << "line " << i << "\n  expected " << left << "\n  actual   " << right << "\n";
    }
    return out.str();
}

class UndoSequenceTest : public InputCanvasTest
{
protected:
    void SetUp() override
    {
        InputCanvasTest::SetUp();
        m_boxes.Register();
    }
    void TearDown() override
    {
        m_boxes.Unregister();
        InputCanvasTest::TearDown();
    }

    // The page as Describe has it, with nothing selected: the selection,
    // which undo does not record, widens the pen that the file holds.
    std::string Page() const
    {
        std::vector<Shape*> selected;
        auto unselect = [&selected](Shape* pObject)
        {
            if (pObject->m_selected)
            {
                selected.push_back(pObject);
                pObject->SetSelected(false);
            }
        };
        for (Shape* pShape : m_canvas->m_shapes)
            unselect(pShape);
        for (Cluster* pCluster : m_canvas->m_clusters)
        {
            unselect(pCluster);
            for (Shape* pMember : pCluster->m_members)
                unselect(pMember);
        }
        for (Arrow* pArrow : m_canvas->m_arrows)
            unselect(pArrow);
        const std::string page =
            Describe(m_canvas->m_shapes, m_canvas->m_clusters, m_canvas->m_arrows);
        for (Shape* pObject : selected)
            pObject->SetSelected(true);
        return page;
    }

    // Overlapping rectangles, a hexagon, a circle, a line and a title; a
    // cluster of rectangles and one of hexagons; arrows between them all.
    void Fill()
    {
        Shape* pLow = AddRect(wxRect(100, 100, 180, 135), 0, "low");
        Shape* pHigh = AddRect(wxRect(200, 160, 180, 135), 2, "high");
        Hex* pHex = AddHex(wxPoint(150, 450), 0, "hex");
        Circle* pCircle = AddCircleAt(wxPoint(400, 420));
        pCircle->m_text = "circle";
        AddLineFrom(wxPoint(100, 700), wxPoint(350, 760))->m_text = "line";
        Title* pTitle = AddTitleAt(wxPoint(420, 650), "title");
        // As a press leaves it: a selection that comes and goes does not
        // change the pen the file holds.
        pTitle->m_penWidth = 1;
        Shape* pA = AddRect(wxRect(650, 100, 180, 135), 0, "a");
        Shape* pB = AddRect(wxRect(860, 100, 180, 135), 0, "b");
        Shape* pC = AddRect(wxRect(650, 260, 180, 135), 0, "c");
        Cluster* pRects = AddCluster(wxRect(600, 50, 500, 400), {pA, pB, pC});
        pRects->m_text = "rectangles";
        Hex* pH1 = AddHex(wxPoint(720, 700), 0, "h1");
        Hex* pH2 = AddHex(wxPoint(900, 700), 0, "h2");
        Cluster* pHexes = AddCluster(wxRect(600, 550, 500, 350), {pH1, pH2}, 3);
        pHexes->m_text = "hexagons";
        int number = 0;
        for (Shape* pShape : {pLow, pHigh, static_cast<Shape*>(pHex), static_cast<Shape*>(pCircle),
                              pA, pB, pC, static_cast<Shape*>(pH1), static_cast<Shape*>(pH2)})
            pShape->m_number = ++number;
        Connect(pLow, pA, 1);
        Connect(pHex, pH2, 2);
        Connect(pCircle, pRects, 4);
        Connect(pC, pH1, 1);
        Connect(pTitle, pHigh, 2);
        Connect(pHexes, pLow, 1);
    }

    int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    bool Chance(int percent) { return Random(1, 100) <= percent; }

    // The objects a press can reach: free shapes, the members of expanded
    // clusters and the clusters.
    std::vector<Shape*> Reachable() const
    {
        std::vector<Shape*> objects(m_canvas->m_shapes.begin(), m_canvas->m_shapes.end());
        for (Cluster* pCluster : m_canvas->m_clusters)
        {
            objects.push_back(pCluster);
            for (Shape* pMember : pCluster->m_members)
                if (pMember->m_isVisible)
                    objects.push_back(pMember);
        }
        return objects;
    }
    // Where a press takes obj: its middle, a cluster by its title above its
    // members, a line halfway.
    static wxPoint PointOn(const Shape* obj)
    {
        if (obj->m_objName == "LINE")
        {
            const auto* pLine = static_cast<const Line*>(obj);
            return (pLine->m_start + pLine->m_end) / 2;
        }
        wxPoint pt(obj->m_rect.x + obj->m_rect.width / 2, obj->m_rect.y + obj->m_rect.height / 2);
        if (obj->m_objName == "CLUSTER" && static_cast<const Cluster*>(obj)->m_expanded)
            pt.y = obj->m_rect.y + 15;
        return pt;
    }
    Shape* AnyReachable()
    {
        const std::vector<Shape*> objects = Reachable();
        return objects.empty() ? nullptr : objects[size_t(Random(0, int(objects.size()) - 1))];
    }
    // Where a drag ends: anywhere, on a cluster or one of its members, or
    // just outside a cluster.
    wxPoint DropPoint()
    {
        const auto& clusters = m_canvas->m_clusters;
        if (clusters.empty() || Chance(40))
            return wxPoint(Random(0, 1300), Random(0, 950));
        const Cluster* pCluster = clusters[size_t(Random(0, int(clusters.size()) - 1))];
        if (Chance(30) && !pCluster->m_members.empty() && pCluster->m_expanded)
            return PointOn(
                pCluster->m_members[size_t(Random(0, int(pCluster->m_members.size()) - 1))]);
        if (Chance(50))
            return PointOn(pCluster);
        return wxPoint(pCluster->m_rect.GetRight() + Random(5, 120), PointOn(pCluster).y);
    }
    void DragAlong(const wxPoint& from, const wxPoint& to)
    {
        const int steps = Random(1, 4);
        for (int i = 1; i <= steps; ++i)
            DragTo(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
        Release(to);
    }

    // One edit of the user's; says what it was.
    std::string Edit()
    {
        std::ostringstream what;
        switch (Random(0, 9))
        {
        case 0:
        case 1:
        case 2:
        {
            Shape* pObject = AnyReachable();
            if (!pObject)
                return "nothing to drag";
            const wxPoint from = PointOn(pObject);
            const wxPoint to = DropPoint();
            what << "drag " << pObject->m_objName << " '" << pObject->m_text << "' from " << from.x
                 << "," << from.y << " to " << to.x << "," << to.y;
            Press(from);
            DragAlong(from, to);
            break;
        }
        case 3:
        case 4:
        {
            // The others were Alt-clicked before: the press keeps them selected.
            Shape* pObject = AnyReachable();
            if (!pObject)
                return "nothing to drag";
            const wxPoint from = PointOn(pObject);
            const wxPoint to =
                Chance(50) ? DropPoint() : from + wxPoint(Random(-150, 150), Random(-150, 150));
            Press(from);
            what << "drag of many from " << from.x << "," << from.y << " to " << to.x << "," << to.y
                 << ":";
            for (int i = Random(1, 3); i > 0; --i)
            {
                Shape* pOther = AnyReachable();
                if (std::count(m_canvas->m_selection.begin(), m_canvas->m_selection.end(), pOther))
                    continue;
                pOther->SetSelected(true);
                m_canvas->m_selection.push_back(pOther);
            }
            for (const Shape* pSelected : m_canvas->m_selection)
                what << " '" << pSelected->m_text << "'";
            DragAlong(from, to);
            break;
        }
        case 5:
        {
            Shape* pObject = AnyReachable();
            if (!pObject)
                return "nothing to click";
            const wxPoint pt = PointOn(pObject);
            what << "click at " << pt.x << "," << pt.y;
            Click(pt);
            break;
        }
        case 6:
        {
            const wxPoint from(Random(0, 1300), Random(0, 950));
            const wxPoint to(Random(0, 1300), Random(0, 950));
            if (m_canvas->HitTest(from))
                return "no room for a rubber band";
            what << "rubber band from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
            Press(from);
            DragAlong(from, to);
            break;
        }
        case 7:
            if (Chance(50))
            {
                what << "collapse";
                m_canvas->CollapseAllClusters();
            }
            else
            {
                what << "expand";
                m_canvas->ExpandAllClusters();
            }
            break;
        case 8:
            if (m_canvas->m_selection.empty() || Chance(50))
                return "no deletion";
            what << "delete the selection";
            Key(WXK_DELETE);
            break;
        default:
        {
            // A line drawn with its tool, which the release makes.
            const wxPoint from(Random(0, 1300), Random(0, 950));
            const wxPoint to = from + wxPoint(Random(-200, 200), Random(-200, 200));
            what << "line from " << from.x << "," << from.y;
            m_canvas->SetTool(ID_LINE);
            Press(from);
            DragAlong(from, to);
            m_canvas->SetTool(ID_SELECTION);
            break;
        }
        }
        return what.str();
    }

    // The page that restoring the step Undo (back) or Redo is about to take
    // into an empty page makes, every object a fresh copy; empty when there
    // is no such step.
    std::string FullRestore(bool back)
    {
        PageModel page{m_canvas->m_shapes, m_canvas->m_clusters, m_canvas->m_arrows, m_canvas};
        UndoHistory& history = m_canvas->m_history;
        if (!(back ? history.HasUndo(page) : history.HasRedo(page)))
            return std::string();
        const Snapshot* pStep = back ? history.NewestUndo() : history.NewestRedo();
        std::vector<Shape*> shapes;
        std::vector<Cluster*> clusters;
        std::vector<Arrow*> arrows;
        PageModel empty{shapes, clusters, arrows, m_canvas};
        pStep->RestoreInto(empty);
        const std::string restored = Describe(shapes, clusters, arrows);
        Snapshot::DeleteModel(empty);
        return restored;
    }

    AnswerEveryBox m_boxes;
    std::mt19937 m_random;
};

} // namespace

TEST_F(UndoSequenceTest, UndoAndRedoGiveThePagesOfTheEditsAsAFullRestoreDoes)
{
    // How many steps Undo surely goes back: the history keeps ten, the
    // newest of them often the page as it stands.
    constexpr size_t kBack = UndoHistory::Depth - 2;
    for (unsigned seed = 1; seed <= 25; ++seed)
    {
        m_random.seed(seed);
        m_canvas->ClearModel();
        m_canvas->m_history.Clear();
        Fill();
        // The pages of the edits, the one shown now at current.
        std::vector<std::string> pages{Page()};
        size_t current = 0;
        size_t undoable = 0;
        std::vector<std::string> log;
        auto fail =
            [&](const std::string& what, const std::string& expected, const std::string& actual)
        {
            std::ostringstream out;
            out << "seed " << seed << ": " << what << "\nafter:\n";
            for (const std::string& line : log)
                out << "  " << line << "\n";
            out << Difference(expected, actual);
            ADD_FAILURE() << out.str();
        };
        bool failed = false;
        for (int action = 0; action < 40 && !failed; ++action)
        {
            const int kind = Random(0, 9);
            if (kind < 6)
            {
                log.push_back(Edit());
                const std::string now = Page();
                // An edit ends the way forward, also one that changed nothing
                // but recorded the page.
                if (now != pages[current] || !m_canvas->m_history.CanRedo())
                    pages.resize(current + 1);
                if (now != pages[current])
                {
                    pages.push_back(now);
                    ++current;
                    undoable = std::min(undoable + 1, kBack);
                }
                continue;
            }
            const bool back = kind < 8;
            for (int times = Random(1, 3); times > 0 && !failed; --times)
            {
                // Before the page of the first edit there is nothing: Undo
                // changes nothing there. Elsewhere, only as far as is sure.
                if (back && current > 0 && undoable == 0)
                    break;
                log.push_back(back ? "undo" : "redo");
                const std::string before = Page();
                const std::string full = FullRestore(back);
                back ? m_canvas->Undo() : m_canvas->Redo();
                const std::string after = Page();
                const bool expectChange = back ? current > 0 : current + 1 < pages.size();
                if (!expectChange)
                {
                    if (after != before)
                    {
                        fail("nothing to take back or forward, yet the page changed", before,
                             after);
                        failed = true;
                    }
                    continue;
                }
                current = back ? current - 1 : current + 1;
                undoable = back ? undoable - 1 : undoable + 1;
                if (after != pages[current])
                {
                    fail("not the page of the edit", pages[current], after);
                    failed = true;
                }
                else if (after != full)
                {
                    fail("not the page a full restore makes", full, after);
                    failed = true;
                }
            }
        }
        ExpectPageHoldsTogether();
        if (failed || HasFailure())
            break;
    }
}
