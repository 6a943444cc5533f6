// Mouse editing on a page: hit testing, the selection, the tools on objects and
// on the empty page, moving, line ends, lines and arrows drawn by dragging,
// drops into clusters, panning, the rubber band and the hover hints.
#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "CanvasInput.h"
#include "DialogExpect.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/ShapeClipboard.h"
#include "shapes/Title.h"

namespace
{

const char* const kNotSameShape = "Objects should have the same shape to allow grouping!";

class MouseTest : public InputCanvasTest
{
protected:
    // A title made by the page's own command, as typing one would.
    Title* AddTitleThroughPage(const wxPoint& pt, const wxString& text)
    {
        m_canvas->m_clickPoint = pt;
        m_canvas->AddTitle(text);
        return static_cast<Title*>(m_canvas->m_shapes.back());
    }
    static wxPoint Centre(const Shape* shape)
    {
        return wxPoint(shape->m_rect.x + shape->m_rect.width / 2,
                       shape->m_rect.y + shape->m_rect.height / 2);
    }
    size_t UndoCount() const { return m_canvas->m_history.UndoCount(); }
    wxString Describe() const { return DescribePage(*m_canvas); }
};

} // namespace

// First match wins: free shapes in list order (the one painted lowest), then
// clusters (a member before its cluster), then arrows. The object being moved
// is not its own target, unless it is a line.
TEST_F(MouseTest, HitTestFindsObjectsInOrder)
{
    Shape* pLow = AddRect(200, 200);  // 110..289 x 133..267
    Shape* pHigh = AddRect(260, 230); // 170..349 x 163..297
    Shape* pMember = AddRect(700, 200);
    Cluster* pCluster = AddCluster(wxRect(550, 100, 300, 250), {pMember});
    Arrow* pArrow = Connect(pLow, pMember);
    Line* pLine = AddLineFrom(wxPoint(100, 600), wxPoint(400, 600));
    ASSERT_TRUE(pArrow->Contains(wxPoint(450, 200)));

    struct Case
    {
        wxPoint pt;
        Shape* dragged;
        Shape* expected;
    };
    const Case cases[] = {
        {{150, 150}, nullptr, pLow},     {{250, 220}, nullptr, pLow}, // both: the lower one
        {{330, 280}, nullptr, pHigh},    {{700, 200}, nullptr, pMember},
        {{560, 110}, nullptr, pCluster}, {{450, 200}, nullptr, pArrow},
        {{250, 600}, nullptr, pLine},    {{1000, 800}, nullptr, nullptr},
        {{250, 220}, pLow, pHigh},                                   // the moved shape is skipped
        {{150, 150}, pLow, nullptr},     {{250, 600}, pLine, pLine}, // a line being reshaped is not
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        m_canvas->m_draggedShape = c.dragged;
        EXPECT_EQ(m_canvas->HitTest(c.pt), c.expected);
    }
    m_canvas->m_draggedShape = nullptr;

    // A hidden member is never found; the cluster is.
    pMember->m_isVisible = false;
    EXPECT_EQ(m_canvas->HitTest(wxPoint(700, 200)), pCluster);
}

TEST_F(MouseTest, SelectionHoldsEachObjectOnce)
{
    Shape* pA = AddRect(200, 200);
    Shape* pB = AddRect(600, 200);
    Shape* pMember = AddRect(1000, 200);
    Cluster* pCluster = AddCluster(wxRect(850, 100, 300, 250), {pMember});
    Arrow* pArrow = Connect(pA, pB);

    m_canvas->Select(pA);
    m_canvas->Select(pA);
    EXPECT_EQ(CountInSelection(pA), 1);
    EXPECT_TRUE(pA->m_selected);
    EXPECT_TRUE(m_canvas->m_shapesOnTop);

    // Select(null): every free shape, nothing else, none twice.
    m_canvas->Select(nullptr);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pA, pB}));
    EXPECT_TRUE(pB->m_selected);
    EXPECT_FALSE(pCluster->m_selected);
    EXPECT_FALSE(pArrow->m_selected);

    m_canvas->Select(pCluster);
    m_canvas->Select(pMember);
    m_canvas->Select(pArrow);
    m_canvas->m_selection.push_back(pB); // a stray second entry
    m_canvas->Unselect(pB);
    EXPECT_EQ(CountInSelection(pB), 0);
    EXPECT_FALSE(pB->m_selected);

    m_canvas->Unselect(nullptr);
    EXPECT_TRUE(m_canvas->m_selection.empty());
    for (Shape* pShape : std::vector<Shape*>{pA, pB, pMember, pCluster, pArrow})
        EXPECT_FALSE(pShape->m_selected);
}

TEST_F(MouseTest, BringToFrontReordersItsList)
{
    Shape* pA = AddRect(200, 200);
    Shape* pB = AddRect(600, 200);
    Shape* pMember = AddRect(1000, 200);
    Cluster* pC1 = AddCluster(wxRect(850, 100, 300, 250), {pMember});
    Cluster* pC2 = AddCluster(wxRect(850, 500, 300, 250));
    Arrow* pArrow = Connect(pA, pB);

    m_canvas->BringToFront(pA);
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pB, pA}));
    EXPECT_TRUE(m_canvas->m_shapesOnTop);

    m_canvas->BringToFront(pC1);
    EXPECT_EQ(m_canvas->m_clusters, (std::vector<Cluster*>{pC2, pC1}));
    EXPECT_FALSE(m_canvas->m_shapesOnTop);

    // A member and null change nothing; an arrow only the painting order.
    m_canvas->BringToFront(pMember);
    m_canvas->BringToFront(nullptr);
    EXPECT_FALSE(m_canvas->m_shapesOnTop);
    m_canvas->BringToFront(pArrow);
    EXPECT_TRUE(m_canvas->m_shapesOnTop);
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pB, pA}));
    EXPECT_EQ(m_canvas->m_arrows.size(), 1u);
}

// Objects wholly inside the rectangle (a line by its two ends) are selected
// and brought to the front in order; a cluster selected last paints on top.
TEST_F(MouseTest, SelectInRectTakesWhatLiesWhollyInside)
{
    Shape* pInside1 = AddRect(200, 200); // 110..289 x 133..267
    Shape* pOutside = AddRect(900, 900);
    Shape* pInside2 = AddRect(500, 200);
    Shape* pPartly = AddRect(700, 200); // 610..789
    Line* pLineIn = AddLineFrom(wxPoint(120, 400), wxPoint(600, 420));
    Line* pLineOut = AddLineFrom(wxPoint(120, 450), wxPoint(800, 450));
    Cluster* pCluster = AddCluster(wxRect(150, 500, 300, 150));
    Cluster* pBigCluster = AddCluster(wxRect(100, 500, 900, 300));

    m_canvas->SelectInRect(wxRect(wxPoint(110, 133), wxPoint(700, 700)));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pInside1, pInside2, pLineIn, pCluster}));
    EXPECT_EQ(m_canvas->m_shapes,
              (std::vector<Shape*>{pOutside, pPartly, pLineOut, pInside1, pInside2, pLineIn}));
    EXPECT_EQ(m_canvas->m_clusters, (std::vector<Cluster*>{pBigCluster, pCluster}));
    EXPECT_FALSE(m_canvas->m_shapesOnTop);
    EXPECT_TRUE(pLineIn->m_selected);
    EXPECT_FALSE(pPartly->m_selected);

    // Free shapes only: they paint over the clusters.
    m_canvas->Unselect(nullptr);
    m_canvas->SelectInRect(wxRect(100, 100, 200, 200));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pInside1}));
    EXPECT_TRUE(m_canvas->m_shapesOnTop);
}

