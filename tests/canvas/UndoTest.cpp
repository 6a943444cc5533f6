// Undo and redo of a page: one step is the whole page (free shapes, clusters
// and arrows), at most ten steps are kept, and nothing keeps pointing at the
// objects a step replaced.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/ModelFile.h"
#include "canvas/NoteFrame.h"
#include "canvas/Snapshot.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Title.h"

namespace
{

class UndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "undo");
        m_page = new HexlumeCanvas(m_frame);
        m_page->ApplyPreferences();
    }

    void TearDown() override
    {
        PageModel page{m_page->m_shapes, m_page->m_clusters, m_page->m_arrows, m_page};
        Snapshot::DeleteModel(page);
        m_frame->Destroy();
        PumpEvents(10);
    }

    Shape* AddShape(const wxString& text, const wxPoint& pt)
    {
        auto* pShape = new Shape(pt, 0, m_page);
        pShape->m_text = text;
        m_page->m_shapes.push_back(pShape);
        return pShape;
    }

    Cluster* AddCluster(const wxString& title, const wxRect& rect)
    {
        auto* pCluster = new Cluster(wxPoint(0, 0), 2, m_page);
        pCluster->InitDefaults();
        pCluster->m_text = title;
        pCluster->m_rect = rect;
        m_page->m_clusters.push_back(pCluster);
        return pCluster;
    }

    Arrow* Connect(Shape* tail, Shape* head, int style, const wxString& label = wxString())
    {
        auto* pArrow = new Arrow(tail, head, style);
        pArrow->m_text = label;
        pArrow->m_canvas = m_page;
        m_page->m_arrows.push_back(pArrow);
        return pArrow;
    }

    // Deletes a free shape the way the page's delete command does.
    void DeleteFree(Shape* pShape)
    {
        auto& shapes = m_page->m_shapes;
        shapes.erase(std::remove(shapes.begin(), shapes.end(), pShape), shapes.end());
        pShape->m_deleting = true;
        delete pShape;
    }

    // The page as text: objects by kind, text and place, arrows by the texts
    // of their ends, style and label. Also checks that every arrow is listed
    // once by each of its ends and that every object belongs to this page.
    wxString Describe()
    {
        wxString out;
        auto place = [](Shape* s)
        {
            return wxString::Format("%s '%s' (%d,%d,%d,%d)", s->m_objName, s->m_text, s->m_rect.x,
                                    s->m_rect.y, s->m_rect.width, s->m_rect.height);
        };
        for (Shape* pShape : m_page->m_shapes)
        {
            EXPECT_EQ(pShape->m_canvas, m_page);
            EXPECT_FALSE(pShape->m_isClustered);
            out += "free " + place(pShape) + "\n";
        }
        for (Cluster* pCluster : m_page->m_clusters)
        {
            EXPECT_EQ(pCluster->m_canvas, m_page);
            out += "cluster " + place(pCluster) + "\n";
            for (Shape* pMember : pCluster->m_members)
            {
                EXPECT_EQ(pMember->m_canvas, m_page);
                EXPECT_EQ(pMember->m_cluster, pCluster);
                EXPECT_TRUE(pMember->m_isClustered);
                out += "  member " + place(pMember) + "\n";
            }
        }
        for (Arrow* pArrow : m_page->m_arrows)
        {
            EXPECT_EQ(pArrow->m_canvas, m_page);
            for (Shape* pEnd : {pArrow->m_tail, pArrow->m_head})
                EXPECT_EQ(std::count(pEnd->m_arrows.begin(), pEnd->m_arrows.end(), pArrow), 1);
            out += wxString::Format("arrow '%s' -> '%s' style %d '%s' tail (%d,%d) head (%d,%d)\n",
                                    pArrow->m_tail->m_text, pArrow->m_head->m_text,
                                    pArrow->m_arrowStyle, pArrow->m_text, pArrow->m_tailPt.x,
                                    pArrow->m_tailPt.y, pArrow->m_headPt.x, pArrow->m_headPt.y);
        }
        return out;
    }

    wxFrame* m_frame = nullptr;
    HexlumeCanvas* m_page = nullptr;
};

TEST_F(UndoTest, NothingToUndoOrRedoChangesNothing)
{
    Shape* pShape = AddShape("kept", wxPoint(300, 300));
    m_page->Undo();
    m_page->Redo();
    ASSERT_EQ(m_page->m_shapes.size(), 1u);
    EXPECT_EQ(m_page->m_shapes[0], pShape);
}

