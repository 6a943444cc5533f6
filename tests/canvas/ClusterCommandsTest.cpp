// Clusters on a page: the grouping rule, the three packings (grid,
// honeycomb, flat honeycomb), making a cluster with its title, laying a
// cluster out again, taking a member out, dissolving and deleting clusters,
// collapsing and expanding them all.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogExpect.h"
#include "PageBuilder.h"
#include "canvas/ClusterLayout.h"
#include "canvas/ClusterTitleDlg.h"
#include "canvas/CommandIds.h"

namespace
{

const char* const kTitleQuestion = "Enter a meaningfull title for your newly created cluster :";
const char* const kNotSameShape = "Objects should have the same shape to allow grouping!";

class ClusterPageTest : public PageTest
{
protected:
    size_t UndoSteps() const { return m_canvas->m_history.UndoCount(); }

    // n shapes made by make(i), scattered and selected in order.
    template <class Make> std::vector<Shape*> MakeSelected(int n, Make make)
    {
        std::vector<Shape*> shapes;
        for (int i = 0; i < n; ++i)
        {
            Shape* pShape = make(i);
            pShape->SetSelected(true);
            m_canvas->m_selection.push_back(pShape);
            shapes.push_back(pShape);
        }
        return shapes;
    }
    std::vector<Shape*> SelectedHexagons(int n, int style)
    {
        return MakeSelected(n, [this, style](int i)
                            { return AddHex(wxPoint(700 + 37 * i, 900 + 23 * (i % 5)), style); });
    }
    // Where each shape but the first lies from the first.
    static std::vector<wxPoint> OffsetsFromFirst(const std::vector<Shape*>& shapes)
    {
        std::vector<wxPoint> out;
        for (size_t i = 1; i < shapes.size(); ++i)
            out.push_back(shapes[i]->m_rect.GetTopLeft() - shapes[0]->m_rect.GetTopLeft());
        return out;
    }
    void ClearPage()
    {
        m_canvas->m_selection.clear();
        HexlumeCanvas::DeleteAll(m_canvas->m_shapes);
        HexlumeCanvas::DeleteAll(m_canvas->m_clusters);
    }
};

// ---------------------------------------------------------------- packings

// The page puts each selected shape where the packing tables say (the
// tables themselves: ClusterLayoutTest), the first one staying in place.
TEST_F(ClusterPageTest, HoneycombsOfTwoToSixteenPointyHexagonsFollowTheLayout)
{
    for (int count = 2; count <= 16; ++count)
    {
        SCOPED_TRACE(count);
        const std::vector<Shape*> hexagons = SelectedHexagons(count, 0);
        const wxRect first = hexagons[0]->m_rect;
        const std::vector<wxPoint> places = ClusterLayout::Honeycomb(first, hexagons.size());
        m_canvas->ArrangeSelection();
        EXPECT_EQ(hexagons[0]->m_rect, first) << "the first stays";
        ASSERT_EQ(places.size(), hexagons.size());
        for (size_t k = 0; k < hexagons.size(); ++k)
            EXPECT_EQ(hexagons[k]->m_rect.GetTopLeft(), places[k]) << k;
        ClearPage();
    }
}

TEST_F(ClusterPageTest, TwoAndThreeHexagonsGiveTheRectangleAroundThem)
{
    std::vector<Shape*> two = SelectedHexagons(2, 0);
    const wxPoint pt = two[0]->m_rect.GetTopLeft();
    EXPECT_EQ(m_canvas->ArrangeSelection(), wxRect(pt.x, pt.y, 346, 201));
    ClearPage();

    std::vector<Shape*> three = SelectedHexagons(3, 0);
    const wxPoint firstPt = three[0]->m_rect.GetTopLeft();
    EXPECT_EQ(m_canvas->ArrangeSelection(), wxRect(firstPt.x, firstPt.y - 150, 345, 351));
    EXPECT_EQ(three[1]->m_rect.GetTopLeft(), firstPt + wxPoint(86, -150));
    EXPECT_EQ(three[2]->m_rect.GetTopLeft(), firstPt + wxPoint(172, 0));
}

// Flat hexagons past the fourteenth stay where they are.
TEST_F(ClusterPageTest, FlatHoneycombPlacesUpToFourteenHexagons)
{
    std::vector<Shape*> hexagons = SelectedHexagons(16, 1);
    const wxRect first = hexagons[0]->m_rect;
    const std::vector<wxPoint> places = ClusterLayout::FlatHoneycomb(first, hexagons.size());
    ASSERT_EQ(places.size(), 14u);
    const wxPoint fifteenthPt = hexagons[14]->m_rect.GetTopLeft();
    const wxPoint sixteenthPt = hexagons[15]->m_rect.GetTopLeft();
    m_canvas->ArrangeFlatHoneycomb();
    for (size_t k = 0; k < places.size(); ++k)
        EXPECT_EQ(hexagons[k]->m_rect.GetTopLeft(), places[k]) << k;
    EXPECT_EQ(hexagons[14]->m_rect.GetTopLeft(), fifteenthPt);
    EXPECT_EQ(hexagons[15]->m_rect.GetTopLeft(), sixteenthPt);
}

TEST_F(ClusterPageTest, TwoFlatHexagonsAndTheRoomAboveAndBelow)
{
    std::vector<Shape*> two = SelectedHexagons(2, 1);
    const wxPoint pt = two[0]->m_rect.GetTopLeft();
    EXPECT_EQ(m_canvas->ArrangeFlatHoneycomb(), wxRect(pt.x, pt.y - 86, 351, 259));
    EXPECT_EQ(two[1]->m_rect.GetTopLeft(), pt + wxPoint(150, -86));
    EXPECT_EQ(m_canvas->ArrangeSelection(), wxRect(pt.x, pt.y - 136, 351, 359));
}

// Shapes of a grid take the first one's size and their place in the table.
TEST_F(ClusterPageTest, GridsOfRectanglesAndCirclesFollowTheLayout)
{
    for (const int count : {2, 3, 4, 5, 8})
    {
        for (const bool circles : {false, true})
        {
            SCOPED_TRACE(wxString::Format("%d %s", count, circles ? "circles" : "rectangles"));
            std::vector<Shape*> shapes = MakeSelected(
                count,
                [this, circles](int i) -> Shape*
                {
                    if (circles)
                        return AddCircleAt(wxPoint(300 + 50 * i, 700 + 10 * i));
                    // Rectangles and rounded rectangles of any size group together.
                    return AddRect(wxRect(300 + 50 * i, 700, 100 + 10 * i, 80 + i), i % 2 * 2);
                });
            const std::vector<wxRect> places =
                ClusterLayout::Grid(shapes[0]->m_rect, shapes.size());
            const wxRect r = m_canvas->ArrangeSelection();
            for (size_t k = 0; k < shapes.size(); ++k)
                EXPECT_EQ(shapes[k]->m_rect, places[k]) << k;
            EXPECT_EQ(r, ClusterLayout::Bounds(places));
            ClearPage();
        }
    }
}

TEST_F(ClusterPageTest, ArrowsFollowShapesPackedInAGrid)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135));
    Shape* pB = AddRect(wxRect(900, 900, 180, 135));
    Shape* pOut = AddRect(wxRect(1500, 0, 180, 135));
    Arrow* pArrow = Connect(pOut, pB);
    const wxRect before = pArrow->m_rect;
    SelectAll({pA, pB});
    m_canvas->ArrangeSelection();
    EXPECT_EQ(pB->m_rect, wxRect(180, 0, 180, 135));
    EXPECT_NE(pArrow->m_rect, before);
}