// The rubber band selects, whichever way it is drawn, with both corners
// counting as inside.
TEST_F(MouseTest, RubberBandSelectsInEitherDirection)
{
    Shape* pShape = AddRect(200, 200); // 110..289 x 133..267
    struct Case
    {
        wxPoint from;
        wxPoint to;
        bool selected;
    };
    const Case cases[] = {
        {{100, 100}, {289, 267}, true},  // down and right, to the far corner
        {{300, 300}, {110, 133}, true},  // up and left, to the near corner
        {{100, 100}, {288, 267}, false}, // one pixel short
        {{300, 300}, {111, 133}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        m_canvas->Unselect(nullptr);
        m_canvas->m_modified = false;
        Press(c.from);
        EXPECT_TRUE(m_canvas->m_rubberBand);
        DragTo(c.to);
        EXPECT_EQ(m_canvas->m_lastPoint, c.to);
        Release(c.to);
        EXPECT_FALSE(m_canvas->m_rubberBand);
        EXPECT_EQ(m_canvas->m_selection,
                  c.selected ? std::vector<Shape*>{pShape} : std::vector<Shape*>{});
        EXPECT_EQ(pShape->m_selected, c.selected);
        EXPECT_EQ(m_canvas->m_clickPoint, wxPoint(0, 0));
        EXPECT_FALSE(m_canvas->m_modified);
    }
}

// Each shape tool creates its object at the press, numbered, with the page's
// text size; the model is modified and the creation can be undone.
TEST_F(MouseTest, ShapeToolsCreateAtThePress)
{
    struct Case
    {
        int tool;
        const char* kind;
        int style;
        wxRect rect;
    };
    const wxPoint pt(400, 300);
    const Case cases[] = {
        {ID_CIRCLE, "CIRCLE", 0, wxRect(310, 233, 180, 180)},
        {ID_RECTANGLE, "RECTANGLE", 0, wxRect(310, 233, 180, 135)},
        {ID_ROUNDED_RECTANGLE, "RECTANGLE", 2, wxRect(310, 233, 180, 135)},
        {ID_HEXAGON, "HEX", 0, wxRect(314, 200, 173, 201)},
        {ID_FLAT_HEXAGON, "FLATHEX", 1, wxRect(300, 214, 201, 173)},
    };
    m_canvas->m_shapeFontSize = 15;
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        m_canvas->m_modified = false;
        m_canvas->SetTool(c.tool);
        const size_t undo = UndoCount();
        Click(pt);
        ASSERT_FALSE(m_canvas->m_shapes.empty());
        Shape* pShape = m_canvas->m_shapes.back();
        EXPECT_EQ(pShape->m_objName, c.kind);
        EXPECT_EQ(pShape->m_style, c.style);
        EXPECT_EQ(pShape->m_rect, c.rect);
        EXPECT_EQ(pShape->m_number, ++number);
        EXPECT_EQ(pShape->m_fontSize, 15);
        EXPECT_EQ(pShape->m_canvas, static_cast<ShapeHost*>(m_canvas));
        EXPECT_TRUE(m_canvas->m_modified);
        EXPECT_EQ(UndoCount(), std::min<size_t>(undo + 2, UndoHistory::Depth));
        EXPECT_EQ(m_canvas->m_tool, c.tool); // the tool stays
        // The press went to the empty page: the next press of the tool on the
        // new shape creates nothing.
        Click(pt);
        EXPECT_EQ(m_canvas->m_shapes.size(), size_t(number));
        m_canvas->Unselect(nullptr);
        m_canvas->m_shapes.back()->Move(wxPoint(0, 1000));
    }
    EXPECT_EQ(m_canvas->m_lastNumber, 5);

    // The other tools create nothing on the empty page.
    for (int tool : {ID_SELECTION, ID_DELETE, ID_LINK, ID_ADD_NOTE, ID_STRAIGHT_ARROW, ID_PANNING,
                     ID_SHAPE_COLOUR, ID_UNCLUSTER})
    {
        SCOPED_TRACE(tool);
        m_canvas->SetTool(tool);
        Click(wxPoint(1500, 100));
        EXPECT_EQ(m_canvas->m_shapes.size(), 5u);
        EXPECT_FALSE(m_canvas->m_dragging || m_canvas->m_panning || m_canvas->m_rubberBand);
    }
}

// A click near the page's top or left edge would centre the new shape partly
// above or left of the page, where no scrolling reaches: it lands just inside,
// its size kept, centred on the press along the other direction.
TEST_F(MouseTest, ShapesMadeNearTheEdgeStayOnThePage)
{
    struct Case
    {
        int tool;
        wxPoint press;
        wxRect rect;
    };
    const Case cases[] = {
        {ID_HEXAGON, wxPoint(400, 30), wxRect(314, 0, 173, 201)},
        {ID_FLAT_HEXAGON, wxPoint(20, 300), wxRect(0, 214, 201, 173)},
        {ID_CIRCLE, wxPoint(5, 5), wxRect(0, 0, 180, 180)},
        {ID_RECTANGLE, wxPoint(1000, 60), wxRect(910, 0, 180, 135)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        m_canvas->SetTool(c.tool);
        Click(c.press);
        ASSERT_FALSE(m_canvas->m_shapes.empty());
        Shape* pShape = m_canvas->m_shapes.back();
        EXPECT_EQ(pShape->m_rect, c.rect);
        // The whole outline moved with the rectangle.
        EXPECT_TRUE(pShape->Contains(Centre(pShape)));
        EXPECT_FALSE(pShape->Contains(wxPoint(c.rect.x - 5, c.rect.y - 5)));
        m_canvas->Unselect(nullptr);
        pShape->Move(wxPoint(0, 2000));
    }
}

// The press records the page before the new shape and the release the page
// with it: one Undo takes the shape back, as the user expects of Ctrl+Z.
TEST_F(MouseTest, AShapeMadeByAClickIsTakenBackByOneUndo)
{
    AddRect(200, 200)->m_text = "there before";
    for (int tool : {ID_HEXAGON, ID_CIRCLE, ID_RECTANGLE})
    {
        SCOPED_TRACE(tool);
        m_canvas->SetTool(tool);
        Click(wxPoint(700, 500));
        ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
        m_canvas->Undo();
        ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
        EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "there before");
        m_canvas->Redo();
        EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
        m_canvas->Undo();
    }
}