// Every object of each kind moves, one changes its text: Undo moves the
// page's own objects and arrows back and makes a new object only in place of
// the changed one (its arrows joined to it again); Redo does the same the
// other way.
TEST_F(UndoTest, UndoKeepsThePageObjectsThatOnlyMoved)
{
    Shape* pRect = AddShape("rect", wxPoint(200, 200));
    auto* pHex = new Hex(wxPoint(700, 200), 1, m_page);
    pHex->m_text = "hex";
    m_page->m_shapes.push_back(pHex);
    auto* pCircle = new Circle(wxPoint(1200, 200), m_page);
    pCircle->m_text = "circle";
    m_page->m_shapes.push_back(pCircle);
    m_page->m_shapes.push_back(new Title("title", wxPoint(200, 700), m_page));
    auto* pLine = new Line(wxPoint(600, 700), wxPoint(900, 800), m_page);
    m_page->m_shapes.push_back(pLine);
    Shape* pChanging = AddShape("changing", wxPoint(1400, 700));
    Cluster* pCluster = AddCluster("c", wxRect(100, 1000, 900, 400));
    Shape* pMember = AddShape("m", wxPoint(300, 1200));
    pCluster->AddMember(pMember);
    Connect(pRect, pHex, 1, "straight");
    Connect(pHex, pMember, 2);
    Connect(pCircle, pCluster, 3, "curve");
    Connect(pChanging, pRect, 4);
    Connect(pCircle, pChanging, 1);

    auto lineEnds = [pLine]
    {
        return wxString::Format("line (%d,%d)-(%d,%d)", pLine->m_start.x, pLine->m_start.y,
                                pLine->m_end.x, pLine->m_end.y);
    };
    const std::vector<Shape*> shapes = m_page->m_shapes;
    const std::vector<Arrow*> arrows = m_page->m_arrows;
    const wxString before = Describe() + lineEnds();

    m_page->PushUndo();
    for (Shape* pShape : m_page->m_shapes)
        pShape->Move(wxPoint(35, -20));
    pCluster->Move(wxPoint(35, -20));
    pChanging->m_text = "changed";
    m_page->PushUndo();
    const wxString after = Describe() + lineEnds();

    m_page->Undo();
    EXPECT_EQ(Describe() + lineEnds(), before);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        if (shapes[i] == pChanging)
            continue;
        EXPECT_EQ(m_page->m_shapes[i], shapes[i]) << i;
    }
    EXPECT_NE(m_page->m_shapes[5], pChanging) << "the changed object is made anew";
    EXPECT_EQ(m_page->m_clusters[0], pCluster);
    EXPECT_EQ(m_page->m_clusters[0]->m_members[0], pMember);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_page->m_arrows[i], arrows[i]) << i;

    m_page->Redo();
    EXPECT_EQ(Describe() + lineEnds(), after);
    EXPECT_EQ(m_page->m_shapes[0], pRect);
    EXPECT_EQ(m_page->m_arrows[0], arrows[0]);
    m_page->Undo();
    EXPECT_EQ(Describe() + lineEnds(), before);
}

// Objects found at other places in the lists than recorded (one brought to
// the front, one taken out before others, so that those behind shift both
// ways) are still each paired with their own record: undo and redo keep
// every object that only moved and bring back the order and places exactly.
TEST_F(UndoTest, ObjectsThatChangedPlacesInTheListsKeepTheirOwnRecords)
{
    std::vector<Shape*> shapes;
    for (int i = 0; i < 12; ++i)
        shapes.push_back(AddShape(wxString::Format("s%d", i), wxPoint(200 + 300 * i, 200)));
    for (int i = 0; i + 1 < 12; ++i)
        Connect(shapes[i], shapes[i + 1], 1 + i % 4, i % 2 ? "label" : "");
    const wxString before = Describe();
    const std::vector<Arrow*> arrowsBefore = m_page->m_arrows;
    m_page->PushUndo();

    m_page->BringToFront(shapes[3]);
    auto& list = m_page->m_shapes;
    list.erase(std::find(list.begin(), list.end(), shapes[8]));
    list.insert(list.begin() + 1, shapes[8]);
    for (Shape* pShape : list)
        pShape->Move(wxPoint(10, 25));
    shapes[6]->m_text = "changed";
    const std::vector<Shape*> order = list;
    const wxString after = Describe();
    m_page->PushUndo();

    m_page->Undo();
    EXPECT_EQ(Describe(), before);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        if (i != 6)
        {
            EXPECT_EQ(m_page->m_shapes[i], shapes[i]) << i;
        }
    }
    // The arrows of the changed shape are made anew, the others kept.
    ASSERT_EQ(m_page->m_arrows.size(), arrowsBefore.size());
    for (size_t i = 0; i < arrowsBefore.size(); ++i)
    {
        if (i != 5 && i != 6)
        {
            EXPECT_EQ(m_page->m_arrows[i], arrowsBefore[i]) << i;
        }
    }

    m_page->Redo();
    EXPECT_EQ(Describe(), after);
    for (size_t i = 0; i < order.size(); ++i)
    {
        if (order[i] != shapes[6])
        {
            EXPECT_EQ(m_page->m_shapes[i], order[i]) << i;
        }
    }
}