// ---------------------------------------------------------------- grouping rule

TEST_F(ClusterPageTest, TitlesAreDroppedFromAGroup)
{
    Circle* pCircle = AddCircleAt(wxPoint(500, 500));
    Title* pTitle = AddTitleAt(wxPoint(100, 100), "Title");
    SelectAll({pTitle, pCircle});
    const wxRect circleRect = pCircle->m_rect;
    EXPECT_EQ(m_canvas->ArrangeSelection(), circleRect);
    EXPECT_EQ(pCircle->m_rect, circleRect);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pCircle}));
    EXPECT_FALSE(pTitle->m_selected);
}

TEST_F(ClusterPageTest, GroupingRefusals)
{
    // Nothing selected.
    wxRect r;
    wxTEST_DIALOG(r = m_canvas->ArrangeSelection(),
                  ExpectBox("Information", "No shapes selected !", wxID_OK, wxICON_INFORMATION));
    EXPECT_EQ(r, wxRect());

    // Shapes of different kinds stay where they are.
    Hex* pHex = AddHex(wxPoint(300, 300));
    Circle* pCircle = AddCircleAt(wxPoint(900, 300));
    SelectAll({pHex, pCircle});
    const wxRect hexRect = pHex->m_rect;
    const wxRect circleRect = pCircle->m_rect;
    wxTEST_DIALOG(r = m_canvas->ArrangeSelection(), ExpectBox("Error", kNotSameShape));
    EXPECT_EQ(r, wxRect());
    EXPECT_EQ(pHex->m_rect, hexRect);
    EXPECT_EQ(pCircle->m_rect, circleRect);
    EXPECT_EQ(UndoSteps(), 0u);

    // Only titles.
    m_canvas->m_selection.clear();
    SelectAll({AddTitleAt(wxPoint(0, 0), "a"), AddTitleAt(wxPoint(0, 300), "b")});
    wxTEST_DIALOG(r = m_canvas->ArrangeSelection(), ExpectBox("Error", kNotSameShape));
    EXPECT_TRUE(m_canvas->m_selection.empty());

    // Lines can be chosen together but are not packed.
    SelectAll({AddLineFrom(wxPoint(0, 900), wxPoint(100, 900)),
               AddLineFrom(wxPoint(0, 950), wxPoint(100, 950))});
    EXPECT_EQ(m_canvas->ArrangeSelection(), wxRect());
}