// Undo after a drag puts what was dragged back where the press found it, and
// keeps what was made before the drag (here an arrow drawn just before): the
// page as it stood at the press is a step of its own. A member dragged out of
// its cluster, or back onto it, is re-packed at the drop without a step of the
// page half done (the member outside its cluster, the cluster not re-packed):
// one Undo gives back the page of the press, one Redo the page of the drop.
TEST_F(MouseTest, UndoAfterADragGivesBackThePageOfThePress)
{
    struct Case
    {
        const char* name;
        int members; // of the cluster holding the dragged shape; 0: free
        wxPoint to;
    };
    const Case cases[] = {
        {"free shape", 0, wxPoint(200, 900)},
        {"one of two members dragged out", 2, wxPoint(200, 900)},
        {"one of three members dragged out", 3, wxPoint(200, 900)},
        {"a member dropped back over its cluster's edge", 3, wxPoint(120, 120)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_canvas->ClearModel();
        // The dragged shape is painted last already: the press brings it to
        // the front without reordering the page.
        Shape* pOther = AddRect(420, 200);
        pOther->m_text = "other";
        Shape* pThird = AddRect(420, 400);
        pThird->m_text = "third";
        Shape* pTarget = AddRect(900, 700);
        pTarget->m_text = "target";
        Shape* pDragged = AddRect(200, 200);
        pDragged->m_text = "dragged";
        if (c.members == 2)
            AddCluster(wxRect(50, 50, 600, 350), {pDragged, pOther});
        else if (c.members == 3)
            AddCluster(wxRect(50, 50, 600, 550), {pDragged, pOther, pThird});
        m_canvas->SetTool(ID_STRAIGHT_ARROW);
        Drag(wxPoint(900, 700), wxPoint(200, 200));
        ASSERT_EQ(m_canvas->m_arrows.size(), 1u);
        const wxString before = Describe();

        m_canvas->SetTool(ID_SELECTION);
        Drag(wxPoint(200, 200), c.to);
        ASSERT_NE(Describe(), before);
        const wxString after = Describe();

        m_canvas->Undo();
        EXPECT_EQ(m_canvas->m_arrows.size(), 1u);
        EXPECT_EQ(Describe(), before);
        m_canvas->Redo();
        EXPECT_EQ(Describe(), after);
        m_canvas->Undo();
        EXPECT_EQ(Describe(), before);
    }
}

// While the selection is dragged the scroll range grows with it, so that it
// can be followed past the far edge, and never shrinks; the release measures
// the whole model again.
TEST_F(MouseTest, TheScrollRangeFollowsADragAndIsMeasuredAgainAtTheRelease)
{
    AddRect(200, 200);
    AddRect(3000, 200);
    m_canvas->UpdateScrollRange();
    const int start = m_canvas->GetVirtualSize().x;
    ASSERT_GT(start, 3090);

    Press(wxPoint(200, 200));
    DragTo(wxPoint(2000, 200));
    DragTo(wxPoint(5000, 200));
    const int grown = m_canvas->GetVirtualSize().x;
    EXPECT_GE(grown, 5090);
    DragTo(wxPoint(300, 200));
    EXPECT_EQ(m_canvas->GetVirtualSize().x, grown) << "shrunk during the drag";
    Release(wxPoint(300, 200));
    EXPECT_EQ(m_canvas->GetVirtualSize().x, start);

    // The far shape dragged back: the range keeps it until the release.
    Press(wxPoint(3000, 200));
    DragTo(wxPoint(600, 600));
    EXPECT_EQ(m_canvas->GetVirtualSize().x, start);
    Release(wxPoint(600, 600));
    EXPECT_LT(m_canvas->GetVirtualSize().x, start);
}

// A batch of additions measures the range once, when its outermost batch
// ends; the objects added within it are all covered then.
TEST_F(MouseTest, ABatchOfAdditionsMeasuresTheScrollRangeWhenItEnds)
{
    m_canvas->UpdateScrollRange();
    const int start = m_canvas->GetVirtualSize().x;
    {
        const HexlumeCanvas::ScrollRangeBatch outer(*m_canvas);
        {
            const HexlumeCanvas::ScrollRangeBatch inner(*m_canvas);
            m_canvas->AddRectangle(6000, 300, 0);
        }
        m_canvas->AddRectangle(9000, 300, 0);
        EXPECT_EQ(m_canvas->GetVirtualSize().x, start);
    }
    EXPECT_GE(m_canvas->GetVirtualSize().x, 9090);
    // Outside a batch, each addition is covered at once.
    m_canvas->AddRectangle(12000, 300, 0);
    EXPECT_GE(m_canvas->GetVirtualSize().x, 12090);
}

// A press, a release or a key measures the range once, when the page has
// handled it, and as each repaint it asked for would have measured it: a
// press that starts a drag still measures the whole model when its first
// repaint came before the drag began, so that a range left too big shrinks;
// a key that moves the selection past the edge grows it by the time it has
// been handled.
TEST_F(MouseTest, EachEventMeasuresTheScrollRangeOnceHandledAsItsRepaintsWould)
{
    Shape* pNear = AddRect(200, 200);
    Shape* pFar = AddRect(3000, 200);
    m_canvas->UpdateScrollRange();
    const int start = m_canvas->GetVirtualSize().x;
    ASSERT_GT(start, 3090);

    // Moved with no repaint yet: the press's unselecting repaints first.
    pFar->m_rect.Offset(-2000, 0);
    Press(Centre(pNear));
    ASSERT_TRUE(m_canvas->m_dragging);
    const int pressed = m_canvas->GetVirtualSize().x;
    EXPECT_LT(pressed, start) << "measured as a drag's step, the range only grew";
    Release(Centre(pNear));
    EXPECT_EQ(m_canvas->GetVirtualSize().x, pressed);

    m_canvas->Unselect(nullptr);
    m_canvas->Select(pFar);
    m_canvas->UpdateScrollRange();
    const int before = m_canvas->GetVirtualSize().x;
    pFar->m_rect.Offset(before - pFar->m_rect.GetRight(), 0);
    EXPECT_TRUE(Key(WXK_RIGHT));
    EXPECT_TRUE(Key(WXK_RIGHT));
    EXPECT_GE(m_canvas->GetVirtualSize().x, pFar->m_rect.GetRight() + 1);
    EXPECT_GT(m_canvas->GetVirtualSize().x, before);
}

// A page opened from a file has recorded nothing yet: the first change made
// to it, whichever tool makes it, is taken back by one Undo all the same.
TEST_F(MouseTest, TheFirstChangeToAnOpenedModelCanBeUndone)
{
    TempDir dir;
    AddRect(200, 200)->m_text = "saved";
    wxString path = dir.File("opened.hxm");
    ASSERT_TRUE(m_canvas->SaveModel(path));

    const std::vector<std::function<void()>> changes = {
        [&] { Drag(wxPoint(200, 200), wxPoint(500, 400)); },
        [&]
        {
            m_canvas->SetTool(ID_DELETE);
            Click(wxPoint(200, 200));
        },
    };
    for (size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        m_canvas->m_history.Clear();
        ASSERT_TRUE(m_canvas->LoadModel(path, true));
        ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
        const wxRect saved = m_canvas->m_shapes[0]->m_rect;
        changes[i]();
        m_canvas->Undo();
        ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
        EXPECT_EQ(m_canvas->m_shapes[0]->m_rect, saved);
        EXPECT_EQ(m_canvas->m_shapes[0]->m_text, "saved");
    }
}

// A click with the selection tool selects and brings to the front without
// marking the model modified; the release records an undo step.
TEST_F(MouseTest, ClickSelectsAndBringsToFront)
{
    Shape* pFirst = AddRect(200, 200);
    Shape* pOther = AddRect(800, 200);
    m_canvas->m_modified = false;
    Press(wxPoint(200, 200));
    EXPECT_TRUE(m_canvas->m_dragging);
    EXPECT_EQ(m_canvas->m_draggedShape, pFirst);
    Release(wxPoint(200, 200));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pFirst}));
    EXPECT_TRUE(pFirst->m_selected);
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pOther, pFirst}));
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);

    // The order is the page's, as saved: one Undo takes the click back, also
    // right after an Undo, when the page as it stood was not recorded.
    m_canvas->Undo();
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pFirst, pOther}));
    m_canvas->Redo();
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pOther, pFirst}));
    m_canvas->Undo();
    Click(wxPoint(200, 200));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pOther, pFirst}));
    m_canvas->Undo();
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pFirst, pOther}));
    // A click on the shape on top changes nothing: nothing to take back.
    const size_t undo = UndoCount();
    Click(wxPoint(800, 200));
    EXPECT_LE(UndoCount(), undo + 1);
    m_canvas->Undo();
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pFirst, pOther}));
}

// Where two free shapes overlap the lower one is pressed; at the release the
// other one lies under the point, so the selection is cleared again.
TEST_F(MouseTest, ClickOnOverlapPicksTheLowerShape)
{
    Shape* pLow = AddRect(200, 200);
    Shape* pHigh = AddRect(260, 230);
    Press(wxPoint(250, 220));
    EXPECT_EQ(m_canvas->m_draggedShape, pLow);
    EXPECT_EQ(m_canvas->m_shapes.back(), pLow);
    Release(wxPoint(250, 220));
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_FALSE(pLow->m_selected);
    EXPECT_FALSE(pHigh->m_selected);
}

TEST_F(MouseTest, DragMovesTheShapeAndItsArrows)
{
    Shape* pShape = AddRect(200, 200);
    Shape* pOther = AddRect(800, 200);
    Arrow* pArrow = Connect(pShape, pOther);
    const wxPoint tailBefore = pArrow->m_tailPt;
    const wxRect before = pShape->m_rect;
    m_canvas->m_modified = false;
    Drag(wxPoint(200, 200), wxPoint(240, 330));
    EXPECT_EQ(pShape->m_rect, (wxRect(before.x + 40, before.y + 130, before.width, before.height)));
    EXPECT_NE(pArrow->m_tailPt, tailBefore);
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_EQ(m_canvas->m_dragOffset, wxPoint(0, 0));
}