// Undoing the deletion of a shape in the middle of the page keeps every
// other object, however far down the lists it stands; restored objects are
// never shown selected.
TEST_F(UndoTest, UndoingADeletionKeepsTheOtherObjects)
{
    std::vector<Shape*> shapes;
    for (int i = 0; i < 6; ++i)
        shapes.push_back(AddShape(wxString::Format("s%d", i), wxPoint(200 + 300 * i, 200)));
    for (int i = 0; i + 1 < 6; ++i)
        Connect(shapes[i], shapes[i + 1], 1 + i % 4);
    const wxString before = Describe();

    m_page->PushUndo();
    DeleteFree(shapes[2]);
    shapes[4]->SetSelected(true);
    m_page->m_selection = {shapes[4]};
    m_page->Undo();
    EXPECT_EQ(Describe(), before);
    ASSERT_EQ(m_page->m_shapes.size(), 6u);
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_EQ(m_page->m_shapes[i], shapes[i]) << i;
    EXPECT_FALSE(shapes[4]->m_selected);
    EXPECT_EQ(shapes[4]->m_penWidth, 1);
}

// Where the page changed is what Undo and Redo repaint: the place a shape
// was changed in and not the far one that stayed.
TEST_F(UndoTest, RestoringTellsWhereThePageChanged)
{
    Shape* pStill = AddShape("still", wxPoint(3000, 3000));
    Shape* pMoving = AddShape("moving", wxPoint(200, 200));
    m_page->PushUndo();
    pMoving->Move(wxPoint(100, 0));

    PageModel page{m_page->m_shapes, m_page->m_clusters, m_page->m_arrows, m_page};
    PageChange changed;
    ASSERT_TRUE(m_page->m_history.Undo(page, {}, &changed));
    EXPECT_FALSE(changed.anywhere);
    EXPECT_TRUE(changed.area.Contains(wxRect(110, 133, 180 + 100, 135)));
    EXPECT_FALSE(changed.area.Intersects(pStill->m_rect));

    ASSERT_TRUE(m_page->m_history.Redo(page, {}, &changed));
    EXPECT_TRUE(changed.area.Contains(pMoving->m_rect));
    EXPECT_FALSE(changed.area.Intersects(pStill->m_rect));
    // Nothing more to redo: nothing changes.
    EXPECT_FALSE(m_page->m_history.Redo(page, {}, &changed));
}

// Objects that only change their order, free shapes, clusters or arrows,
// change the picture where they overlap: Undo and Redo repaint it there (and
// not where nothing changed), also when nothing was selected.
TEST_F(UndoTest, RestoringAChangeOfOrderTellsWhereObjectsOverlap)
{
    struct Case
    {
        const char* name;
        std::function<wxRect()> reorder; // returns where the reordered objects overlap
    };
    const Case cases[] = {
        {"free shapes",
         [this]
         {
             Shape* pLow = AddShape("low", wxPoint(200, 200));
             Shape* pHigh = AddShape("high", wxPoint(260, 230));
             AddShape("other", wxPoint(900, 200));
             m_page->PushUndo();
             m_page->BringToFront(pLow);
             return pLow->m_rect * pHigh->m_rect;
         }},
        {"clusters",
         [this]
         {
             Cluster* pLow = AddCluster("low", wxRect(100, 100, 400, 300));
             Cluster* pHigh = AddCluster("high", wxRect(300, 200, 400, 300));
             AddCluster("other", wxRect(900, 100, 300, 300));
             m_page->PushUndo();
             m_page->BringToFront(pLow);
             return pLow->m_rect * pHigh->m_rect;
         }},
        {"arrows",
         [this]
         {
             Shape* a = AddShape("a", wxPoint(200, 200));
             Shape* b = AddShape("b", wxPoint(800, 600));
             Shape* c = AddShape("c", wxPoint(200, 600));
             Shape* d = AddShape("d", wxPoint(800, 200));
             Arrow* pFirst = Connect(a, b, 1);
             Arrow* pSecond = Connect(c, d, 1);
             m_page->PushUndo();
             std::swap(m_page->m_arrows[0], m_page->m_arrows[1]);
             return pFirst->GetPaintRect() * pSecond->GetPaintRect();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PageModel page{m_page->m_shapes, m_page->m_clusters, m_page->m_arrows, m_page};
        Snapshot::DeleteModel(page);
        m_page->m_history.Clear();
        AddShape("far", wxPoint(3000, 3000));
        const wxRect overlap = c.reorder();
        ASSERT_FALSE(overlap.IsEmpty());
        m_page->PushUndo();

        PageChange changed;
        ASSERT_TRUE(m_page->m_history.Undo(page, {}, &changed));
        EXPECT_FALSE(changed.anywhere);
        EXPECT_TRUE(changed.area.Contains(overlap));
        EXPECT_FALSE(changed.area.Intersects(m_page->m_shapes[0]->m_rect));
        ASSERT_TRUE(m_page->m_history.Redo(page, {}, &changed));
        EXPECT_FALSE(changed.anywhere);
        EXPECT_TRUE(changed.area.Contains(overlap));
        EXPECT_FALSE(changed.area.Intersects(m_page->m_shapes[0]->m_rect));
    }
}

// An empty page is recorded too, so the first object made can be undone.
TEST_F(UndoTest, FirstShapeOnANewPageCanBeUndone)
{
    m_page->PushUndo();
    AddShape("first", wxPoint(300, 300));
    const wxString withShape = Describe();

    m_page->Undo();
    EXPECT_TRUE(m_page->m_shapes.empty());
    m_page->Redo();
    EXPECT_EQ(Describe(), withShape);
}

TEST_F(UndoTest, UndoAndRedoKeepTheArrows)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    auto* b = new Hex(wxPoint(700, 200), 1, m_page);
    b->m_text = "b";
    m_page->m_shapes.push_back(b);
    auto* t = new Title("t", wxPoint(1200, 900), m_page);
    m_page->m_shapes.push_back(t);
    Cluster* c = AddCluster("c", wxRect(100, 600, 900, 400));
    Shape* m1 = AddShape("m1", wxPoint(300, 800));
    Shape* m2 = AddShape("m2", wxPoint(700, 800));
    c->AddMember(m1);
    c->AddMember(m2);

    Connect(a, b, 1, "a to b");
    Connect(b, m1, 2);
    Connect(m1, c, 4, "curved");
    Connect(c, c, 1, "self");
    Connect(m1, m2, 2, "stairs");
    Connect(c, a, 3);
    Connect(t, b, 4);
    const wxString before = Describe();
    ASSERT_EQ(m_page->m_arrows.size(), 7u);

    // One step: a goes, and its arrows with it.
    m_page->PushUndo();
    DeleteFree(a);
    ASSERT_EQ(m_page->m_arrows.size(), 5u);
    const wxString after = Describe();

    m_page->Undo();
    EXPECT_EQ(Describe(), before);
    m_page->Redo();
    EXPECT_EQ(Describe(), after);
    m_page->Undo();
    EXPECT_EQ(Describe(), before);

    // The restored objects work as the page's own: moving one routes its arrows.
    m_page->m_clusters[0]->Move(wxPoint(0, 50));
    for (Arrow* pArrow : m_page->m_arrows)
    {
        const wxPoint tailPt = pArrow->m_tailPt;
        pArrow->Recompute();
        EXPECT_EQ(pArrow->m_tailPt, tailPt);
    }
}

// Free shapes and clusters come from the same moment: grouping the first
// cluster and undoing it gives the shapes back free, not free and clustered.
TEST_F(UndoTest, ShapesAndClustersComeBackFromTheSameMoment)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    AddShape("b", wxPoint(500, 200));
    const wxString before = Describe();

    m_page->PushUndo();
    Cluster* c = AddCluster("group", wxRect(0, 0, 800, 400));
    c->AddMember(a);
    ASSERT_EQ(m_page->m_shapes.size(), 1u);

    m_page->Undo();
    EXPECT_TRUE(m_page->m_clusters.empty());
    EXPECT_EQ(Describe(), before);

    m_page->Redo();
    ASSERT_EQ(m_page->m_clusters.size(), 1u);
    EXPECT_EQ(m_page->m_clusters[0]->m_members.size(), 1u);
    EXPECT_EQ(m_page->m_shapes.size(), 1u);
}