// Packing moves the shapes: a change to save, or closing the page would
// throw the new layout away without a question.
TEST_F(ClusterPageTest, TheGroupButtonPacksButMakesNoCluster)
{
    const std::vector<Shape*> hexagons = SelectedHexagons(4, 0);
    const std::vector<wxPoint> before = OffsetsFromFirst(hexagons);
    m_canvas->ArrangeSelection();
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_NE(OffsetsFromFirst(hexagons), before);
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 1u);

    m_canvas->m_modified = false;
    m_canvas->UngroupSelection();
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 1u);

    // So does laying the members of a selected cluster out again.
    ClearPage();
    Shape* pA = AddRect(wxRect(100, 100, 180, 135));
    Shape* pB = AddRect(wxRect(700, 600, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(0, 0, 1000, 1000), {pA, pB});
    m_canvas->m_selection = {pCluster};
    m_canvas->m_modified = false;
    m_canvas->RelayoutCluster(nullptr);
    EXPECT_NE(pB->m_rect.GetTopLeft(), wxPoint(700, 600));
    EXPECT_TRUE(m_canvas->m_modified);
}

// ---------------------------------------------------------------- making a cluster

TEST_F(ClusterPageTest, TwoHexagonsBecomeATitledClusterAtTheFirstFreeSpot)
{
    std::vector<Shape*> two = SelectedHexagons(2, 0);
    m_canvas->m_shapesOnTop = true;
    m_canvas->m_clusterFontSize = 21;

    wxTEST_DIALOG(m_canvas->CreateCluster(4), wxExpectModal<wxTextEntryDialog>("Ideas").Expecting(
                                                  "Cluster Title", kTitleQuestion));

    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    Cluster* pCluster = m_canvas->m_clusters[0];
    EXPECT_EQ(pCluster->m_text, "Ideas");
    EXPECT_EQ(pCluster->m_style, 4);
    EXPECT_EQ(pCluster->m_fontSize, 21);
    EXPECT_EQ(pCluster->m_fillColour, m_canvas->m_clusterColour);
    EXPECT_EQ(pCluster->m_canvas, m_canvas);
    // 446 x 341 around the pair, placed with its corner at (0, 20) and then
    // raised 20 for the title; the members moved with it.
    EXPECT_EQ(pCluster->m_rect, wxRect(0, 0, 446, 341));
    EXPECT_EQ(pCluster->m_members, two);
    EXPECT_EQ(two[0]->m_rect.GetTopLeft(), wxPoint(50, 90));
    EXPECT_EQ(two[1]->m_rect.GetTopLeft(), wxPoint(223, 90));
    EXPECT_TRUE(m_canvas->m_shapes.empty());
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_FALSE(two[0]->m_selected);
    EXPECT_FALSE(m_canvas->m_shapesOnTop);
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 1u) << "the packing's step is the same page: kept once";
    ExpectPageHoldsTogether();
}

TEST_F(ClusterPageTest, ACancelledTitleLeavesTheClusterUntitled)
{
    AddRect(wxRect(0, 0, 600, 400));
    Circle* pCircle = AddCircleAt(wxPoint(1000, 1000));
    SelectAll({pCircle});
    wxTEST_DIALOG(m_canvas->CreateCluster(2), wxExpectModal<wxTextEntryDialog>("", wxID_CANCEL));
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    Cluster* pCluster = m_canvas->m_clusters[0];
    EXPECT_TRUE(pCluster->m_text.empty());
    // One circle, not packed: 280 x 320 around it, right of the rectangle.
    EXPECT_EQ(pCluster->m_rect, wxRect(600, 20, 280, 320));
    EXPECT_EQ(pCircle->m_rect, wxRect(650, 90, 180, 180));
}

TEST_F(ClusterPageTest, ANewClusterOnAFullPageGoesToFreeRoomBelowIt)
{
    // The page's area is full of other ideas: the cluster is not left over
    // them, where its shapes were packed, but goes below them.
    AddRect(wxRect(-10, -10, 2100, 2100));
    Circle* pCircle = AddCircleAt(wxPoint(1000, 1000));
    SelectAll({pCircle});
    wxTEST_DIALOG(m_canvas->CreateCluster(2), wxExpectModal<wxTextEntryDialog>("", wxID_CANCEL));
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    EXPECT_EQ(m_canvas->m_clusters[0]->m_rect, wxRect(0, 2110, 280, 320));
    EXPECT_EQ(pCircle->m_rect, wxRect(50, 2180, 180, 180));
}