// A selected line dragged by an end moves that end only; dragged anywhere
// else it moves whole.
TEST_F(MouseTest, LineEndsAndBody)
{
    Line* pLine = AddLineFrom(wxPoint(100, 100), wxPoint(300, 100));
    Drag(wxPoint(300, 100), wxPoint(320, 200));
    EXPECT_EQ(pLine->m_start, wxPoint(100, 100));
    EXPECT_EQ(pLine->m_end, wxPoint(320, 200));
    EXPECT_EQ(m_canvas->m_lineHandle, 0);

    Drag(wxPoint(100, 100), wxPoint(90, 80));
    EXPECT_EQ(pLine->m_start, wxPoint(90, 80));
    EXPECT_EQ(pLine->m_end, wxPoint(320, 200));

    Drag(wxPoint(205, 140), wxPoint(215, 190)); // on the body
    EXPECT_EQ(pLine->m_start, wxPoint(100, 130));
    EXPECT_EQ(pLine->m_end, wxPoint(330, 250));
}

// The line tool draws from the press to the release; with Shift held at the
// release the line is horizontal or vertical, whichever is nearer.
TEST_F(MouseTest, LineToolDrawsLines)
{
    struct Case
    {
        wxPoint from;
        wxPoint to;
        int modifiers;
        wxPoint end;
    };
    const Case cases[] = {
        {{100, 100}, {300, 140}, wxMOD_NONE, {300, 140}},
        {{100, 100}, {300, 140}, wxMOD_SHIFT, {300, 100}},
        {{100, 100}, {140, 300}, wxMOD_SHIFT, {100, 300}},
        {{100, 100}, {200, 200}, wxMOD_SHIFT, {100, 200}}, // equal: vertical
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " " << c.modifiers);
        m_canvas->SetTool(ID_LINE);
        m_canvas->m_modified = false;
        const size_t count = m_canvas->m_shapes.size();
        Drag(c.from, c.to, c.modifiers);
        ASSERT_EQ(m_canvas->m_shapes.size(), count + 1);
        ASSERT_EQ(m_canvas->m_shapes.back()->m_objName, "LINE");
        auto* pLine = static_cast<Line*>(m_canvas->m_shapes.back());
        EXPECT_EQ(pLine->m_start, c.from);
        EXPECT_EQ(pLine->m_end, c.end);
        EXPECT_EQ(pLine->m_number, 0);
        EXPECT_TRUE(m_canvas->m_modified);
        EXPECT_FALSE(m_canvas->m_dragging);
        m_canvas->m_shapes.back()->Move(wxPoint(0, 400 * int(count + 1)));
    }
    // A press and release without moving still leaves a (short) line and a
    // model to save.
    m_canvas->m_modified = false;
    Click(wxPoint(1500, 1500));
    EXPECT_EQ(m_canvas->m_shapes.back()->m_objName, "LINE");
    EXPECT_TRUE(m_canvas->m_modified);
}

// The arrow tools join two outlined objects, in the style of the tool; they
// never start or end on a line or an arrow.
TEST_F(MouseTest, ArrowToolsJoinOutlinedObjects)
{
    Shape* pSource = AddRect(200, 200);
    Shape* pTarget = AddRect(700, 200);
    Shape* pMember = AddRect(700, 600);
    Cluster* pCluster = AddCluster(wxRect(550, 480, 300, 250), {pMember});
    Line* pLine = AddLineFrom(wxPoint(100, 900), wxPoint(400, 900));
    Arrow* pExisting = Connect(pSource, pMember);
    const wxPoint onExisting =
        pExisting->m_tailPt + (pExisting->m_headPt - pExisting->m_tailPt) / 2;
    ASSERT_EQ(m_canvas->HitTest(onExisting), pExisting);

    struct Case
    {
        int tool;
        wxPoint from;
        wxPoint to;
        Shape* tail;
        Shape* head;
        int style;
    };
    const Case cases[] = {
        {ID_STRAIGHT_ARROW, {200, 200}, {700, 200}, pSource, pTarget, 1},
        {ID_STAIRS_ARROW, {200, 200}, {700, 200}, pSource, pTarget, 2},
        {ID_CURVED_ARROW, {200, 200}, {700, 200}, pSource, pTarget, 4},
        {ID_STRAIGHT_ARROW, {200, 200}, {700, 600}, pSource, pMember, 1},
        {ID_STRAIGHT_ARROW, {700, 200}, {700, 490}, pTarget, pCluster, 1},
        {ID_STRAIGHT_ARROW, {200, 200}, {1200, 200}, nullptr, nullptr, 0}, // empty page
        {ID_STRAIGHT_ARROW, {200, 200}, {210, 210}, nullptr, nullptr, 0},  // the source
        {ID_STRAIGHT_ARROW, {250, 900}, {700, 200}, nullptr, nullptr, 0},  // from a line
        {ID_STRAIGHT_ARROW, {200, 200}, {250, 900}, nullptr, nullptr, 0},  // to a line
        {ID_STRAIGHT_ARROW, {700, 200}, onExisting, nullptr, nullptr, 0},  // to an arrow
        {ID_STRAIGHT_ARROW, onExisting, {700, 200}, nullptr, nullptr, 0},  // from an arrow
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tool << " " << c.to.x << "," << c.to.y);
        m_canvas->SetTool(c.tool);
        const size_t count = m_canvas->m_arrows.size();
        const std::vector<wxRect> rects = {pSource->m_rect, pTarget->m_rect, pLine->m_rect};
        Drag(c.from, c.to);
        EXPECT_FALSE(m_canvas->m_dragging);
        EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
        // Drawing moves nothing.
        EXPECT_EQ(rects, (std::vector<wxRect>{pSource->m_rect, pTarget->m_rect, pLine->m_rect}));
        EXPECT_EQ(pLine->m_start, wxPoint(100, 900));
        if (!c.tail)
        {
            EXPECT_EQ(m_canvas->m_arrows.size(), count);
            continue;
        }
        ASSERT_EQ(m_canvas->m_arrows.size(), count + 1);
        Arrow* pArrow = m_canvas->m_arrows.back();
        EXPECT_EQ(pArrow->m_tail, c.tail);
        EXPECT_EQ(pArrow->m_head, c.head);
        EXPECT_EQ(pArrow->m_arrowStyle, c.style);
        EXPECT_EQ(pArrow->m_canvas, static_cast<ShapeHost*>(m_canvas));
        EXPECT_EQ(std::count(c.head->m_arrows.begin(), c.head->m_arrows.end(), pArrow), 1);
        EXPECT_TRUE(std::find(m_canvas->m_shapes.begin(), m_canvas->m_shapes.end(), pArrow) ==
                    m_canvas->m_shapes.end());
    }
}