TEST_F(UndoTest, KeepsTheTenNewestStepsAndRecordingDropsRedo)
{
    Shape* pShape = AddShape("", wxPoint(300, 300));
    for (int i = 1; i <= 11; ++i)
    {
        pShape->m_text = wxString::Format("%d", i);
        m_page->PushUndo();
        EXPECT_LE(m_page->m_history.UndoCount(), UndoHistory::Depth);
    }
    pShape->m_text = "now";
    EXPECT_EQ(m_page->m_history.UndoCount(), 10u);

    // Newest first, the first recording given up.
    for (int i = 11; i >= 2; --i)
    {
        m_page->Undo();
        EXPECT_EQ(m_page->m_shapes[0]->m_text, wxString::Format("%d", i));
        EXPECT_LE(m_page->m_history.UndoCount() + m_page->m_history.RedoCount(), 10u);
    }
    EXPECT_FALSE(m_page->m_history.CanUndo());
    m_page->Undo();
    EXPECT_EQ(m_page->m_shapes[0]->m_text, "2");

    m_page->Redo();
    EXPECT_EQ(m_page->m_shapes[0]->m_text, "3");

    // Any new step ends the way forward.
    m_page->PushUndo();
    EXPECT_FALSE(m_page->m_history.CanRedo());
    m_page->Redo();
    EXPECT_EQ(m_page->m_shapes[0]->m_text, "3");
}