TEST_F(ClusterPageTest, ALoneSmallTitleMakesNoCluster)
{
    Title* pTitle = AddTitleAt(wxPoint(100, 100), "Small");
    ASSERT_LE(pTitle->m_rect.height, 100);
    SelectAll({pTitle});
    m_canvas->CreateCluster(2);
    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pTitle}));
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ClusterPageTest, ClustersArrowsAndLinesNeverBecomeMembers)
{
    Shape* pMember = AddRect(wxRect(100, 100, 180, 135));
    Cluster* pOld = AddCluster(wxRect(0, 0, 400, 400), {pMember});
    const wxRect oldRect = pOld->m_rect;

    // A cluster alone is not grouped into a new one.
    SelectAll({pOld});
    wxTEST_DIALOG(m_canvas->CreateCluster(2), ExpectBox("Information", "No shapes selected !"));
    EXPECT_EQ(m_canvas->m_clusters, (std::vector<Cluster*>{pOld}));
    EXPECT_EQ(pOld->m_rect, oldRect);

    // Two hexagons with an arrow, a line and a cluster among them.
    Hex* pA = AddHex(wxPoint(1000, 1000));
    Hex* pB = AddHex(wxPoint(1400, 1000));
    Arrow* pArrow = Connect(pA, pB);
    Line* pLine = AddLineFrom(wxPoint(900, 1500), wxPoint(1500, 1500));
    SelectAll({pA, pArrow, pLine, pOld, pB});
    wxTEST_DIALOG(m_canvas->CreateCluster(2), wxExpectModal<wxTextEntryDialog>(""));
    ASSERT_EQ(m_canvas->m_clusters.size(), 2u);
    EXPECT_EQ(m_canvas->m_clusters[1]->m_members, (std::vector<Shape*>{pA, pB}));
    EXPECT_EQ(pOld->m_members, (std::vector<Shape*>{pMember}));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pLine}));
    EXPECT_EQ(m_canvas->m_arrows, (std::vector<Arrow*>{pArrow}));
    EXPECT_FALSE(pLine->m_selected);
    ExpectPageHoldsTogether();
}

TEST_F(ClusterPageTest, MembersLeaveTheirOldClusterForTheNewOne)
{
    Shape* pA = AddRect(wxRect(100, 100, 180, 135));
    Shape* pB = AddRect(wxRect(280, 100, 180, 135));
    Shape* pC = AddRect(wxRect(100, 235, 180, 135));
    Cluster* pOld = AddCluster(wxRect(40, 40, 480, 390), {pA, pB, pC});
    SelectAll({pB, pC});

    wxTEST_DIALOG(m_canvas->CreateCluster(3), wxExpectModal<wxTextEntryDialog>("New"));

    ASSERT_EQ(m_canvas->m_clusters.size(), 2u);
    Cluster* pNew = m_canvas->m_clusters[1];
    EXPECT_EQ(pNew->m_members, (std::vector<Shape*>{pB, pC}));
    EXPECT_EQ(pOld->m_members, (std::vector<Shape*>{pA}));
    // The old cluster fits what it kept.
    EXPECT_EQ(pOld->m_rect, wxRect(40, 40, 300, 255));
    EXPECT_TRUE(m_canvas->m_selection.empty());
    ExpectPageHoldsTogether();
}

// ---------------------------------------------------------------- laying out again

TEST_F(ClusterPageTest, RelayoutFitsTheClusterAroundItsMembers)
{
    struct Case
    {
        int style;
        wxString title;
        wxRect expected;
    };
    // Two rectangles side by side: (100, 100, 360, 135).
    const Case cases[] = {
        {2, "", wxRect(40, 40, 480, 255)},
        {3, "Title", wxRect(40, 20, 480, 255)},
        {4, "", wxRect(0, 0, 560, 335)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        Shape* pA = AddRect(wxRect(100, 100, 180, 135));
        Shape* pB = AddRect(wxRect(700, 600, 180, 135));
        Cluster* pCluster = AddCluster(wxRect(0, 0, 1000, 1000), {pA, pB}, c.style);
        pCluster->m_text = c.title;
        m_canvas->m_draggedShape = pA;
        m_canvas->RelayoutCluster(pCluster);
        EXPECT_EQ(pCluster->m_rect, c.expected);
        // The packing takes the members as its selection, then gives the
        // user's back: what is selected stays what is drawn selected.
        EXPECT_TRUE(m_canvas->m_selection.empty());
        EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
        ClearPage();
    }
}

TEST_F(ClusterPageTest, MembersThatCannotBePackedLeaveTheClusterAsItWas)
{
    Hex* pHex = AddHex(wxPoint(300, 300));
    Circle* pCircle = AddCircleAt(wxPoint(700, 300));
    Cluster* pMixed = AddCluster(wxRect(0, 0, 1000, 600), {pHex, pCircle});
    Shape* pA = AddRect(wxRect(100, 1000, 180, 135));
    Shape* pB = AddRect(wxRect(500, 1000, 180, 135));
    Cluster* pPlain = AddCluster(wxRect(0, 900, 1000, 600), {pA, pB});

    wxTEST_DIALOG(m_canvas->RelayoutCluster(pMixed), ExpectBox("Error", kNotSameShape));
    EXPECT_EQ(pMixed->m_rect, wxRect(0, 0, 1000, 600));

    // Every selected cluster: the mixed one keeps its rectangle too.
    m_canvas->m_selection.clear();
    SelectAll({pMixed, pPlain});
    wxTEST_DIALOG(m_canvas->RelayoutCluster(nullptr), ExpectBox("Error", kNotSameShape));
    EXPECT_EQ(pMixed->m_rect, wxRect(0, 0, 1000, 600));
    EXPECT_EQ(pPlain->m_rect, wxRect(40, 940, 480, 255));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pMixed, pPlain}));
}