// Only plain shapes, hexagons, circles and titles join a cluster by a drop;
// the drop happens at the release point, moved or not.
TEST_F(MouseTest, DropsJoinClustersByKind)
{
    struct Case
    {
        const char* name;
        bool joins;
    };
    const Case cases[] = {{"RECTANGLE", true}, {"HEX", true},   {"FLATHEX", true}, {"CIRCLE", true},
                          {"TITLE", true},     {"LINE", false}, {"ARROW", false}};
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int y = 300 * row++;
        // An empty cluster, so that packing the one new member is trivial.
        Cluster* pCluster = AddCluster(wxRect(1200, y, 500, 280));
        const wxPoint from(300, y + 100);
        Shape* pDropped = nullptr;
        const wxString kind = c.name;
        if (kind == "RECTANGLE")
            pDropped = AddRect(from.x, from.y);
        else if (kind == "HEX")
            pDropped = m_canvas->AddHexagon(from.x, from.y);
        else if (kind == "FLATHEX")
            pDropped = m_canvas->AddFlatHexagon(from.x, from.y);
        else if (kind == "CIRCLE")
            pDropped = m_canvas->AddCircle(from.x, from.y);
        else if (kind == "TITLE")
            pDropped = AddTitleThroughPage(from - wxPoint(5, 5), "Title");
        else if (kind == "LINE")
            pDropped = AddLineFrom(from - wxPoint(50, 0), from + wxPoint(50, 0));
        else
        {
            Shape* pA = AddRect(100, y + 100);
            Shape* pB = AddRect(700, y + 100);
            pDropped = Connect(pA, pB);
        }
        const wxPoint grip = kind == "ARROW" ? wxPoint(400, y + 100) : from;
        ASSERT_EQ(m_canvas->HitTest(grip), pDropped);
        m_canvas->m_modified = false;
        Drag(grip, wxPoint(1300, y + 40));
        EXPECT_EQ(pDropped->m_isClustered, c.joins);
        EXPECT_EQ(pCluster->m_members.size(), c.joins ? 1u : 0u);
        EXPECT_EQ(IsFree(pDropped), !c.joins && kind != "ARROW");
        // A line is found under its own grip: it is its own target.
        if (kind != "LINE")
        {
            EXPECT_TRUE(m_canvas->m_selection.empty());
            EXPECT_FALSE(pDropped->m_selected);
        }
        EXPECT_TRUE(m_canvas->m_modified);
    }

    // A cluster dragged onto another never becomes a member.
    Cluster* pA = AddCluster(wxRect(2000, 0, 300, 200));
    Cluster* pB = AddCluster(wxRect(2000, 500, 300, 200));
    Drag(wxPoint(2150, 100), wxPoint(2150, 600));
    EXPECT_EQ(pA->m_rect.GetTopLeft(), wxPoint(2000, 500));
    EXPECT_TRUE(pB->m_members.empty());
    EXPECT_EQ(m_canvas->m_clusters.size(), 9u);
}

// A click without moving on a free shape lying over a cluster puts it into
// that cluster, and the model is to be saved.
TEST_F(MouseTest, ClickOnShapeOverClusterJoinsIt)
{
    Cluster* pCluster = AddCluster(wxRect(100, 100, 500, 400));
    Shape* pShape = AddRect(300, 300);
    m_canvas->m_modified = false;
    Click(wxPoint(300, 300));
    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pShape}));
    EXPECT_FALSE(IsFree(pShape));
    EXPECT_TRUE(m_canvas->m_modified);
}

// A member dropped on another cluster leaves its old one first: it is owned
// once, by the new cluster.
TEST_F(MouseTest, MemberMovesBetweenClusters)
{
    Shape* pMoved = AddRect(200, 200);
    Shape* pStays = AddRect(420, 200);
    Cluster* pOld = AddCluster(wxRect(50, 50, 600, 350), {pMoved, pStays});
    Cluster* pNew = AddCluster(wxRect(900, 50, 500, 350));
    Drag(wxPoint(200, 200), wxPoint(1000, 100));
    EXPECT_EQ(pNew->m_members, (std::vector<Shape*>{pMoved}));
    EXPECT_EQ(pOld->m_members, (std::vector<Shape*>{pStays}));
    EXPECT_EQ(pMoved->m_cluster, pNew);
    EXPECT_FALSE(IsFree(pMoved));
}

// A member dragged out of its cluster becomes a free shape; released over
// the cluster again (its edge crossed), it goes back in.
TEST_F(MouseTest, MemberDraggedOutBecomesFree)
{
    Shape* pMember = AddRect(200, 200);
    Shape* pOther = AddRect(420, 200);
    Cluster* pCluster = AddCluster(wxRect(50, 50, 600, 350), {pMember, pOther});

    Drag(wxPoint(200, 200), wxPoint(200, 800));
    EXPECT_TRUE(IsFree(pMember));
    EXPECT_FALSE(pMember->m_isClustered);
    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pOther}));

    // Back in: the pointer ends over the cluster while the shape sticks out.
    Drag(Centre(pMember),
         wxPoint(pCluster->m_rect.x + pCluster->m_rect.width / 2, pCluster->m_rect.y + 5));
    EXPECT_TRUE(pMember->m_isClustered);
    EXPECT_EQ(pMember->m_cluster, pCluster);
    EXPECT_FALSE(IsFree(pMember));
    EXPECT_EQ(pCluster->m_members.size(), 2u);
}

// A shape dropped on a collapsed cluster is hidden with the other members,
// and the cluster stays collapsed at the size of its new layout: expanded
// again, it fits its members as a cluster laid out while expanded does.
TEST_F(MouseTest, AShapeDroppedOnACollapsedClusterJoinsItHidden)
{
    Shape* pFirst = AddRect(300, 300);
    Shape* pSecond = AddRect(480, 300);
    Cluster* pCluster = AddCluster(wxRect(150, 150, 600, 400), {pFirst, pSecond});
    Shape* pDropped = AddRect(1200, 900);
    m_canvas->CollapseAllClusters();
    ASSERT_FALSE(pFirst->m_isVisible);

    Drag(Centre(pDropped), Centre(pCluster));
    ASSERT_TRUE(pDropped->m_isClustered);
    EXPECT_EQ(pDropped->m_cluster, pCluster);
    EXPECT_FALSE(pCluster->m_expanded);
    EXPECT_FALSE(pDropped->m_isVisible) << "a visible member of a collapsed cluster";
    ExpectPageHoldsTogether();

    m_canvas->ExpandAllClusters();
    wxRect members = pFirst->m_rect;
    for (const Shape* pMember : pCluster->m_members)
    {
        EXPECT_TRUE(pMember->m_isVisible);
        members.Union(pMember->m_rect);
    }
    EXPECT_EQ(pCluster->m_rect, members.Inflate(60, 60));
}

// A cluster packs shapes of one kind: a shape of another kind dropped on it
// is refused once and stays free where it was dropped, the cluster as it
// was; a shape of the cluster's kind, or a title (never packed), joins.
TEST_F(MouseTest, AClusterTakesOnlyShapesItCanPackWithItsMembers)
{
    struct Case
    {
        const char* name;
        bool joins;
    };
    const Case cases[] = {{"HEX", true},
                          {"TITLE", true},
                          {"CIRCLE", false},
                          {"FLATHEX", false},
                          {"RECTANGLE", false}};
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int y = 200 + 700 * row++;
        Hex* pFirst = m_canvas->AddHexagon(400, y);
        Hex* pSecond = m_canvas->AddHexagon(900, y);
        Cluster* pCluster = AddCluster(wxRect(0, y - 300, 1300, 600), {pFirst, pSecond});
        m_canvas->RelayoutCluster(pCluster);
        const wxRect clusterRect = pCluster->m_rect;
        const wxRect secondRect = pSecond->m_rect;

        const wxString kind = c.name;
        const wxPoint from(1800, y);
        Shape* pDropped = nullptr;
        if (kind == "HEX")
            pDropped = m_canvas->AddHexagon(from.x, from.y);
        else if (kind == "TITLE")
            pDropped = AddTitleThroughPage(from - wxPoint(5, 5), "Title");
        else if (kind == "CIRCLE")
            pDropped = m_canvas->AddCircle(from.x, from.y);
        else if (kind == "FLATHEX")
            pDropped = m_canvas->AddFlatHexagon(from.x, from.y);
        else
            pDropped = AddRect(from.x, from.y);
        const wxRect droppedRect = pDropped->m_rect;
        const wxPoint onMember = Centre(pSecond);

        if (c.joins)
        {
            Drag(from, onMember);
            EXPECT_EQ(pDropped->m_cluster, pCluster);
            EXPECT_EQ(pCluster->m_members.size(), 3u);
        }
        else
        {
            wxTEST_DIALOG(Drag(from, onMember), ExpectBox("Error", kNotSameShape));
            EXPECT_TRUE(IsFree(pDropped));
            EXPECT_FALSE(pDropped->m_isClustered);
            EXPECT_EQ(pDropped->m_rect,
                      wxRect(droppedRect.GetTopLeft() + onMember - from, droppedRect.GetSize()));
            EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pFirst, pSecond}));
            EXPECT_EQ(pCluster->m_rect, clusterRect);
            EXPECT_EQ(pSecond->m_rect, secondRect);
            EXPECT_FALSE(pDropped->m_selected);
            EXPECT_TRUE(m_canvas->m_selection.empty());
        }
        ExpectPageHoldsTogether();
    }
}