// Steps share the copies of objects that did not change between them. What
// a step gives back is the page's own: changing it, in members and arrows
// too, leaves every step as it was recorded, and undo and redo walk back
// and forth through the same pages however often they go.
TEST_F(UndoTest, StepsSharingUnchangedObjectsStayAsRecorded)
{
    Shape* pMoving = AddShape("moving", wxPoint(200, 200));
    Shape* pStill = AddShape("still", wxPoint(600, 200));
    Cluster* pCluster = AddCluster("group", wxRect(0, 500, 800, 400));
    Shape* pMember = new Hex(wxPoint(300, 700), 0, m_page);
    pMember->m_text = "member";
    pCluster->AddMember(pMember);
    Connect(pStill, pMember, 1, "link");
    Connect(pMoving, pStill, 4);

    std::vector<wxString> pages;
    for (int step = 0; step < 4; ++step)
    {
        pages.push_back(Describe());
        m_page->PushUndo();
        pMoving->Move(wxPoint(40, 0));
        pMoving->RecomputeArrows();
    }
    pages.push_back(Describe());

    // Back one step; then what came back is changed where the steps before
    // share it: the free shape, the cluster's member, the arrow's label.
    m_page->Undo();
    EXPECT_EQ(Describe(), pages[3]);
    m_page->m_shapes[1]->m_text = "changed";
    m_page->m_clusters[0]->m_members[0]->m_text = "changed member";
    m_page->m_arrows[0]->m_text = "changed link";
    const wxString changed = Describe();
    for (int step = 2; step >= 0; --step)
    {
        m_page->Undo();
        EXPECT_EQ(Describe(), pages[step]) << "step " << step;
    }
    // Forward again: the changed page stands where it was left.
    const std::vector<wxString> forward = {pages[1], pages[2], changed, pages[4]};
    for (const wxString& expected : forward)
    {
        m_page->Redo();
        EXPECT_EQ(Describe(), expected);
    }
    const std::vector<wxString> back = {changed, pages[2], pages[1], pages[0]};
    for (const wxString& expected : back)
    {
        m_page->Undo();
        EXPECT_EQ(Describe(), expected) << "again";
    }
}

TEST_F(UndoTest, NothingPointsAtReplacedObjects)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    Cluster* c = AddCluster("c", wxRect(0, 400, 600, 400));
    Shape* m = AddShape("m", wxPoint(200, 600));
    c->AddMember(m);
    a->SetSelected(true);
    m_page->m_selection = {a, c, m};
    m_page->PushUndo();
    a->Move(wxPoint(5, 0)); // something for the undo to take back

    m_page->m_editedShape = m;
    m_page->m_draggedShape = a;
    m_page->m_dragging = true;
    m_page->m_lineHandle = 1;
    auto* pPopup = new NoteFrame(m_page, a, wxPoint(0, 0));
    pPopup->Show();

    m_page->Undo();
    EXPECT_TRUE(m_page->m_selection.empty());
    EXPECT_EQ(m_page->m_editedShape, nullptr);
    EXPECT_EQ(m_page->m_draggedShape, nullptr);
    EXPECT_FALSE(m_page->m_dragging);
    EXPECT_EQ(m_page->m_lineHandle, 0);
    // The note pop-up goes, and a tick already on its way must not reach the
    // destroyed shape.
    wxTimerEvent tick(pPopup->m_timer);
    pPopup->ProcessWindowEvent(tick);
    auto popupGone = [this]()
    {
        for (wxWindow* pChild : m_page->GetChildren())
            if (dynamic_cast<NoteFrame*>(pChild))
                return false;
        return true;
    };
    EXPECT_TRUE(PumpUntil(popupGone));
    PumpEvents(20);

    // The restored objects are not selected, as the selection is empty.
    EXPECT_FALSE(m_page->m_shapes[0]->m_selected);
    EXPECT_EQ(m_page->m_shapes[0]->m_penWidth, 1);

    m_page->m_selection = {m_page->m_shapes[0]};
    m_page->m_draggedShape = m_page->m_clusters[0]->m_members[0];
    m_page->Redo();
    EXPECT_TRUE(m_page->m_selection.empty());
    EXPECT_EQ(m_page->m_draggedShape, nullptr);
}

TEST_F(UndoTest, NumbersAndTheModifiedFlagAreNotRecorded)
{
    m_page->m_lastNumber = 4;
    m_page->PushUndo();
    AddShape("x", wxPoint(100, 100))->m_number = ++m_page->m_lastNumber;
    m_page->m_modified = true;
    m_page->Undo();
    EXPECT_EQ(m_page->m_lastNumber, 5);
    EXPECT_TRUE(m_page->m_modified);
}

TEST_F(UndoTest, ClonedListsAreFreshCopies)
{
    Shape* a = AddShape("a", wxPoint(100, 100));
    Cluster* c = AddCluster("c", wxRect(0, 0, 500, 500));
    c->AddMember(AddShape("m", wxPoint(200, 200)));
    std::vector<Shape*> shapes = m_page->CloneShapeList({a, nullptr});
    std::vector<Cluster*> clusters = m_page->CloneClusterList({nullptr, c});
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_NE(shapes[0], a);
    EXPECT_NE(clusters[0], c);
    EXPECT_NE(clusters[0]->m_members[0], c->m_members[0]);
    std::vector<Arrow*> noArrows;
    PageModel copies{shapes, clusters, noArrows, m_page};
    Snapshot::DeleteModel(copies);
}

} // namespace