TEST_F(ClusterPageTest, AMemberDraggedAcrossTheEdgeLeavesItsCluster)
{
    Shape* pA = AddRect(wxRect(100, 100, 180, 135));
    Shape* pB = AddRect(wxRect(280, 100, 180, 135));
    Shape* pC = AddRect(wxRect(460, 100, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(40, 40, 660, 255), {pA, pB, pC});

    // Moved inside: still a member, nothing changes.
    pC->Move(wxPoint(0, 50));
    m_canvas->RemoveShapeFromCluster(pC);
    EXPECT_EQ(pCluster->m_members.size(), 3u);
    EXPECT_EQ(pCluster->m_rect, wxRect(40, 40, 660, 255));

    // One pixel out of the bottom edge.
    pC->Move(wxPoint(0, 295 - pC->m_rect.GetBottom()));
    ASSERT_EQ(pC->m_rect.GetBottom(), 295);
    m_canvas->RemoveShapeFromCluster(pC);
    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pA, pB}));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pC}));
    EXPECT_FALSE(pC->m_isClustered);
    EXPECT_EQ(pCluster->m_rect, wxRect(40, 40, 480, 255));
    ExpectPageHoldsTogether();
}

// Packing keeps the first shape in place and may put the others above or
// left of it: near the page's top or left edge the packed shapes, and a
// cluster with its margin and title, are moved right and down just enough
// to stay where scrolling reaches, members and arrows together.
TEST_F(ClusterPageTest, PackingNearThePageEdgeStaysOnThePage)
{
    // A titled cluster of four hexagons made at the top of the page, an
    // arrow from one of them; its first member dragged out.
    const std::vector<Shape*> four = SelectedHexagons(4, 0);
    wxTEST_DIALOG(m_canvas->CreateCluster(2), wxExpectModal<wxTextEntryDialog>("Ideas"));
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    Cluster* pCluster = m_canvas->m_clusters[0];
    ASSERT_EQ(pCluster->m_rect.y, 0);
    Shape* pFree = AddRect(wxRect(1400, 1400, 180, 135));
    Arrow* pArrow = Connect(four[2], pFree);

    four[0]->Move(wxPoint(1200, 1200) - four[0]->m_rect.GetTopLeft());
    m_canvas->RemoveShapeFromCluster(four[0]);
    ASSERT_EQ(pCluster->m_members, (std::vector<Shape*>{four[1], four[2], four[3]}));
    EXPECT_EQ(pCluster->m_rect.y, 0) << "moved down just enough";
    EXPECT_GE(pCluster->m_rect.x, 0);
    const std::vector<wxPoint> places =
        ClusterLayout::Honeycomb(four[1]->m_rect, pCluster->m_members.size());
    for (size_t k = 0; k < places.size(); ++k)
    {
        const Shape* pMember = pCluster->m_members[k];
        EXPECT_EQ(pMember->m_rect.GetTopLeft(), places[k]) << k;
        EXPECT_TRUE(pCluster->m_rect.Contains(pMember->m_rect)) << k;
    }
    // The title is drawn at the top of the cluster: on the page.
    pCluster->CalcTextRect();
    EXPECT_GE(pCluster->m_textRect.y, 0);
    EXPECT_TRUE(four[2]->m_rect.Contains(pArrow->m_tailPt) ||
                four[2]->GetRegion().Contains(pArrow->m_tailPt) != wxOutRegion)
        << "the arrow follows its member";

    // The group button: three hexagons packed about one at the top edge.
    ClearPage();
    std::vector<Shape*> three =
        MakeSelected(3, [this](int i) { return AddHex(wxPoint(100 + 400 * i, 100)); });
    ASSERT_EQ(three[0]->m_rect.y, 0);
    const std::vector<wxPoint> honeycomb = ClusterLayout::Honeycomb(three[0]->m_rect, 3);
    const wxRect r = m_canvas->ArrangeSelection();
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(three[1]->m_rect.y, 0);
    const wxPoint shift = three[0]->m_rect.GetTopLeft() - honeycomb[0];
    EXPECT_EQ(shift.x, 0);
    for (size_t k = 0; k < three.size(); ++k)
        EXPECT_EQ(three[k]->m_rect.GetTopLeft(), honeycomb[k] + shift) << k;

    // Reorganise: an elliptic cluster whose margin would cross the left edge.
    ClearPage();
    Shape* pA = AddRect(wxRect(20, 300, 180, 135));
    Shape* pB = AddRect(wxRect(700, 600, 180, 135));
    Cluster* pEllipse = AddCluster(wxRect(0, 200, 1000, 600), {pA, pB}, 4);
    m_canvas->m_selection = {pEllipse};
    m_canvas->RelayoutCluster(nullptr);
    EXPECT_EQ(pEllipse->m_rect, wxRect(0, 200, 560, 335));
    EXPECT_EQ(pA->m_rect.GetTopLeft(), wxPoint(100, 300));
    EXPECT_EQ(pB->m_rect.GetTopLeft(), wxPoint(280, 300));
    ExpectPageHoldsTogether();
}

// ---------------------------------------------------------------- dissolving and deleting