// A cluster of mixed kinds, as a file may hold one, can be neither packed
// nor joined; but what is done to it (a member deleted, moved within it or
// dragged out) is done without a refusal.
TEST_F(MouseTest, AMixedClusterFromAFileStillWorksWithoutRefusals)
{
    Hex* pHex = m_canvas->AddHexagon(300, 300);
    Shape* pRect = AddRect(700, 300);
    Shape* pOtherRect = AddRect(700, 600);
    Circle* pCircle = m_canvas->AddCircle(1100, 300);
    Cluster* pMixed = AddCluster(wxRect(100, 50, 1300, 800), {pHex, pRect, pOtherRect, pCircle});
    const wxRect mixedRect = pMixed->m_rect;

    // Moved within its own cluster: it stays a member, where it was put.
    Drag(Centre(pRect), Centre(pRect) + wxPoint(0, 60));
    EXPECT_EQ(pRect->m_cluster, pMixed);
    EXPECT_EQ(pMixed->m_rect, mixedRect);

    // A newcomer is refused, even of a kind the cluster holds.
    Hex* pNew = m_canvas->AddHexagon(1800, 1400);
    wxTEST_DIALOG(Drag(Centre(pNew), Centre(pMixed) + wxPoint(0, 300)),
                  ExpectBox("Error", kNotSameShape));
    EXPECT_TRUE(IsFree(pNew));

    // Deleted: no refusal for a delete that was done.
    m_canvas->SetTool(ID_DELETE);
    Click(Centre(pCircle));
    EXPECT_EQ(pMixed->m_members.size(), 3u);

    // Dragged out: the hexagon leaves; the rectangles left pack again.
    m_canvas->SetTool(ID_SELECTION);
    Drag(Centre(pHex), wxPoint(1800, 200));
    EXPECT_TRUE(IsFree(pHex));
    EXPECT_EQ(pMixed->m_members, (std::vector<Shape*>{pRect, pOtherRect}));
    EXPECT_EQ(pOtherRect->m_rect.GetTopLeft(), pRect->m_rect.GetTopLeft() + wxPoint(180, 0));
    ExpectPageHoldsTogether();
}

TEST_F(MouseTest, PanningScrollsWithinThePage)
{
    m_canvas->Scroll(10, 10);
    m_canvas->SetTool(ID_PANNING);
    const wxSize client = m_canvas->GetClientSize();
    const wxSize virtualSize = m_canvas->GetVirtualSize();
    const int maxX = (16 + std::max(0, virtualSize.x - client.x) - 1) / 16;
    const int maxY = (16 + std::max(0, virtualSize.y - client.y) - 1) / 16;

    struct Case
    {
        wxPoint to;
        wxPoint view;
    };
    const Case cases[] = {
        {{500 - 48, 500 - 33}, {13, 12}},         // 3 and 2 whole units
        {{500 + 16, 500 + 16}, {9, 9}},           // the other way
        {{500 + 4000, 500 + 4000}, {0, 0}},       // never before the origin
        {{500 - 9000, 500 - 9000}, {maxX, maxY}}, // nor past the far edge
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        m_canvas->Scroll(10, 10);
        Press(wxPoint(500, 500));
        EXPECT_TRUE(m_canvas->m_panning);
        DragTo(c.to);
        int x = 0, y = 0;
        m_canvas->GetViewStart(&x, &y);
        EXPECT_EQ(wxPoint(x, y), c.view);
        Release(c.to);
        EXPECT_FALSE(m_canvas->m_panning);
    }

    // Pressed on an object, the panning tool selects it and does not pan.
    m_canvas->Scroll(0, 0);
    Shape* pShape = AddRect(200, 200);
    Press(wxPoint(200, 200));
    EXPECT_FALSE(m_canvas->m_panning);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pShape}));
    Release(wxPoint(200, 200));
}

// Leaving the window ends a drag; the object can be dragged again after.
TEST_F(MouseTest, LeavingTheWindowEndsADrag)
{
    Shape* pShape = AddRect(200, 200);
    Press(wxPoint(200, 200));
    DragTo(wxPoint(220, 200));
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-5, 200), true);
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    const wxRect left = pShape->m_rect;
    DragTo(wxPoint(300, 300));
    EXPECT_EQ(pShape->m_rect, left);
    Release(wxPoint(300, 300));

    Drag(wxPoint(220, 200), wxPoint(230, 260));
    EXPECT_EQ(pShape->m_rect, (wxRect(left.x + 10, left.y + 60, left.width, left.height)));
}

// An object that goes away while a drag refers to it (a command, an undo)
// is never touched afterwards; the drag ends quietly.
TEST_F(MouseTest, ObjectGoneDuringADragIsNotUsed)
{
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        m_canvas->Unselect(nullptr);
        HexlumeCanvas::DeleteAll(m_canvas->m_shapes);
        Shape* pShape = AddRect(200, 200);
        AddRect(800, 800);
        Press(wxPoint(200, 200));
        DragTo(wxPoint(210, 200));
        ASSERT_EQ(m_canvas->m_draggedShape, pShape);
        if (way == 0)
        {
            // Taken out of the page and destroyed by some other command.
            auto& shapes = m_canvas->m_shapes;
            shapes.erase(std::find(shapes.begin(), shapes.end(), pShape));
            m_canvas->m_selection.clear();
            pShape->m_deleting = true;
            delete pShape;
        }
        else if (way == 1)
        {
            m_canvas->Undo();
        }
        else
        {
            EXPECT_TRUE(Key(WXK_DELETE));
            EXPECT_FALSE(m_canvas->m_dragging);
            EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
        }
        DragTo(wxPoint(260, 230));
        Release(wxPoint(260, 230));
        EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
        EXPECT_FALSE(m_canvas->m_dragging);
        for (Shape* pLeft : m_canvas->m_selection)
            EXPECT_NE(pLeft, pShape);
        m_canvas->Unselect(nullptr);
    }
}

// The colour tools recolour the selection with the pressed object last in
// it, once; the change is one undo step and a change to save.
TEST_F(MouseTest, ColourToolsRecolourTheSelection)
{
    Shape* pShape = AddRect(200, 200);
    m_canvas->m_fillColour = *wxRED;
    m_canvas->m_textColour = *wxGREEN;
    m_canvas->SetTool(ID_SHAPE_COLOUR);
    m_canvas->m_modified = false;
    Click(wxPoint(200, 200));
    EXPECT_EQ(pShape->m_fillColour, *wxRED);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pShape}));
    EXPECT_TRUE(m_canvas->m_modified);

    m_canvas->SetTool(ID_TEXT_COLOUR);
    Click(wxPoint(200, 200));
    EXPECT_EQ(pShape->m_textColour, *wxGREEN);
    EXPECT_EQ(CountInSelection(pShape), 1);
}

// The note tools skip free titles; the uncluster tool acts on clusters only.
TEST_F(MouseTest, ToolsThatActOnSomeKindsOnly)
{
    Title* pTitle = AddTitleThroughPage(wxPoint(100, 100), "Title");
    m_canvas->SetTool(ID_ADD_NOTE);
    Click(Centre(pTitle));
    EXPECT_TRUE(m_canvas->m_selection.empty());

    Shape* pShape = AddRect(600, 200);
    m_canvas->SetTool(ID_UNCLUSTER);
    Click(wxPoint(600, 200));
    EXPECT_TRUE(IsFree(pShape));

    Cluster* pCluster = AddCluster(wxRect(100, 500, 300, 200));
    Click(wxPoint(250, 600));
    EXPECT_EQ(std::count(m_canvas->m_clusters.begin(), m_canvas->m_clusters.end(), pCluster), 0);
}