// A step equal to the one before it is not recorded again (a click records a
// step at its press and at its release, changed or not), and Undo and Redo
// pass over steps equal to the page as it stands: every press of Ctrl+Z takes
// back something the user can see.
TEST_F(UndoTest, StepsThatChangeNothingAreNeitherKeptNorUndone)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    Cluster* c = AddCluster("c", wxRect(0, 400, 600, 400));
    c->AddMember(AddShape("m", wxPoint(200, 600)));
    Connect(a, c->m_members[0], 2, "to m");
    a->SetSelected(true); // the selection is no change to the model

    m_page->PushUndo();
    m_page->PushUndo();
    a->SetSelected(false);
    m_page->PushUndo();
    EXPECT_EQ(m_page->m_history.UndoCount(), 1u);

    // A change in any part of the page is a new step.
    const std::vector<std::function<void()>> changes = {
        [&] { a->Move(wxPoint(10, 0)); },
        [&] { a->m_text = "a2"; },
        [&] { a->m_fillColour = *wxRED; },
        [&] { c->m_members[0]->m_note = "a note"; },
        [&] { c->Collapse(); },
        [&] { m_page->m_arrows[0]->m_text = "renamed"; },
        [&] { m_page->m_arrows[0]->m_arrowStyle = 4; },
        [&] { AddShape("b", wxPoint(900, 200)); },
    };
    size_t steps = 1;
    for (const auto& change : changes)
    {
        change();
        m_page->PushUndo();
        m_page->PushUndo();
        EXPECT_EQ(m_page->m_history.UndoCount(), ++steps);
    }
    ASSERT_LT(steps, UndoHistory::Depth);

    // Undo first passes over the newest step, which is the page as it is:
    // each press takes back one change.
    const wxString now = Describe();
    m_page->Undo();
    EXPECT_NE(Describe(), now);
    EXPECT_EQ(m_page->m_shapes.size(), 1u) << "b is gone at the first press";
    m_page->Undo();
    EXPECT_EQ(m_page->m_arrows[0]->m_arrowStyle, 2);
    m_page->Redo();
    EXPECT_EQ(m_page->m_arrows[0]->m_arrowStyle, 4);
    m_page->Redo();
    EXPECT_EQ(Describe(), now);
    // Nothing further to redo: the page stays as it is.
    m_page->Redo();
    EXPECT_EQ(Describe(), now);
}

// Recorded after every change, as the mouse and the commands do: a page with
// one change behind it needs one Undo, not two.
TEST_F(UndoTest, OneChangeRecordedBeforeAndAfterIsOneUndo)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    m_page->PushUndo();
    a->Move(wxPoint(0, 40));
    m_page->PushUndo();
    const wxString moved = Describe();

    m_page->Undo();
    EXPECT_EQ(m_page->m_shapes[0]->m_rect.y, 133);
    m_page->Redo();
    EXPECT_EQ(Describe(), moved);
    m_page->Undo();
    EXPECT_EQ(m_page->m_shapes[0]->m_rect.y, 133);
    // The step taken back first was the page as it was: none is left.
    m_page->Undo();
    EXPECT_EQ(m_page->m_shapes[0]->m_rect.y, 133);
}

// An undo or redo changes the model like any edit: made after a save, it is
// a change to save, asked about when the page closes.
TEST_F(UndoTest, UndoAndRedoMarkThePageModified)
{
    Shape* a = AddShape("a", wxPoint(200, 200));
    m_page->PushUndo();
    a->Move(wxPoint(30, 0));
    m_page->PushUndo();

    m_page->m_modified = false; // as a save leaves it
    m_page->Undo();
    EXPECT_TRUE(m_page->m_modified);
    m_page->m_modified = false;
    m_page->Redo();
    EXPECT_TRUE(m_page->m_modified);

    // Nothing to take back or forward: nothing changed.
    m_page->m_modified = false;
    m_page->Redo();
    EXPECT_FALSE(m_page->m_modified);
    m_page->Undo();
    m_page->Undo();
    m_page->m_modified = false;
    m_page->Undo();
    EXPECT_FALSE(m_page->m_modified);
}