TEST_F(ClusterPageTest, UnclusterFreesTheMembersOfEverySelectedCluster)
{
    Shape* pA = AddRect(wxRect(100, 100, 180, 135));
    Shape* pB = AddRect(wxRect(280, 100, 180, 135));
    Cluster* pFirst = AddCluster(wxRect(40, 40, 480, 255), {pA, pB});
    Shape* pC = AddRect(wxRect(100, 600, 180, 135));
    Cluster* pSecond = AddCluster(wxRect(40, 540, 300, 255), {pC});
    Cluster* pKept = AddCluster(wxRect(1000, 1000, 300, 300));
    Shape* pFree = AddRect(wxRect(1500, 0, 180, 135));
    Connect(pFree, pFirst);
    Arrow* pToMember = Connect(pFree, pB);
    SelectAll({pFirst, pFree, pSecond, pFirst});
    m_canvas->m_draggedShape = pSecond;

    m_canvas->Uncluster();

    EXPECT_EQ(m_canvas->m_tool, ID_UNCLUSTER);
    EXPECT_EQ(m_canvas->m_clusters, (std::vector<Cluster*>{pKept}));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pFree, pA, pB, pC}));
    EXPECT_EQ(pB->m_rect, wxRect(280, 100, 180, 135)) << "members keep their places";
    EXPECT_EQ(m_canvas->m_arrows, (std::vector<Arrow*>{pToMember}));
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pFree}));
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_EQ(UndoSteps(), 2u) << "one step per cluster";
    EXPECT_TRUE(m_canvas->m_modified);
    ExpectPageHoldsTogether();
}

// Each dissolved cluster is an undo step; of more steps than the history
// holds, the newest stay: Undo brings the clusters back one at a time, the
// last dissolved first, for as many steps as the history holds.
TEST_F(ClusterPageTest, UnclusteringManyClustersKeepsTheNewestSteps)
{
    const size_t depth = UndoHistory::Depth;
    for (size_t count : {size_t(4), depth, depth + 7})
    {
        SCOPED_TRACE(testing::Message() << count << " clusters");
        m_canvas->ClearModel();
        m_canvas->m_history.Clear();
        AddRect(wxRect(3000, 0, 180, 135), 0, "free");
        // A step before the command.
        m_canvas->PushUndo();
        std::vector<wxString> order;
        for (size_t i = 0; i < count; ++i)
        {
            const int x = 600 * int(i % 8);
            const int y = 500 * int(i / 8);
            Shape* pMember = AddRect(wxRect(x + 100, y + 100, 180, 135));
            Cluster* pCluster = AddCluster(wxRect(x + 40, y + 40, 300, 255), {pMember});
            pCluster->m_text = wxString::Format("c%zu", i);
        }
        // Selected in an order of their own (7 is prime to every count).
        for (size_t i = 0; i < count; ++i)
            SelectAll({m_canvas->m_clusters[(i * 7) % count]});
        for (const Shape* pCluster : m_canvas->m_selection)
            order.push_back(pCluster->m_text);
        std::vector<wxString> pageOrder;
        for (const Cluster* pCluster : m_canvas->m_clusters)
            pageOrder.push_back(pCluster->m_text);

        m_canvas->Uncluster();
        EXPECT_TRUE(m_canvas->m_clusters.empty());
        EXPECT_EQ(m_canvas->m_shapes.size(), count + 1);
        EXPECT_EQ(UndoSteps(), std::min(depth, count + 1));
        EXPECT_EQ(m_canvas->m_history.RedoCount(), 0u);
        ExpectPageHoldsTogether();

        // Undo k brings back the last k clusters dissolved, in page order.
        const size_t undoable = std::min(depth, count);
        for (size_t k = 1; k <= undoable; ++k)
        {
            m_canvas->Undo();
            std::vector<wxString> expected;
            for (const wxString& title : pageOrder)
                if (std::find(order.end() - k, order.end(), title) != order.end())
                    expected.push_back(title);
            std::vector<wxString> titles;
            for (const Cluster* pCluster : m_canvas->m_clusters)
                titles.push_back(pCluster->m_text);
            EXPECT_EQ(titles, expected) << "after undo " << k;
            EXPECT_EQ(m_canvas->m_shapes.size() + MemberCount(), count + 1);
        }
        // Then the step before the command, when the history still holds it.
        m_canvas->Undo();
        EXPECT_EQ(m_canvas->m_clusters.size(), count < depth ? 0 : depth);
        for (size_t k = 0; k <= undoable; ++k)
            m_canvas->Redo();
        EXPECT_TRUE(m_canvas->m_clusters.empty());
        EXPECT_EQ(m_canvas->m_shapes.size(), count + 1);
        ExpectPageHoldsTogether();
    }
}