// The uncluster tool dissolves the clicked cluster: its members are not
// deleted, and the members of a collapsed cluster come back visible.
TEST_F(MouseTest, UnclusterToolFreesTheMembersOfTheClickedCluster)
{
    Shape* pA = AddRect(300, 700);
    Shape* pB = AddRect(500, 700);
    Cluster* pCluster = AddCluster(wxRect(150, 550, 600, 300), {pA, pB});
    pCluster->Collapse();
    ASSERT_FALSE(pA->m_isVisible);

    m_canvas->SetTool(ID_UNCLUSTER);
    Click(pCluster->m_rect.GetPosition() +
          wxPoint(pCluster->m_rect.width / 2, pCluster->m_rect.height / 2));
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    for (Shape* pMember : {pA, pB})
    {
        EXPECT_TRUE(IsFree(pMember));
        EXPECT_TRUE(pMember->m_isVisible);
        EXPECT_FALSE(pMember->m_isClustered);
        EXPECT_EQ(pMember->m_cluster, nullptr);
    }
    EXPECT_TRUE(m_canvas->m_modified);
}

// Hovering with the selection tool writes what lies under the mouse into the
// first status field; other tools write nothing.
class HoverTest : public FramedCanvasTest
{
protected:
    void HoverAt(const wxPoint& pt)
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(pt);
        event.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(event);
    }
};

TEST_F(HoverTest, StatusShowsWhatIsUnderTheMouse)
{
    m_canvas->SetTool(ID_SELECTION);
    Shape* pPlain = m_canvas->AddRectangle(200, 200, 0);
    pPlain->m_text = "An idea";
    Shape* pLinked = m_canvas->AddRectangle(600, 200, 0);
    pLinked->m_url = "https://example.org/";
    Shape* pFile = m_canvas->AddRectangle(1000, 200, 0);
    pFile->m_fileName = "/tmp/model.hxm";
    pFile->m_url = "https://example.org/";
    auto* pLine = new Line(wxPoint(100, 600), wxPoint(400, 600), m_canvas);
    m_canvas->m_shapes.push_back(pLine);
    const wxPoint linkIcon(pLinked->m_rect.x + 90, pLinked->m_rect.y + 15);
    const wxPoint fileIcon(pFile->m_rect.x + 90, pFile->m_rect.y + 15);

    struct Case
    {
        wxPoint pt;
        const char* status;
        int cursorSlot;
    };
    const Case cases[] = {
        {{200, 200}, "An idea", 10},
        {linkIcon, "https://example.org/", 11},
        {fileIcon, "/tmp/model.hxm", 11},
        {{600, 240}, "", 10}, // the linked shape away from its icon: its text
        {{102, 600}, "Click and drag to move the end or start of the line", 11},
        {{250, 602}, "You can Click and drag the start or the end of the line", 10},
        {{1500, 900}, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        m_frame->m_statusBar->SetStatusText("before", 0);
        HoverAt(c.pt);
        EXPECT_EQ(StatusText(0), c.status);
        if (c.cursorSlot >= 0)
        {
            EXPECT_TRUE(m_canvas->GetCursor().IsSameAs(m_canvas->m_cursors[c.cursorSlot]));
        }
    }

    // Another tool: the status keeps its last text.
    m_canvas->SetTool(ID_HEXAGON);
    m_frame->m_statusBar->SetStatusText("before", 0);
    HoverAt(wxPoint(200, 200));
    EXPECT_EQ(StatusText(0), "before");
}

// Over the link icon of a line or an arrow the status shows its link, as over
// a shape's; elsewhere on an arrow, its label.
TEST_F(HoverTest, StatusShowsTheLinksOfLinesAndArrows)
{
    m_canvas->SetTool(ID_SELECTION);
    auto* pLine = new Line(wxPoint(100, 600), wxPoint(400, 600), m_canvas);
    pLine->m_url = "https://example.org/line";
    m_canvas->m_shapes.push_back(pLine);
    Shape* pA = m_canvas->AddRectangle(200, 200, 0);
    Shape* pB = m_canvas->AddRectangle(700, 200, 0);
    auto* pArrow = new Arrow(pA, pB, 1);
    pArrow->m_canvas = m_canvas;
    pArrow->m_text = "its label";
    pArrow->m_fileName = "/tmp/arrow.txt";
    m_canvas->m_arrows.push_back(pArrow);
    // Where each link icon is hit.
    auto linkIcon = [](Shape* pObj)
    {
        const wxRect area = pObj->GetPaintRect();
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x)
                if (pObj->HitTestLinkIcon(wxPoint(x, y)))
                    return wxPoint(x + 5, y + 5);
        ADD_FAILURE() << "no link icon on " << pObj->m_objName;
        return wxPoint();
    };
    const struct
    {
        wxPoint pt;
        const char* status;
    } cases[] = {
        {linkIcon(pLine), "https://example.org/line"},
        {linkIcon(pArrow), "/tmp/arrow.txt"},
        {wxPoint(450, 201), "its label"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        m_frame->m_statusBar->SetStatusText("before", 0);
        HoverAt(c.pt);
        EXPECT_EQ(StatusText(0), c.status);
    }
}

// A page without a main window hovers, draws lines and edits without a
// status bar to write to.
TEST_F(MouseTest, WorksWithoutAMainWindow)
{
    Shape* pShape = AddRect(200, 200);
    pShape->m_text = "text";
    Hover(wxPoint(200, 200));
    Hover(wxPoint(1200, 900));
    m_canvas->SetTool(ID_LINE);
    Drag(wxPoint(500, 500), wxPoint(600, 500));
    EXPECT_EQ(m_canvas->m_shapes.back()->m_objName, "LINE");
}

namespace
{
// Drawn selected exactly when selected, for every object of the page.
void ExpectSelectionAsDrawn(const HexlumeCanvas& page)
{
    auto check = [&page](const Shape* pShape)
    {
        const bool selected = std::find(page.m_selection.begin(), page.m_selection.end(), pShape) !=
                              page.m_selection.end();
        EXPECT_EQ(pShape->m_selected, selected) << pShape->m_text.utf8_string();
    };
    for (const Shape* pShape : page.m_shapes)
        check(pShape);
    for (const Cluster* pCluster : page.m_clusters)
    {
        check(pCluster);
        for (const Shape* pMember : pCluster->m_members)
            check(pMember);
    }
    for (const Arrow* pArrow : page.m_arrows)
        check(pArrow);
}
} // namespace

// A member dragged out onto the empty page is the selection it is drawn as:
// Delete then takes it, and nothing the user did not select.
TEST_F(MouseTest, AShapeDraggedOutOfItsClusterIsWhatIsSelected)
{
    Shape* pMember = AddRect(200, 200);
    pMember->m_text = "dragged";
    Shape* pOther = AddRect(420, 200);
    pOther->m_text = "other";
    Shape* pThird = AddRect(200, 330);
    pThird->m_text = "third";
    Cluster* pCluster = AddCluster(wxRect(50, 50, 600, 450), {pMember, pOther, pThird});

    Drag(wxPoint(200, 200), wxPoint(1000, 900));
    ASSERT_TRUE(IsFree(pMember));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pMember}));
    ExpectSelectionAsDrawn(*m_canvas);

    Key(WXK_DELETE);
    EXPECT_FALSE(Owns(pMember));
    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pOther, pThird}));
    ExpectPageHoldsTogether();

    // Every other drop too.
    Shape* pFree = AddRect(1200, 200);
    pFree->m_text = "free";
    Drag(wxPoint(1200, 200), wxPoint(1300, 700));
    ExpectSelectionAsDrawn(*m_canvas);
    Drag(wxPoint(1300, 700), Centre(pCluster));
    ExpectSelectionAsDrawn(*m_canvas);
}

// A cluster whose last member goes (dragged out or deleted) goes away with
// it; no "No shapes selected !" box (an unexpected box fails the test).
TEST_F(MouseTest, AClusterLeftEmptyGoesAwayQuietly)
{
    Shape* pMember = AddRect(200, 200);
    AddCluster(wxRect(50, 50, 400, 300), {pMember});
    Drag(wxPoint(200, 200), wxPoint(900, 900));
    EXPECT_TRUE(IsFree(pMember));
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    ExpectPageHoldsTogether();

    Shape* pAlone = AddRect(300, 300);
    AddCluster(wxRect(150, 150, 400, 300), {pAlone});
    m_canvas->DeleteShape(pAlone);
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    ExpectPageHoldsTogether();

    Shape* pLast = AddRect(300, 300);
    AddCluster(wxRect(150, 150, 400, 300), {pLast});
    SelectAll({pLast});
    Key(WXK_DELETE);
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    ExpectPageHoldsTogether();
}