namespace
{

// One value an element of the model file holds: which object's element (in
// the file's order), the attribute, and for a hexagon's corner which one.
struct WrittenField
{
    size_t object;
    wxString attribute;
    size_t point;
};

// Every value the document holds for an object, in the file's order: each
// cluster followed by its members, then the free shapes, then the arrows.
std::vector<WrittenField> WrittenFields(const std::string& bytes)
{
    std::vector<WrittenField> fields;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument doc;
    if (!doc.Load(in, "UTF-8"))
        return fields;
    size_t object = 0;
    std::function<void(const wxXmlNode&)> add = [&](const wxXmlNode& element)
    {
        const size_t index = object++;
        for (const wxXmlAttribute* pAttr = element.GetAttributes(); pAttr; pAttr = pAttr->GetNext())
            fields.push_back({index, pAttr->GetName(), 0});
        size_t point = 0;
        for (const wxXmlNode* pChild = element.GetChildren(); pChild; pChild = pChild->GetNext())
        {
            if (pChild->GetName() == "Point")
            {
                for (const wxXmlAttribute* pAttr = pChild->GetAttributes(); pAttr;
                     pAttr = pAttr->GetNext())
                    fields.push_back({index, "Point " + pAttr->GetName(), point});
                ++point;
            }
            else if (pChild->GetType() == wxXML_ELEMENT_NODE)
            {
                add(*pChild);
            }
        }
    };
    for (const wxXmlNode* pNode = doc.GetRoot()->GetChildren(); pNode; pNode = pNode->GetNext())
        if (pNode->GetType() == wxXML_ELEMENT_NODE)
            add(*pNode);
    return fields;
}

wxColour Changed(const wxColour& colour)
{
    if (!colour.IsOk())
        return *wxRED;
    return wxColour(colour.Red() ^ 1, colour.Green(), colour.Blue(), colour.Alpha());
}

// Makes a hexagon one pixel wider or taller, by its rightmost or lowest corner.
void Grow(Hex& hex, bool wider)
{
    auto& v = hex.m_vertices;
    auto far = std::max_element(v.begin(), v.end(),
                                [wider](const wxPoint& a, const wxPoint& b)
                                { return wider ? a.x < b.x : a.y < b.y; });
    (wider ? far->x : far->y) += 1;
}

// Gives an arrow's end on a cluster or a member another place in the file: a
// member changes places with the next in its cluster (the first after the
// last), a cluster gets another one before it.
void MoveInFile(Shape& end)
{
    if (Cluster* pCluster = end.m_cluster)
    {
        auto& members = pCluster->m_members;
        const auto at = std::find(members.begin(), members.end(), &end);
        std::iter_swap(at, at + 1 == members.end() ? members.begin() : at + 1);
        return;
    }
    auto* pPage = dynamic_cast<HexlumeCanvas*>(end.m_canvas);
    ASSERT_NE(pPage, nullptr);
    auto* pBefore = new Cluster(wxPoint(0, 0), 2, pPage);
    pBefore->InitDefaults();
    pBefore->m_rect = wxRect(3000, 3000, 200, 200);
    pPage->m_clusters.insert(pPage->m_clusters.begin(), pBefore);
}

// The smallest change of an object that the value of an attribute shows.
using FieldChange = std::function<void(Shape&, size_t point)>;
const std::map<wxString, FieldChange>& FieldChanges()
{
    static const std::map<wxString, FieldChange> changes = {
        {"ObjName", [](Shape& o, size_t) { o.m_objName += "X"; }},
        {"style",
         [](Shape& o, size_t)
         {
             if (auto* pArrow = dynamic_cast<Arrow*>(&o))
                 pArrow->m_arrowStyle = pArrow->m_arrowStyle % 4 + 1;
             else
                 ++o.m_style;
         }},
        {"x", [](Shape& o, size_t) { o.Move(wxPoint(1, 0)); }},
        {"y", [](Shape& o, size_t) { o.Move(wxPoint(0, 1)); }},
        {"width",
         [](Shape& o, size_t)
         {
             if (auto* pHex = dynamic_cast<Hex*>(&o))
                 Grow(*pHex, true);
             else
                 ++o.m_rect.width;
         }},
        {"height",
         [](Shape& o, size_t)
         {
             if (auto* pHex = dynamic_cast<Hex*>(&o))
                 Grow(*pHex, false);
             else
                 ++o.m_rect.height;
         }},
        {"Point x", [](Shape& o, size_t i) { ++static_cast<Hex&>(o).m_vertices[i].x; }},
        {"Point y", [](Shape& o, size_t i) { ++static_cast<Hex&>(o).m_vertices[i].y; }},
        {"text", [](Shape& o, size_t) { o.m_text += "+"; }},
        {"note", [](Shape& o, size_t) { o.m_note += "+"; }},
        {"fileName", [](Shape& o, size_t) { o.m_fileName += "+"; }},
        {"URL", [](Shape& o, size_t) { o.m_url += "+"; }},
        {"penColor", [](Shape& o, size_t) { o.m_penColour = Changed(o.m_penColour); }},
        {"fillColor", [](Shape& o, size_t) { o.m_fillColour = Changed(o.m_fillColour); }},
        {"textColor", [](Shape& o, size_t) { o.m_textColour = Changed(o.m_textColour); }},
        {"penWidth", [](Shape& o, size_t) { ++o.m_penWidth; }},
        {"IsClustered", [](Shape& o, size_t) { o.m_isClustered = !o.m_isClustered; }},
        {"IsVisible", [](Shape& o, size_t) { o.m_isVisible = !o.m_isVisible; }},
        {"fontsize", [](Shape& o, size_t) { ++o.m_fontSize; }},
        {"numberfontsize", [](Shape& o, size_t) { ++o.m_numberFontSize; }},
        {"number", [](Shape& o, size_t) { ++o.m_number; }},
        {"IsExpanded",
         [](Shape& o, size_t)
         {
             auto& cluster = static_cast<Cluster&>(o);
             cluster.m_expanded = !cluster.m_expanded;
         }},
        {"startX", [](Shape& o, size_t) { ++static_cast<Line&>(o).m_start.x; }},
        {"startY", [](Shape& o, size_t) { ++static_cast<Line&>(o).m_start.y; }},
        {"endX", [](Shape& o, size_t) { ++static_cast<Line&>(o).m_end.x; }},
        {"endY", [](Shape& o, size_t) { ++static_cast<Line&>(o).m_end.y; }},
        {"lineWidth", [](Shape& o, size_t) { ++static_cast<Line&>(o).m_lineWidth; }},
        {"headX", [](Shape& o, size_t) { static_cast<Arrow&>(o).m_head->Move(wxPoint(2, 0)); }},
        {"headY", [](Shape& o, size_t) { static_cast<Arrow&>(o).m_head->Move(wxPoint(0, 2)); }},
        {"tailX", [](Shape& o, size_t) { static_cast<Arrow&>(o).m_tail->Move(wxPoint(2, 0)); }},
        {"tailY", [](Shape& o, size_t) { static_cast<Arrow&>(o).m_tail->Move(wxPoint(0, 2)); }},
        {"headOn", [](Shape& o, size_t) { MoveInFile(*static_cast<Arrow&>(o).m_head); }},
        {"tailOn", [](Shape& o, size_t) { MoveInFile(*static_cast<Arrow&>(o).m_tail); }},
    };
    return changes;
}

} // namespace