// Packing the members of each selected cluster is an undo step; of more
// steps than the history holds, the newest stay: Undo brings back the layout
// of one cluster at a time, the last packed first.
TEST_F(ClusterPageTest, ReorganisingManyClustersKeepsTheNewestSteps)
{
    const size_t depth = UndoHistory::Depth;
    for (size_t count : {size_t(4), depth, depth + 7})
    {
        SCOPED_TRACE(testing::Message() << count << " clusters");
        m_canvas->ClearModel();
        m_canvas->m_history.Clear();
        // Each cluster's second member lies apart from its first until packed.
        for (size_t i = 0; i < count; ++i)
        {
            const int x = 700 * int(i % 6);
            const int y = 600 * int(i / 6);
            Shape* pFirst = AddRect(wxRect(x + 100, y + 100, 180, 135));
            Shape* pApart = AddRect(wxRect(x + 300, y + 300, 180, 135), 0, "apart");
            AddCluster(wxRect(x + 40, y + 40, 500, 450), {pFirst, pApart})->m_text =
                wxString::Format("c%zu", i);
        }
        // The titles of the clusters whose members lie apart, in page order.
        auto apart = [&]
        {
            std::vector<wxString> titles;
            for (const Cluster* pCluster : m_canvas->m_clusters)
            {
                const Shape* pMember = pCluster->m_members.back();
                if (pMember->m_rect.GetTopLeft() !=
                    pCluster->m_members.front()->m_rect.GetTopLeft() + wxPoint(180, 0))
                    titles.push_back(pCluster->m_text);
            }
            return titles;
        };
        const std::vector<wxString> pageOrder = apart();
        ASSERT_EQ(pageOrder.size(), count);
        // Selected in an order of their own (7 is prime to every count).
        std::vector<wxString> order;
        for (size_t i = 0; i < count; ++i)
        {
            Cluster* pCluster = m_canvas->m_clusters[(i * 7) % count];
            SelectAll({pCluster});
            order.push_back(pCluster->m_text);
        }

        m_canvas->RelayoutCluster(nullptr);
        EXPECT_TRUE(apart().empty());
        ExpectPageHoldsTogether();

        const size_t undoable = std::min(depth, count);
        for (size_t k = 1; k <= undoable; ++k)
        {
            m_canvas->Undo();
            std::vector<wxString> expected;
            for (const wxString& title : pageOrder)
                if (std::find(order.end() - k, order.end(), title) != order.end())
                    expected.push_back(title);
            EXPECT_EQ(apart(), expected) << "after undo " << k;
        }
        for (size_t k = 0; k < undoable; ++k)
            m_canvas->Redo();
        EXPECT_TRUE(apart().empty());
        ExpectPageHoldsTogether();
    }
}

TEST_F(ClusterPageTest, DeletingAClusterLeavesNoPointerToItOrItsMembers)
{
    Shape* pA = AddRect(wxRect(100, 100, 180, 135));
    Shape* pB = AddRect(wxRect(280, 100, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(40, 40, 480, 255), {pA, pB});
    Shape* pFree = AddRect(wxRect(1500, 0, 180, 135));
    Connect(pFree, pA);
    Connect(pCluster, pFree);
    SelectAll({pB, pFree});
    m_canvas->m_draggedShape = pA;

    m_canvas->DeleteCluster(pCluster);
    m_canvas->DeleteCluster(nullptr);

    EXPECT_TRUE(m_canvas->m_clusters.empty());
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pFree}));
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(m_canvas->m_modified);
    ExpectPageHoldsTogether();
}

// ---------------------------------------------------------------- collapse and expand

TEST_F(ClusterPageTest, CollapseAndExpandEveryCluster)
{
    m_canvas->CollapseAllClusters();
    EXPECT_TRUE(m_canvas->m_modified) << "also without clusters";

    Shape* pA = AddRect(wxRect(300, 300, 180, 135));
    Cluster* pFirst = AddCluster(wxRect(200, 200, 400, 400), {pA});
    Cluster* pSecond = AddCluster(wxRect(1000, 200, 400, 400));
    m_canvas->m_modified = false;
    m_canvas->CollapseAllClusters();
    EXPECT_FALSE(pFirst->m_expanded);
    EXPECT_FALSE(pSecond->m_expanded);
    EXPECT_FALSE(pA->m_isVisible);
    EXPECT_EQ(pFirst->m_rect, wxRect(300, 300, 200, 200));
    EXPECT_TRUE(m_canvas->m_modified);

    m_canvas->ExpandAllClusters();
    EXPECT_TRUE(pFirst->m_expanded);
    EXPECT_TRUE(pA->m_isVisible);
    EXPECT_EQ(pFirst->m_rect, wxRect(200, 200, 400, 400));
}