// The status bar shows the text of the object under the mouse; once that
// object is gone (deleted, cut, undone) it shows nothing of it any more.
TEST_F(HoverTest, TheStatusForgetsAnObjectThatGoes)
{
    m_canvas->SetTool(ID_SELECTION);
    g_shapeClipboard.Clear();
    struct Case
    {
        const char* how;
        std::function<void(Shape*)> remove;
    };
    const Case cases[] = {
        {"deleted", [&](Shape* pShape) { m_canvas->DeleteShape(pShape); }},
        {"deleted with the selection",
         [&](Shape* pShape)
         {
             m_canvas->Select(pShape);
             m_canvas->DeleteShape(nullptr);
         }},
        {"cut",
         [&](Shape* pShape)
         {
             m_canvas->Select(pShape);
             m_canvas->Cut();
         }},
        {"undone", [&](Shape*) { m_canvas->Undo(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        m_canvas->PushUndo();
        Shape* pShape = m_canvas->AddRectangle(200, 200, 0);
        pShape->m_text = "An idea that goes";
        m_canvas->PushUndo();
        HoverAt(wxPoint(200, 200));
        ASSERT_EQ(StatusText(0), "An idea that goes");
        c.remove(pShape);
        EXPECT_EQ(StatusText(0), "");
    }
    g_shapeClipboard.Clear();
}

// An arrow drawn onto the empty page makes nothing, and the page is painted
// again: its dashed preview does not stay on the screen.
TEST_F(HoverTest, AnArrowReleasedOverTheEmptyPageLeavesNoPreview)
{
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return m_canvas->IsShownOnScreen(); }));
    m_canvas->AddRectangle(200, 200, 0);
    int paints = 0;
    m_canvas->Bind(wxEVT_PAINT,
                   [&paints](wxPaintEvent& event)
                   {
                       ++paints;
                       event.Skip();
                   });
    for (int tool : {ID_STRAIGHT_ARROW, ID_STAIRS_ARROW, ID_CURVED_ARROW})
    {
        SCOPED_TRACE(tool);
        m_canvas->SetTool(tool);
        auto send = [&](wxEventType type, const wxPoint& pt, bool down)
        {
            wxMouseEvent event(type);
            event.SetPosition(pt);
            event.m_leftDown = down;
            event.SetEventObject(m_canvas);
            m_canvas->ProcessWindowEvent(event);
        };
        send(wxEVT_LEFT_DOWN, wxPoint(200, 200), true);
        send(wxEVT_MOTION, wxPoint(400, 350), true);
        send(wxEVT_MOTION, wxPoint(600, 500), true);
        PumpEvents(100);
        paints = 0;
        send(wxEVT_LEFT_UP, wxPoint(600, 500), false);
        // A loaded machine may paint well after 150 ms.
        PumpUntil([&] { return paints > 0; });
        EXPECT_TRUE(m_canvas->m_arrows.empty());
        EXPECT_FALSE(m_canvas->m_dragging);
        EXPECT_GT(paints, 0) << "the preview is painted over";
    }
}

// A long drag of several shapes, hundreds of motions on a random walk, and a
// release where no motion came first (the window system merges motions):
// every selected shape ends moved by exactly what the pointer moved, the one
// left out where it was, and every arrow routed as routing it again gives.
TEST_F(MouseTest, ALongDragEndsWhereThePointerEnds)
{
    std::vector<Shape*> shapes;
    for (int i = 0; i < 6; ++i)
        shapes.push_back(AddRect(200 + i * 260, 300 + (i % 2) * 180));
    std::vector<Arrow*> arrows;
    for (int i = 0; i + 1 < 6; ++i)
        arrows.push_back(Connect(shapes[i], shapes[i + 1]));
    arrows.push_back(Connect(shapes[4], shapes[1]));
    std::vector<wxRect> before;
    for (const Shape* pShape : shapes)
        before.push_back(pShape->m_rect);

    const wxPoint from = Centre(shapes[0]);
    Press(from);
    for (int i = 1; i < 5; ++i)
        m_canvas->Select(shapes[i]);
    ASSERT_EQ(m_canvas->m_selection.size(), 5u);
    wxPoint at = from;
    unsigned seed = 7;
    for (int step = 0; step < 400; ++step)
    {
        seed = seed * 1103515245u + 12345u;
        at += wxPoint(int(seed >> 16) % 23 - 11, int(seed >> 8) % 19 - 9);
        DragTo(at);
    }
    const wxPoint to = at + wxPoint(13, -9);
    Release(to);

    const wxPoint moved = to - from;
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        wxRect expected = before[i];
        if (i < 5)
            expected.Offset(moved);
        EXPECT_EQ(shapes[i]->m_rect, expected);
    }
    for (Arrow* pArrow : arrows)
    {
        const wxPoint tail = pArrow->m_tailPt, head = pArrow->m_headPt;
        const wxRect box = pArrow->m_rect;
        pArrow->Recompute();
        EXPECT_EQ(pArrow->m_tailPt, tail);
        EXPECT_EQ(pArrow->m_headPt, head);
        EXPECT_EQ(pArrow->m_rect, box);
    }
}

// A paint between a change and the next press of Ctrl+Z changes nothing the
// page records: one Ctrl+Z takes back a hexagon just made (Alt+H, then a
// click) on a page of titles, clusters and arrows, as on a page of one
// rectangle, and shows the page as it was before the click. The press that
// lets the selection go changes nothing of objects that were not selected
// (pen widths a file gave them): no Ctrl+Z is left that shows nothing.
TEST_F(MouseTest, OneUndoTakesBackAHexagonMadeBesideTitles)
{
    enum Page
    {
        OneRectangle,
        WithTitles,
        WithPenWidthsFromAFile
    };
    for (Page kind : {OneRectangle, WithTitles, WithPenWidthsFromAFile})
    {
        const bool withTitles = kind != OneRectangle;
        SCOPED_TRACE(kind);
        m_canvas->ClearModel();
        Shape* pRect = AddRect(wxRect(900, 100, 180, 135), 0, "rect");
        if (withTitles)
        {
            Title* pTitle = AddTitleThroughPage(wxPoint(100, 100), "A title");
            Title* pOther = AddTitleThroughPage(wxPoint(100, 600), "Another title");
            Cluster* pCluster = AddCluster(wxRect(300, 300, 500, 300),
                                           {AddRect(wxRect(350, 380, 180, 135), 0, "member")});
            Connect(pTitle, pRect, 1);
            Connect(pCluster, pOther, 2);
            // Selected once and let go, as any title the user clicked.
            Click(Centre(pOther));
            Click(wxPoint(1150, 780));
            if (kind == WithPenWidthsFromAFile)
            {
                pTitle->m_penWidth = 1;
                pRect->m_penWidth = 4;
            }
        }
        m_canvas->m_history.Clear();
        m_canvas->PushUndo(); // as opening the page records it
        const wxImage before = PaintToImage(m_canvas, 1200, 800);
        const wxString page = Describe();

        m_canvas->SetTool(ID_HEXAGON); // Alt+H
        Click(wxPoint(600, 700));
        PaintToImage(m_canvas, 1200, 800);
        ASSERT_EQ(m_canvas->m_shapes.back()->m_objName, "HEX");
        const size_t shapes = m_canvas->m_shapes.size();

        m_canvas->Undo();
        EXPECT_EQ(m_canvas->m_shapes.size(), shapes - 1) << "the first Ctrl+Z takes it back";
        EXPECT_EQ(Describe(), page);
        EXPECT_TRUE(SamePixels(PaintToImage(m_canvas, 1200, 800), before));
        EXPECT_EQ(UndoCount(), 0u) << "a step that shows nothing is left";
        m_canvas->SetTool(ID_SELECTION);
    }
}