// Each value that the file holds of an object, changed in turn on a page of
// every kind (free, in a cluster, joined by arrows) and taken back: Undo puts
// the page back as the file holds it. The values are those of the written
// document itself, so that one the file comes to hold is covered too.
TEST_F(UndoTest, UndoPutsBackEveryValueTheFileHolds)
{
    // Each change starts from a fresh page with an empty history.
    auto build = [this]
    {
        PageModel page{m_page->m_shapes, m_page->m_clusters, m_page->m_arrows, m_page};
        Snapshot::DeleteModel(page);
        m_page->m_history.Clear();
        Shape* pRect = AddShape("rect", wxPoint(200, 200));
        pRect->m_note = "note";
        pRect->m_url = "https://example.org";
        pRect->m_fileName = "/home/someone/next.hxm";
        pRect->m_number = 3;
        pRect->m_penColour = *wxBLUE;
        auto* pHex = new Hex(wxPoint(700, 200), 0, m_page);
        pHex->m_text = "hex";
        m_page->m_shapes.push_back(pHex);
        auto* pFlat = new Hex(wxPoint(1200, 200), 1, m_page);
        m_page->m_shapes.push_back(pFlat);
        auto* pCircle = new Circle(wxPoint(1700, 200), m_page);
        m_page->m_shapes.push_back(pCircle);
        m_page->m_shapes.push_back(new Title("title", wxPoint(200, 700), m_page));
        auto* pLine = new Line(wxPoint(600, 700), wxPoint(900, 800), m_page);
        pLine->m_text = "line";
        pLine->m_note = "line note";
        pLine->m_url = "https://example.org/line";
        pLine->m_fileName = "/home/someone/line.hxm";
        m_page->m_shapes.push_back(pLine);
        Cluster* pCluster = AddCluster("c", wxRect(100, 1000, 900, 400));
        auto* pMember = new Hex(wxPoint(300, 1200), 1, m_page);
        pCluster->AddMember(pMember);
        pCluster->AddMember(AddShape("member", wxPoint(700, 1200)));
        Arrow* pArrow = Connect(pRect, pHex, 1, "straight");
        pArrow->m_note = "arrow note";
        pArrow->m_url = "https://example.org/arrow";
        pArrow->m_fileName = "/home/someone/arrow.hxm";
        Connect(pMember, pCircle, 4, "curved");
        Connect(pFlat, pCluster, 2);
    };
    auto saved = [this]
    {
        std::string bytes;
        EXPECT_TRUE(ModelFile::Format(ModelFile::Settings(), m_page->m_clusters, m_page->m_shapes,
                                      m_page->m_arrows, bytes));
        return bytes;
    };
    auto objects = [this]
    {
        std::vector<Shape*> inFileOrder;
        for (Cluster* pCluster : m_page->m_clusters)
        {
            inFileOrder.push_back(pCluster);
            inFileOrder.insert(inFileOrder.end(), pCluster->m_members.begin(),
                               pCluster->m_members.end());
        }
        inFileOrder.insert(inFileOrder.end(), m_page->m_shapes.begin(), m_page->m_shapes.end());
        inFileOrder.insert(inFileOrder.end(), m_page->m_arrows.begin(), m_page->m_arrows.end());
        return inFileOrder;
    };

    build();
    const std::string before = saved();
    const std::vector<WrittenField> fields = WrittenFields(before);
    ASSERT_FALSE(fields.empty());
    for (const WrittenField& field : fields)
    {
        build();
        Shape* pObject = objects().at(field.object);
        SCOPED_TRACE(testing::Message() << pObject->m_objName << " (object " << field.object << ") "
                                        << field.attribute << " " << field.point);
        const auto change = FieldChanges().find(field.attribute);
        ASSERT_NE(change, FieldChanges().end()) << "a value no change here covers";

        m_page->PushUndo();
        change->second(*pObject, field.point);
        ASSERT_NE(saved(), before) << "the change shows in the file";
        m_page->Undo();
        EXPECT_EQ(saved(), before);
    }
}