// Re-laying out a collapsed cluster keeps it collapsed, in the shrunken box
// of its new layout: expanded again, it fits its members.
TEST_F(ClusterPageTest, ACollapsedClusterLaidOutAgainStaysCollapsed)
{
    Shape* pFirst = AddRect(wxRect(300, 300, 180, 135));
    Shape* pSecond = AddRect(wxRect(900, 700, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(200, 200, 1000, 700), {pFirst, pSecond});
    m_canvas->CollapseAllClusters();
    m_canvas->m_selection = {pCluster};
    m_canvas->RelayoutCluster(nullptr);
    EXPECT_FALSE(pCluster->m_expanded);
    EXPECT_FALSE(pSecond->m_isVisible);
    // The two side by side: (300, 300, 360 x 135), 60 around, 100 less a side.
    EXPECT_EQ(pCluster->m_rect, wxRect(340, 340, 280, 55));
    m_canvas->ExpandAllClusters();
    EXPECT_EQ(pCluster->m_rect, wxRect(240, 240, 480, 255));
}

// A command that takes members out of a cluster re-packs what the cluster
// keeps as part of the same step: one Undo gives back the page as it was,
// with no step of the cluster half re-packed in between.
TEST_F(ClusterPageTest, OneUndoTakesBackACommandThatRepacksAMembersCluster)
{
    auto describe = [this] { return DescribePage(*m_canvas); };
    struct Case
    {
        const char* name;
        std::function<void(HexlumeCanvas*, Shape*)> command;
    };
    const Case cases[] = {
        {"delete the member",
         [](HexlumeCanvas* page, Shape* member) { page->DeleteShape(member); }},
        {"delete the selected member",
         [](HexlumeCanvas* page, Shape* member)
         {
             page->m_selection = {member};
             page->DeleteShape(nullptr);
         }},
        {"cut the selected member",
         [](HexlumeCanvas* page, Shape* member)
         {
             page->m_selection = {member};
             page->Cut();
         }},
        {"group the member into a new cluster",
         [](HexlumeCanvas* page, Shape* member)
         {
             page->m_selection = {member};
             wxTEST_DIALOG(page->CreateCluster(2), wxExpectModal<wxTextEntryDialog>(""));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_canvas->ClearModel();
        std::vector<Shape*> members;
        for (int i = 0; i < 3; ++i)
            members.push_back(
                AddRect(wxRect(300 + 180 * i, 300, 180, 135), 0, wxString(char('a' + i))));
        Cluster* pCluster =
            AddCluster(wxRect(200, 200, 800, 400), {members[0], members[1], members[2]});
        m_canvas->RelayoutCluster(pCluster);
        Connect(AddRect(wxRect(1200, 900, 180, 135)), members[2]);
        m_canvas->PushUndo();
        const wxString before = describe();

        c.command(m_canvas, members[0]);
        ASSERT_NE(describe(), before);
        m_canvas->Undo();
        EXPECT_EQ(describe(), before);
        ExpectPageHoldsTogether();
    }
}

// Collapsing, expanding and re-laying out the selected clusters each record
// the page first: Undo takes back that command alone, and keeps the change
// made just before it (here an arrow drawn to a member).
TEST_F(ClusterPageTest, UndoTakesBackACommandOnClustersAlone)
{
    struct Case
    {
        const char* name;
        bool startCollapsed;
        std::function<void(HexlumeCanvas*)> command;
    };
    const Case cases[] = {
        {"collapse all", false, [](HexlumeCanvas* page) { page->CollapseAllClusters(); }},
        {"expand all", true, [](HexlumeCanvas* page) { page->ExpandAllClusters(); }},
        {"re-lay out the selected cluster", false,
         [](HexlumeCanvas* page)
         {
             page->m_selection = {page->m_clusters.front()};
             page->RelayoutCluster(nullptr);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_canvas->ClearModel();
        Shape* pFree = AddRect(wxRect(1000, 600, 180, 135));
        Shape* pMember = AddRect(wxRect(300, 300, 180, 135));
        Cluster* pCluster = AddCluster(wxRect(200, 200, 500, 400), {pMember});
        if (c.startCollapsed)
            pCluster->Collapse();
        // A change made after the last recording, as every command makes it.
        m_canvas->PushUndo();
        Connect(pFree, pMember);
        const wxRect clusterBefore = pCluster->m_rect;

        c.command(m_canvas);
        ASSERT_NE(m_canvas->m_clusters.front()->m_rect, clusterBefore);
        m_canvas->Undo();

        ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
        const Cluster* pBack = m_canvas->m_clusters.front();
        EXPECT_EQ(pBack->m_rect, clusterBefore);
        EXPECT_EQ(pBack->m_expanded, !c.startCollapsed);
        ASSERT_EQ(m_canvas->m_arrows.size(), 1u) << "the arrow drawn before is kept";
        EXPECT_EQ(m_canvas->m_arrows[0]->m_head, pBack->m_members.front());
        ExpectPageHoldsTogether();
    }
}

// The dialog of its own that a title can also be asked with.
TEST_F(ClusterPageTest, TheTitleDialogHasItsTextAndField)
{
    ClusterTitleDlg dialog(m_window);
    bool hasText = false;
    for (const wxWindow* pChild : dialog.GetChildren())
        if (auto* pLabel = dynamic_cast<const wxStaticText*>(pChild))
            hasText =
                hasText || pLabel->GetLabel() ==
                               "Please, Enter a MEANINGFUL TITLE for this newly created cluster";
    EXPECT_TRUE(hasText);
    ASSERT_NE(dialog.m_titleText, nullptr);
    EXPECT_EQ(dialog.m_titleText->GetId(), ID_CLUSTER_TITLE_TEXT);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    dialog.m_titleText->SetValue("Ideas");
    EXPECT_EQ(dialog.GetClusterTitle(), "Ideas");
}

} // namespace
