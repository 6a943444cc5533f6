// Editing commands of a page: colours of the selection, deleting objects and
// the selection, copy, cut and paste through the shape clipboard, bulk
// creation from texts, one colour or font size for every shape, and the two
// pop-up menus.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "DialogExpect.h"
#include "PageBuilder.h"
#include "canvas/CommandIds.h"
#include "canvas/Snapshot.h"
#include "shapes/ShapeClipboard.h"

namespace
{

// Tests of a page's editing commands, run on a fixture that empties the shared shape clipboard
// before and after each test so that a copy made in one test is never pasted in another. Most
// tests build a small page with the base fixture's builder helpers, set the selection, dragged or
// edited object by hand, call one command, and then check the page's lists, the objects' flags,
// the modified flag and the number of recorded undo steps. The random deletion test works out the
// expected page from the selection alone and compares it with what the delete leaves. The menu
// tests use a page subclass that records a pop-up menu instead of showing it and can send one of
// its commands, so the menu's items and the command that reaches the main window can be checked
// without user input.
class EditingTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The clipboard is global, so clearing it here keeps a copy held by an earlier test out of
        // this one.
        g_shapeClipboard.Clear();
    }
    void TearDown() override
    {
        // Cleared before the base teardown as well, so the clipboard is empty between tests
        // whatever order they run in.
        g_shapeClipboard.Clear();
        PageTest::TearDown();
    }
    // Counts the steps in the page's history; tests use it to check which commands record a step
    // and how many.
    size_t UndoSteps() const { return m_canvas->m_history.UndoCount(); }
    // Builds a snapshot model over the page's own shape, cluster and arrow lists; the random
    // deletion test uses it to empty the page between rounds.
    PageModel Model()
    {
        return PageModel{m_canvas->m_shapes, m_canvas->m_clusters, m_canvas->m_arrows, m_canvas};
    }
    // Clears only the selection list; the objects' selected flags are not touched here.
    void Unselect() { m_canvas->m_selection.clear(); }
};

// ---------------------------------------------------------------- colours

TEST_F(EditingTest, FillAndTextColoursGoToEverySelectedObjectAndBecomeTheDefault)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    Hex* pHex = AddHex(wxPoint(500, 500));
    Shape* pOther = AddRect(wxRect(800, 0, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(0, 1000, 400, 400));
    Line* pLine = AddLineFrom(wxPoint(0, 600), wxPoint(300, 600));
    Arrow* pArrow = Connect(pRect, pHex);
    // The other rectangle stays unselected so the test can check that the colours reach the
    // selection only.
    SelectAll({pRect, pHex, pCluster, pLine, pArrow});
    const wxColour otherFill = pOther->m_fillColour;

    // Both setters change the page's default and every selected object, including the cluster,
    // line and arrow. They record no step and leave the page unmodified, as the last two checks
    // require.
    m_canvas->SetFillColour(*wxRED);
    m_canvas->SetTextColour(*wxGREEN);

    EXPECT_EQ(m_canvas->m_fillColour, *wxRED);
    EXPECT_EQ(m_canvas->m_textColour, *wxGREEN);
    for (Shape* pShape : std::vector<Shape*>{pRect, pHex, pCluster, pLine, pArrow})
    {
        EXPECT_EQ(pShape->m_fillColour, *wxRED) << pShape->m_objName;
        EXPECT_EQ(pShape->m_textColour, *wxGREEN) << pShape->m_objName;
    }
    EXPECT_EQ(pOther->m_fillColour, otherFill);
    EXPECT_FALSE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(EditingTest, ColoursWithNothingSelectedOnlyChangeTheDefaults)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    const wxColour fill = pRect->m_fillColour;
    // With an empty selection the setters only store the defaults, so the rectangle keeps its
    // fill.
    m_canvas->SetFillColour(*wxBLUE);
    m_canvas->SetClusterColour(*wxRED);
    EXPECT_EQ(m_canvas->m_fillColour, *wxBLUE);
    EXPECT_EQ(m_canvas->m_clusterColour, *wxRED);
    EXPECT_EQ(pRect->m_fillColour, fill);
}

TEST_F(EditingTest, ClusterColourGoesToSelectedClustersOnly)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(0, 1000, 400, 400));
    const wxColour fill = pRect->m_fillColour;
    // The rectangle is selected too; the cluster colour must skip it and reach only the cluster's
    // fill.
    SelectAll({pRect, pCluster});
    m_canvas->SetClusterColour(*wxRED);
    EXPECT_EQ(pCluster->m_fillColour, *wxRED);
    EXPECT_EQ(pRect->m_fillColour, fill);
}

TEST_F(EditingTest, ApplyingTheDefaultColoursIsUndoableOrChoosesTheColourTool)
{
    // With nothing selected, applying a default colour only switches to the matching colour tool
    // and records nothing.
    m_canvas->ApplyFillColour();
    EXPECT_EQ(m_canvas->m_tool, ID_SHAPE_COLOUR);
    m_canvas->ApplyTextColour();
    EXPECT_EQ(m_canvas->m_tool, ID_TEXT_COLOUR);
    EXPECT_EQ(UndoSteps(), 0u);

    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    SelectAll({pRect});
    // The defaults are written to the fields directly, so the apply calls below spread these
    // values without going through the setters.
    m_canvas->m_fillColour = *wxRED;
    m_canvas->m_textColour = *wxBLUE;
    m_canvas->ApplyFillColour();
    m_canvas->ApplyTextColour();
    EXPECT_EQ(pRect->m_fillColour, *wxRED);
    EXPECT_EQ(pRect->m_textColour, *wxBLUE);
    // Unlike the setters, each apply records a step: two calls, two steps.
    EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(EditingTest, OneColourOrFontSizeForEveryShape)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    Title* pTitle = AddTitleAt(wxPoint(0, 500), "A title");
    Line* pLine = AddLineFrom(wxPoint(0, 700), wxPoint(100, 700));
    Hex* pMember = AddHex(wxPoint(300, 1200));
    // The hex is a cluster member, so the test shows whether a shape inside a cluster is reached
    // by the page-wide commands.
    Cluster* pCluster = AddCluster(wxRect(100, 1000, 500, 500), {pMember});
    const wxColour clusterFill = pCluster->m_fillColour;
    const int titleSize = pTitle->m_fontSize;
    const int clusterSize = pCluster->m_fontSize;

    // The fill goes to every shape, the title, the line and the cluster's member included, but not
    // to the cluster itself.
    m_canvas->SetAllFillColour(*wxRED);
    for (Shape* pShape : std::vector<Shape*>{pRect, pTitle, pLine, pMember})
        EXPECT_EQ(pShape->m_fillColour, *wxRED) << pShape->m_objName;
    EXPECT_EQ(pCluster->m_fillColour, clusterFill);

    // The font size skips the title and the cluster; the rectangle, the line and the member take
    // it.
    m_canvas->SetAllFontSize(31);
    EXPECT_EQ(pRect->m_fontSize, 31);
    EXPECT_EQ(pLine->m_fontSize, 31);
    EXPECT_EQ(pMember->m_fontSize, 31);
    EXPECT_EQ(pTitle->m_fontSize, titleSize);
    EXPECT_EQ(pCluster->m_fontSize, clusterSize);

    // Each page-wide command records one step, yet neither marks the page modified.
    EXPECT_EQ(UndoSteps(), 2u);
    EXPECT_FALSE(m_canvas->m_modified);
}

// ---------------------------------------------------------------- deleting

TEST_F(EditingTest, DeletingAShapeTakesItsArrowsAlong)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135));
    Shape* pB = AddRect(wxRect(400, 0, 180, 135));
    Shape* pC = AddRect(wxRect(800, 0, 180, 135));
    // The arrows form a loop, a to b, b to c, c to a; deleting a takes the two arrows touching it
    // and leaves only b to c.
    Arrow* pAB = Connect(pA, pB);
    Connect(pB, pC);
    Arrow* pCA = Connect(pC, pA);
    SelectAll({pAB, pCA});
    // The dragged arrow goes with a, so the page must drop its dragged pointer rather than keep
    // one to a deleted object.
    m_canvas->m_draggedShape = pCA;

    m_canvas->DeleteShape(pA);

    // The remaining shapes keep their order.
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pB, pC}));
    ASSERT_EQ(m_canvas->m_arrows.size(), 1u);
    EXPECT_TRUE(m_canvas->m_selection.empty()) << "the selected arrows went with the shape";
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_TRUE(m_canvas->m_modified);
    EXPECT_EQ(UndoSteps(), 1u);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, DeletingOneArrowLeavesItsEnds)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135));
    Shape* pB = AddRect(wxRect(400, 0, 180, 135));
    Arrow* pArrow = Connect(pA, pB);
    SelectAll({pArrow});
    // Deleting the selected arrow must also take it out of both ends' arrow lists and out of the
    // selection.
    m_canvas->DeleteShape(pArrow);
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    EXPECT_TRUE(pA->m_arrows.empty());
    EXPECT_TRUE(pB->m_arrows.empty());
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_TRUE(m_canvas->m_modified);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, DeletingAMemberPacksItsClusterAgain)
{
    // Three members: two side by side at x 100 and 280, the third under the first at y 235.
    Shape* pM1 = AddRect(wxRect(100, 100, 180, 135));
    Shape* pM2 = AddRect(wxRect(280, 100, 180, 135));
    Shape* pM3 = AddRect(wxRect(100, 235, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(40, 40, 480, 390), {pM1, pM2, pM3});
    Shape* pOutside = AddRect(wxRect(1000, 0, 180, 135));
    Connect(pOutside, pM3);
    SelectAll({pM3});

    // Deleting the third member takes its arrow from the outside shape, and the cluster is packed
    // again around the two left: they span 100 to 460 across and 100 to 235 down, so with 60 added
    // on each side the box is 40, 40, 480 by 255.
    m_canvas->DeleteShape(pM3);

    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{pM1, pM2}));
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    // Two rectangles side by side, with the margin of 60 all round.
    EXPECT_EQ(pCluster->m_rect, wxRect(40, 40, 480, 255));
    EXPECT_TRUE(m_canvas->m_modified);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, AnObjectOfNoPageIsNotDeleted)
{
    AddRect(wxRect(0, 0, 180, 135));
    // A shape made for the page but never put in any of its lists.
    Shape outsider(wxPoint(0, 0), 0, m_canvas);
    // The page finds the shape in none of its lists, so it removes nothing and leaves the shape's
    // deleting flag false.
    m_canvas->DeleteShape(&outsider);
    EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(outsider.m_deleting, false);
}

// Deleting a cluster records the page before and, once more, the page without
// the cluster; Undo passes over the step that equals the page as it stands.
TEST_F(EditingTest, DeletingAClusterIsTakenBackByOneUndo)
{
    Shape* pMember = AddRect(wxRect(100, 100, 180, 135));
    Cluster* pCluster = AddCluster(wxRect(40, 40, 300, 255), {pMember});
    // A second cluster that stays, to check that only the selected one is removed.
    AddCluster(wxRect(1000, 1000, 300, 300));
    // The member is selected too and is being dragged; it goes with its cluster, so the selection
    // and the dragged pointer must both end up empty.
    SelectAll({pCluster, pMember});
    m_canvas->m_draggedShape = pMember;

    m_canvas->DeleteShape(pCluster);

    EXPECT_EQ(m_canvas->m_clusters.size(), 1u);
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_TRUE(m_canvas->m_modified);
    ExpectPageHoldsTogether();

    // One Undo must give back both clusters and the single member.
    m_canvas->Undo();
    EXPECT_EQ(m_canvas->m_clusters.size(), 2u);
    EXPECT_EQ(MemberCount(), 1u);
}

// Every selected object goes, each once, whatever the order of the selection
// and whatever goes with an earlier one (members with their cluster, arrows
// with their ends). Run under the address sanitizer too.
TEST_F(EditingTest, DeletingTheSelectionDeletesEachSelectedObjectOnce)
{
    Shape* pFree = AddRect(wxRect(0, 0, 180, 135));
    Shape* pKept = AddRect(wxRect(2000, 0, 180, 135));
    Shape* pA1 = AddRect(wxRect(100, 500, 180, 135));
    Shape* pA2 = AddRect(wxRect(280, 500, 180, 135));
    Cluster* pFirst = AddCluster(wxRect(40, 440, 480, 255), {pA1, pA2});
    Shape* pB1 = AddRect(wxRect(100, 1000, 180, 135));
    Cluster* pSecond = AddCluster(wxRect(40, 940, 300, 255), {pB1});
    Arrow* pFreeToKept = Connect(pFree, pKept);
    Arrow* pKeptToA2 = Connect(pKept, pA2);
    Arrow* pKeptToSecond = Connect(pKept, pSecond);
    // An arrow from the kept shape to itself: both its ends stay, so it is the only arrow left.
    Connect(pKept, pKept);
    // Members before and after their cluster, arrows before and after their
    // ends, one arrow twice.
    SelectAll({pA1, pFreeToKept, pFirst, pA2, pKeptToA2, pFree, pSecond, pB1, pKeptToSecond,
               pFreeToKept});
    // The dragged shape is a member of a selected cluster and goes with it.
    m_canvas->m_draggedShape = pB1;
    m_canvas->m_editedShape = nullptr;

    // A null object deletes the whole selection.
    m_canvas->DeleteShape(nullptr);

    // The free shape, both clusters and their three members go; the arrow from free to kept goes
    // with free, kept to A2 with A2, and kept to the second cluster with that cluster.
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pKept}));
    EXPECT_TRUE(m_canvas->m_clusters.empty()) << "both selected clusters go";
    EXPECT_EQ(m_canvas->m_arrows.size(), 1u) << "only the arrow from the kept shape to itself";
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_TRUE(m_canvas->m_modified);
    // However many objects go, the deletion records one step.
    EXPECT_EQ(UndoSteps(), 1u);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, ClustersThatLostMembersAreLaidOutOnceAfterTheWalk)
{
    std::vector<Shape*> members;
    // Five members in one row at x 100, 280, 460, 640 and 820.
    for (int i = 0; i < 5; ++i)
        members.push_back(AddRect(wxRect(100 + 180 * i, 100, 180, 135)));
    Cluster* pCluster = AddCluster(wxRect(40, 40, 1020, 255),
                                   {members[0], members[1], members[2], members[3], members[4]});
    Shape* pGone = AddRect(wxRect(100, 1000, 180, 135));
    Shape* pAlsoGone = AddRect(wxRect(280, 1000, 180, 135));
    Cluster* pEmptied = AddCluster(wxRect(40, 940, 480, 255), {pGone, pAlsoGone});
    // Members 1 and 3 of the row go, interleaved in the selection with both members of the other
    // cluster.
    SelectAll({members[1], pGone, members[3], pAlsoGone});

    // The emptied cluster goes with its last member, without a box.
    m_canvas->DeleteShape(nullptr);

    // The survivors keep their order: 0, 2 and 4.
    EXPECT_EQ(pCluster->m_members, (std::vector<Shape*>{members[0], members[2], members[4]}));
    EXPECT_EQ(m_canvas->m_clusters, (std::vector<Cluster*>{pCluster}));
    EXPECT_FALSE(Owns(pEmptied));
    // One step for the deletion with its packing: no step of the cluster
    // half re-packed.
    EXPECT_EQ(UndoSteps(), 1u);
    // The first stays, the two others join it in a two-by-two block.
    EXPECT_EQ(members[2]->m_rect, wxRect(280, 100, 180, 135));
    // The third survivor starts the second row under the first: x 100, and y 100 plus the height
    // 135.
    EXPECT_EQ(members[4]->m_rect, wxRect(100, 235, 180, 135));
    EXPECT_TRUE(m_canvas->m_selection.empty());
    ExpectPageHoldsTogether();
}

// Whatever mix of objects is selected, in whatever order and with repeats,
// deleting it leaves exactly the objects that were not selected and did not go
// with one that was (members with their cluster, arrows with an end, a
// cluster left without members with its arrows), in their order, and no list
// of the page or of an object that stays names one that went.
TEST_F(EditingTest, DeletingAnyMixLeavesExactlyWhatDidNotGoWithTheSelection)
{
    // A fixed seed gives the same rounds on every run, so a failure names a round that can be run
    // again.
    std::mt19937 random(17);
    for (int round = 0; round < 25; ++round)
    {
        // The selection is cleared before the model empties the page, so it names none of the
        // objects removed there.
        Unselect();
        PageModel model = Model();
        // Empties the page left by the previous round before a new one is built.
        Snapshot::DeleteModel(model);
        std::vector<Shape*> objects;
        for (int i = 0; i < 12; ++i)
            objects.push_back(AddRect(wxRect(200 * i, 0, 180, 135)));
        for (int c = 0; c < 4; ++c)
        {
            std::vector<Shape*> members;
            // Each cluster gets one to four members: the first always fits, and the bound is drawn
            // again at each turn, so three is the largest m that can pass.
            for (int m = 0; m <= int(random() % 4); ++m)
                members.push_back(AddRect(wxRect(100 + 180 * m, 1000 + 500 * c, 180, 135)));
            Cluster* pCluster = AddCluster(wxRect(40, 940 + 500 * c, 800, 300));
            for (Shape* pMember : members)
                pCluster->AddMember(pMember);
            objects.push_back(pCluster);
            objects.insert(objects.end(), members.begin(), members.end());
        }
        // The ends are taken from shapes and clusters only and copied before any arrow is
        // appended, so no arrow ends on an arrow.
        const std::vector<Shape*> ends = objects;
        for (int a = 0; a < 25; ++a)
            objects.push_back(
                Connect(ends[random() % ends.size()], ends[random() % ends.size()], 1 + a % 2));

        std::vector<Shape*> selection;
        for (Shape* pObject : objects)
            if (random() % 10 < 3)
                selection.push_back(pObject);
        if (!selection.empty())
            selection.push_back(selection[random() % selection.size()]);
        // Shuffled so members, clusters and arrows come in any order relative to one another.
        std::shuffle(selection.begin(), selection.end(), random);
        m_canvas->m_selection = selection;

        // What goes, worked out from what was selected alone.
        const std::set<const Shape*> named(selection.begin(), selection.end());
        // Expected result: every named object goes, the members of a named cluster go, and a
        // cluster goes when it lost at least one named member and kept none.
        std::set<const Shape*> gone(named);
        for (const Cluster* pCluster : m_canvas->m_clusters)
        {
            bool lost = false;
            bool left = false;
            for (const Shape* pMember : pCluster->m_members)
            {
                // For a named cluster every member goes; otherwise each member marks the cluster
                // as having lost or kept one.
                if (named.count(pCluster))
                    gone.insert(pMember);
                else
                    (named.count(pMember) ? lost : left) = true;
            }
            // Example: a cluster of two whose members are both named has lost and not left, so it
            // goes too; if one member is unnamed, the cluster stays with that one.
            if (lost && !left)
                gone.insert(pCluster);
        }
        // Arrows are checked after the clusters, so an arrow to a cluster that went only by losing
        // all its members goes too.
        for (const Arrow* pArrow : m_canvas->m_arrows)
            if (gone.count(pArrow->m_tail) || gone.count(pArrow->m_head))
                gone.insert(pArrow);
        // Takes a copy of a list and drops every object that goes, keeping the rest in order; it
        // serves the shape, cluster, member and arrow lists alike.
        auto staying = [&gone](auto list)
        {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&gone](const Shape* pObject)
                                      { return gone.count(pObject); }),
                       list.end());
            return list;
        };
        // The expected lists are taken before the delete, while every pointer in them still refers
        // to a page object.
        const std::vector<Shape*> shapes = staying(m_canvas->m_shapes);
        const std::vector<Cluster*> clusters = staying(m_canvas->m_clusters);
        std::vector<std::vector<Shape*>> members;
        for (const Cluster* pCluster : clusters)
            members.push_back(staying(pCluster->m_members));
        const std::vector<Arrow*> arrows = staying(m_canvas->m_arrows);

        m_canvas->DeleteShape(nullptr);

        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(m_canvas->m_shapes, shapes);
        // An assertion, because the member check below indexes both cluster lists by the same
        // position.
        ASSERT_EQ(m_canvas->m_clusters, clusters);
        for (size_t c = 0; c < clusters.size(); ++c)
            EXPECT_EQ(clusters[c]->m_members, members[c]);
        EXPECT_EQ(m_canvas->m_arrows, arrows);
        EXPECT_TRUE(m_canvas->m_selection.empty());
        ExpectPageHoldsTogether();
        const std::set<const Shape*> liveArrows(arrows.begin(), arrows.end());
        // Only objects that stay are visited; the pointers of the gone ones are never followed.
        for (const Shape* pObject : objects)
        {
            if (gone.count(pObject))
                continue;
            for (const Arrow* pArrow : pObject->m_arrows)
            {
                EXPECT_TRUE(liveArrows.count(pArrow)) << "an object lists an arrow gone";
            }
        }
    }
}

TEST_F(EditingTest, DeletingAnEmptySelectionStillCountsAsAnEdit)
{
    AddRect(wxRect(0, 0, 180, 135));
    // Null with an empty selection deletes nothing, yet a step is still recorded and the page is
    // marked modified.
    m_canvas->DeleteShape(nullptr);
    EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(m_canvas->m_modified);
}

// ---------------------------------------------------------------- copy, cut and paste

TEST_F(EditingTest, CutCopiesThenDeletesEverySelectedObject)
{
    Shape* pFree = AddRect(wxRect(0, 0, 180, 135), 0, "free");
    Shape* pKept = AddRect(wxRect(1000, 0, 180, 135), 0, "kept");
    Shape* pMember = AddRect(wxRect(100, 500, 180, 135), 0, "member");
    Shape* pStays = AddRect(wxRect(280, 500, 180, 135), 0, "stays");
    AddCluster(wxRect(40, 440, 480, 255), {pMember, pStays});
    Shape* pInside = AddRect(wxRect(100, 1000, 180, 135), 0, "inside");
    Cluster* pCluster = AddCluster(wxRect(40, 940, 300, 255), {pInside});
    Arrow* pArrow = Connect(pKept, pFree);
    // Selected: a free shape, one member of a two-member cluster, a whole cluster, and the arrow
    // from kept to free.
    SelectAll({pFree, pMember, pCluster, pArrow});

    // Cut copies first, then deletes: the clipboard ends up holding the free shape, the member and
    // the cluster in the order selected, but not the arrow.
    m_canvas->Cut();

    std::vector<wxString> held;
    // Each held copy is named by its kind and its text; the cluster has no text.
    for (Shape* pShape : g_shapeClipboard.Held())
        held.push_back(pShape->m_objName + ":" + pShape->m_text);
    EXPECT_EQ(held, (std::vector<wxString>{"RECTANGLE:free", "RECTANGLE:member", "CLUSTER:"}));
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pKept}));
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    // The cluster that lost a member stays, since one member is left.
    EXPECT_EQ(m_canvas->m_clusters[0]->m_members, (std::vector<Shape*>{pStays}));
    EXPECT_TRUE(m_canvas->m_arrows.empty());
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_TRUE(m_canvas->m_modified);
    // The cut itself, then the packing of the cluster that lost a member
    // (one member left: nothing to pack, nothing recorded).
    EXPECT_EQ(UndoSteps(), 1u);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, CutWithNothingSelectedDoesNothing)
{
    Shape* pRect = AddRect(wxRect(0, 0, 180, 135));
    SelectAll({pRect});
    // A copy is made first so the test can see that a Cut with nothing to cut leaves the clipboard
    // alone.
    m_canvas->Copy();
    m_canvas->m_selection.clear();
    m_canvas->Cut();
    EXPECT_EQ(g_shapeClipboard.Held().size(), 1u) << "the clipboard keeps the last copy";
    EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
    // Neither the Copy nor the empty Cut marked the page modified.
    EXPECT_FALSE(m_canvas->m_modified);
}

TEST_F(EditingTest, PasteWithAnEmptyClipboardDoesNothing)
{
    m_canvas->SetTool(ID_HEXAGON);
    // With nothing held, Paste keeps the current tool and records nothing.
    m_canvas->Paste();
    EXPECT_EQ(m_canvas->m_tool, ID_HEXAGON);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(m_canvas->m_modified);
}

TEST_F(EditingTest, APastedCopyLandsHalfItsSizeFromTheFirstFreeSpot)
{
    Shape* pRect = AddRect(wxRect(100, 100, 180, 135));
    SelectAll({pRect});
    m_canvas->Copy();
    EXPECT_EQ(UndoSteps(), 1u) << "copying records a step";

    // A second page on the same window receives the paste, so the copy must be bound to that page
    // rather than the one it was copied from.
    auto* pOther = new HexlumeCanvas(m_window);
    pOther->ApplyPreferences();
    pOther->SetTool(ID_CIRCLE);
    pOther->Paste();

    ASSERT_EQ(pOther->m_shapes.size(), 1u);
    Shape* pCopy = pOther->m_shapes[0];
    // On the empty page the first free spot is 0, 0, and the copy lands half its size from it: 180
    // / 2 = 90 and 135 / 2 = 67 in integer division.
    EXPECT_EQ(pCopy->m_rect, wxRect(90, 67, 180, 135));
    EXPECT_EQ(pCopy->m_canvas, pOther);
    // The copy is numbered 1, the first number on the new page.
    EXPECT_EQ(pCopy->m_number, 1);
    EXPECT_FALSE(pCopy->m_selected) << "not selected, so not drawn as if it were";
    EXPECT_TRUE(pOther->m_selection.empty());
    // Pasting ends with the selection tool, whichever tool was active before.
    EXPECT_EQ(pOther->m_tool, ID_SELECTION);
    EXPECT_TRUE(pOther->m_modified);

    // The page copied from may go; a paste still works.
    m_canvas->Destroy();
    m_canvas = nullptr;
    pOther->Paste();
    ASSERT_EQ(pOther->m_shapes.size(), 2u);
    EXPECT_EQ(pOther->m_shapes[1]->m_canvas, pOther);
    EXPECT_FALSE(pOther->m_shapes[1]->m_rect.Intersects(pCopy->m_rect))
        << "the first copy was an obstacle for the second";
    pOther->Destroy();
}

TEST_F(EditingTest, APasteOnAFullPageGoesBelowItEachCopyInItsOwnPlace)
{
    Shape* pFirst = AddRect(wxRect(100, 100, 180, 135));
    Shape* pSecond = AddRect(wxRect(400, 100, 180, 135));
    SelectAll({pFirst, pSecond});
    m_canvas->Copy();
    m_canvas->Unselect(nullptr);
    // A rectangle from -10 to 2090 both ways covers the page's area, so the copies must go below
    // it.
    AddRect(wxRect(-10, -10, 2100, 2100));

    m_canvas->Paste();
    ASSERT_EQ(m_canvas->m_shapes.size(), 5u);
    // Half their size from the first free spots below the page's area.
    EXPECT_EQ(m_canvas->m_shapes[3]->m_rect, wxRect(90, 2157, 180, 135));
    // The second copy's corner is 270 right of the first one's, so the two copies do not overlap.
    EXPECT_EQ(m_canvas->m_shapes[4]->m_rect, wxRect(360, 2157, 180, 135));
}

TEST_F(EditingTest, PastedShapesTakeNewNumbersButClusterMembersKeepTheirs)
{
    Hex* pHex = AddHex(wxPoint(300, 300));
    Hex* pFlat = AddHex(wxPoint(600, 300), 1);
    Circle* pCircle = AddCircleAt(wxPoint(900, 300));
    Shape* pRect = AddRect(wxRect(1200, 300, 180, 135));
    Title* pTitle = AddTitleAt(wxPoint(300, 700), "Title");
    Line* pLine = AddLineFrom(wxPoint(0, 900), wxPoint(400, 900));
    Shape* pMember = AddRect(wxRect(100, 1300, 180, 135));
    // A member with a number of its own, to check that pasting its cluster keeps that number.
    pMember->m_number = 42;
    Cluster* pCluster = AddCluster(wxRect(40, 1240, 300, 255), {pMember});
    Shape* pLoneMember = AddRect(wxRect(1000, 1300, 180, 135), 0, "lone member");
    pLoneMember->m_number = 7;
    Cluster* pSource = AddCluster(wxRect(940, 1240, 300, 255), {pLoneMember});
    // Collapsing the source cluster hides its member; the pasted copy of that member must be
    // visible.
    pSource->Collapse();
    SelectAll({pHex, pFlat, pCircle, pRect, pTitle, pLine, pCluster, pLoneMember});
    m_canvas->Copy();
    // The page's counter is set to 10, so new numbers must run on from 11.
    m_canvas->m_lastNumber = 10;
    const size_t shapesBefore = m_canvas->m_shapes.size();

    m_canvas->Paste();

    // Eight objects selected, six new entries in the shape list: the line is skipped, and the
    // cluster's copy goes to the cluster list with its member.
    ASSERT_EQ(m_canvas->m_shapes.size(), shapesBefore + 6) << "the line is not pasted";
    std::vector<wxString> kinds;
    std::vector<int> numbers;
    for (size_t i = shapesBefore; i < m_canvas->m_shapes.size(); ++i)
    {
        kinds.push_back(m_canvas->m_shapes[i]->m_objName);
        numbers.push_back(m_canvas->m_shapes[i]->m_number);
    }
    EXPECT_EQ(kinds, (std::vector<wxString>{"HEX", "FLATHEX", "CIRCLE", "RECTANGLE", "TITLE",
                                            "RECTANGLE"}));
    // Numbered 11 to 16 in paste order, and the counter ends at 16.
    EXPECT_EQ(numbers, (std::vector<int>{11, 12, 13, 14, 15, 16}));
    Shape* pFreed = m_canvas->m_shapes.back();
    EXPECT_FALSE(pFreed->m_isClustered) << "a copied member is pasted as a free shape";
    EXPECT_EQ(pFreed->m_cluster, nullptr);
    EXPECT_TRUE(pFreed->m_isVisible) << "a hidden member of a collapsed cluster shows up";
    EXPECT_EQ(pSource->m_members, (std::vector<Shape*>{pLoneMember}));

    ASSERT_EQ(m_canvas->m_clusters.size(), 3u);
    Cluster* pPasted = m_canvas->m_clusters.back();
    ASSERT_EQ(pPasted->m_members.size(), 1u);
    EXPECT_NE(pPasted->m_members[0], pMember);
    // A copy of the member, not the member itself, and it keeps 42 instead of taking a new number.
    EXPECT_EQ(pPasted->m_members[0]->m_number, 42);
    EXPECT_EQ(m_canvas->m_lastNumber, 16);
    ExpectPageHoldsTogether();
}

TEST_F(EditingTest, CopyingArrowsHoldsTheirEndsOnly)
{
    Hex* pA = AddHex(wxPoint(300, 300));
    Hex* pB = AddHex(wxPoint(700, 300));
    Arrow* pArrow = Connect(pA, pB);
    // The arrow is selected between its ends, yet Copy holds only the two hexes.
    SelectAll({pA, pArrow, pB});
    m_canvas->Copy();
    m_canvas->Paste();
    EXPECT_EQ(m_canvas->m_shapes.size(), 4u);
    EXPECT_EQ(m_canvas->m_arrows.size(), 1u);
    // The first pasted hex has an empty arrow list: no arrow was pasted with it.
    EXPECT_TRUE(m_canvas->m_shapes[2]->m_arrows.empty());
    ExpectPageHoldsTogether();
}

// ---------------------------------------------------------------- bulk creation

TEST_F(EditingTest, AddShapesOfEachKindOnAnEmptyPage)
{
    // One case per kind: the number passed to AddShapes and what it must make.
    struct Case
    {
        int kind;
        wxString name;
        int style;
        wxRect rect;
    };
    // Each kind made at its seed point, then moved right by the free spot's x
    // plus half its width: the spot is (0, 0) on an empty page.
    const Case cases[] = {
        {1, "HEX", 0, wxRect(50, 50, 173, 201)},
        {2, "FLATHEX", 1, wxRect(50, 14, 201, 173)},
        {3, "RECTANGLE", 0, wxRect(50, 33, 180, 135)},
        {4, "RECTANGLE", 2, wxRect(50, 33, 180, 135)},
        {5, "CIRCLE", 0, wxRect(50, 33, 180, 180)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A new page for each case, so each shape is the first on an empty page and gets number 1.
        auto* pPage = new HexlumeCanvas(m_window);
        pPage->ApplyPreferences();
        // The shape font size is set here so the test can see the new shape take it.
        pPage->m_shapeFontSize = 15;
        // One text, and false leaves the new shape out of the selection.
        pPage->AddShapes(wxArrayString(1, "An idea"), c.kind, false);
        ASSERT_EQ(pPage->m_shapes.size(), 1u);
        const Shape* pShape = pPage->m_shapes[0];
        EXPECT_EQ(pShape->m_objName, c.name);
        EXPECT_EQ(pShape->m_style, c.style);
        EXPECT_EQ(pShape->m_rect, c.rect);
        EXPECT_EQ(pShape->m_text, "An idea");
        EXPECT_EQ(pShape->m_number, 1);
        EXPECT_EQ(pShape->m_fontSize, 15);
        EXPECT_EQ(pShape->m_canvas, pPage);
        EXPECT_TRUE(pPage->m_modified);
        pPage->Destroy();
    }
}

TEST_F(EditingTest, AddShapesLinesThemUpInRowsWithGaps)
{
    wxArrayString texts;
    for (const char* text :
         {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"})
        texts.Add(text);
    // Kind 3 makes rectangles of 180 by 135; false leaves the selection alone.
    m_canvas->AddShapes(texts, 3, false);
    std::vector<wxPoint> corners;
    for (const Shape* pShape : m_canvas->m_shapes)
        corners.push_back(pShape->m_rect.GetTopLeft());
    // 230 apart in a row, each spot right of the shape before. The ninth
    // finds no room in the rows the first eight cross: its spot is the first
    // row below them, (0, 168), and the tenth's is right of it.
    const std::vector<wxPoint> expected{{50, 33},   {280, 33},  {510, 33},  {740, 33}, {970, 33},
                                        {1200, 33}, {1430, 33}, {1660, 33}, {50, 201}, {280, 201}};
    // Corners in a row differ by 230, the 180 width plus a gap of 50: 50, 280, 510 and so on; 201
    // is the row at 168 plus the same 33 as the first row.
    EXPECT_EQ(corners, expected);
    // One number per text, so the tenth shape is number 10.
    EXPECT_EQ(m_canvas->m_shapes.back()->m_number, 10);
}

TEST_F(EditingTest, AddShapesSkipsEmptyTextsAndRecordsOneStep)
{
    // An empty list makes nothing, records nothing and leaves the page unmodified.
    m_canvas->AddShapes(wxArrayString(), 1, true);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(m_canvas->m_modified);

    wxArrayString texts;
    texts.Add("");
    texts.Add(" ");
    // The empty text is skipped; the one-space text makes a shape.
    m_canvas->AddShapes(texts, 1, true);
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u) << "a text of spaces is a text";
    EXPECT_EQ(UndoSteps(), 1u);
    // With true, each new shape joins the selection and has its selected flag set.
    EXPECT_EQ(m_canvas->m_selection, m_canvas->m_shapes);
    EXPECT_TRUE(m_canvas->m_shapes[0]->m_selected);

    // Selection is appended to, never emptied first.
    m_canvas->AddShapes(wxArrayString(1, "x"), 5, true);
    EXPECT_EQ(m_canvas->m_selection.size(), 2u);

    // No such kind: nothing is made.
    m_canvas->AddShapes(wxArrayString(1, "x"), 9, false);
    EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
}

TEST_F(EditingTest, AddShapesOnAFullPageLinesThemUpBelowIt)
{
    // As on an empty page, 2,090 lower: the first row below the page's area.
    AddRect(wxRect(-10, -10, 2100, 2100));
    wxArrayString texts;
    for (const char* text : {"one", "two", "three"})
        texts.Add(text);
    m_canvas->AddShapes(texts, 3, false);
    std::vector<wxPoint> corners;
    for (size_t i = 1; i < m_canvas->m_shapes.size(); ++i)
        corners.push_back(m_canvas->m_shapes[i]->m_rect.GetTopLeft());
    // 2123 is 33 below 2090, the big rectangle's bottom, just as the first row sits at 33 on an
    // empty page.
    const std::vector<wxPoint> expected{{50, 2123}, {280, 2123}, {510, 2123}};
    EXPECT_EQ(corners, expected);
}

// ---------------------------------------------------------------- pop-up menus

// A page whose pop-up menus are recorded instead of shown, and which then
// picks one of their commands as a user would.
class MenuPage : public HexlumeCanvas
{
public:
    explicit MenuPage(wxWindow* parent) : HexlumeCanvas(parent) {}

    // One recorded menu item: its id, its label without mnemonics, whether it is a separator or
    // checkable, and its help text.
    struct Entry
    {
        int id;
        wxString label;
        bool separator;
        bool checkable;
        wxString help;
    };
    std::vector<Entry> m_entries;
    // Where the menu was asked to appear.
    wxPoint m_where;
    // The page's tool at the moment the menu was shown, -1 until a menu has been shown.
    int m_toolWhileShown = -1;
    // The command to send from the menu as if a user had picked it; wxID_NONE sends nothing.
    int m_pick = wxID_NONE;

protected:
    // Stands in for showing the menu: records its items, position and the current tool, sends the
    // chosen command through the menu, and reports the menu as shown.
    bool DoPopupMenu(wxMenu* menu, int x, int y) override
    {
        // Cleared on each call, so only the latest menu's items are kept.
        m_entries.clear();
        for (const wxMenuItem* pItem : menu->GetMenuItems())
            m_entries.push_back({pItem->GetId(), pItem->GetItemLabelText(), pItem->IsSeparator(),
                                 pItem->IsCheckable(), pItem->GetHelp()});
        m_where = wxPoint(x, y);
        m_toolWhileShown = m_tool;
        if (m_pick != wxID_NONE)
            menu->SendEvent(m_pick);
        return true;
    }
};

class MenuTest : public FramedCanvasTest
{
protected:
    void SetUp() override
    {
        FramedCanvasTest::SetUp();
        // A page of the main window's notebook, as the main window makes them.
        m_page = new MenuPage(m_frame->m_notebook);
        // The frame pointer is set by hand, as the main window would set it, so the test can see
        // whether a picked command reaches the frame.
        m_page->m_frame = m_frame;
        m_page->ApplyPreferences();
        m_frame->m_notebook->AddPage(m_page, "menus", true);
    }

    // Lists the recorded labels, with "-" for each separator, and checks along the way that no
    // item is checkable and that the program's own items have no help text.
    std::vector<wxString> Labels() const
    {
        std::vector<wxString> out;
        for (const MenuPage::Entry& entry : m_page->m_entries)
        {
            out.push_back(entry.separator ? wxString("-") : entry.label);
            EXPECT_FALSE(entry.checkable);
            // The toolkit gives its stock items (copy, cut, paste) a help text
            // of its own; the program gives none.
            if (entry.id >= ID_CIRCLE)
            {
                EXPECT_TRUE(entry.help.empty()) << entry.label;
            }
        }
        return out;
    }

    MenuPage* m_page = nullptr;
};

TEST_F(MenuTest, ShapeMenuSelectsTheShapeAndSendsItsCommandToTheMainWindow)
{
    auto* pFirst = new Shape(wxPoint(200, 200), 0, m_page);
    auto* pSecond = new Shape(wxPoint(600, 200), 0, m_page);
    m_page->m_shapes = {pFirst, pSecond};
    // The first shape is selected beforehand, and the menu is opened on the second.
    m_page->Select(pFirst);
    m_page->SetTool(ID_LINK);
    // Copy will be picked from the menu.
    m_page->m_pick = wxID_COPY;

    m_page->ShowShapeMenu(pSecond, wxPoint(31, 47));

    EXPECT_EQ(Labels(),
              (std::vector<wxString>{"Copy", "Cut", "Delete", "-", "Add a link", "Break a link",
                                     "Add a note", "Erase a note", "-", "Edit properties..."}));
    const std::vector<int> ids{wxID_COPY,      wxID_CUT,          ID_DELETE,   wxID_SEPARATOR,
                               ID_LINK,        ID_BREAK_LINK,     ID_ADD_NOTE, ID_ERASE_NOTE,
                               wxID_SEPARATOR, ID_EDIT_PROPERTIES};
    // Bounded by both lengths, so a menu of the wrong length fails on the labels instead of
    // reading past the entries.
    for (size_t i = 0; i < ids.size() && i < m_page->m_entries.size(); ++i)
        if (!m_page->m_entries[i].separator)
        {
            EXPECT_EQ(m_page->m_entries[i].id, ids[i]) << m_page->m_entries[i].label;
        }
    EXPECT_EQ(m_page->m_where, wxPoint(31, 47));
    EXPECT_EQ(m_page->m_selection, (std::vector<Shape*>{pFirst, pSecond}))
        << "added to the selection, so Copy takes both";
    EXPECT_EQ(m_frame->m_lastCommand, wxID_COPY) << "the command reached the dispatcher";
    // After the menu the tool is the selection tool again, replacing the link tool set before.
    EXPECT_EQ(m_page->m_tool, ID_SELECTION);
}

TEST_F(MenuTest, CanvasMenuOffersPasteAtTheClickAndEndsWithTheSelectionTool)
{
    m_page->SetTool(ID_DELETE);
    m_page->m_pick = wxID_PASTE;
    // A right click at 120, 80 in the page; the menu must appear there.
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetPosition(wxPoint(120, 80));

    m_page->ShowCanvasMenu(click);

    EXPECT_EQ(Labels(), (std::vector<wxString>{"Paste", "-"}));
    EXPECT_EQ(m_page->m_entries[0].id, wxID_PASTE);
    EXPECT_EQ(m_page->m_where, wxPoint(120, 80));
    // The tool changes only after the menu is done: while it is shown, the delete tool is still
    // active.
    EXPECT_EQ(m_page->m_toolWhileShown, ID_DELETE);
    EXPECT_EQ(m_frame->m_lastCommand, wxID_PASTE);
    EXPECT_EQ(m_page->m_tool, ID_SELECTION);
}

} // namespace

// Copy holds no arrows, so Cut removes only what it copied: the selected
// shapes and clusters, with the arrows attached to them, as Delete takes
// them; a selected arrow whose ends stay is left where it is.
TEST_F(EditingTest, CutRemovesWhatItCopiedAndNothingElse)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135), 0, "a");
    Shape* pB = AddRect(wxRect(400, 0, 180, 135), 0, "b");
    Shape* pC = AddRect(wxRect(800, 0, 180, 135), 0, "c");
    Shape* pD = AddRect(wxRect(800, 400, 180, 135), 0, "d");
    Arrow* pFromA = Connect(pA, pB);
    // An arrow from c to d with 2 as its third argument; neither end is selected, so this arrow
    // stays.
    Arrow* pCToD = Connect(pC, pD, 2);
    SelectAll({pA, pFromA, pCToD});

    m_canvas->Cut();
    // Only a is held, since arrows are not copied.
    ASSERT_EQ(g_shapeClipboard.Held().size(), 1u);
    EXPECT_EQ(g_shapeClipboard.Held()[0]->m_text, "a");
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pB, pC, pD}));
    EXPECT_EQ(m_canvas->m_arrows, (std::vector<Arrow*>{pCToD})) << "the arrow between c and d";
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_FALSE(pCToD->m_selected) << "drawn as what it is: unselected";
    ExpectPageHoldsTogether();

    // Paste gives back what Cut took.
    m_canvas->Paste();
    ASSERT_EQ(m_canvas->m_shapes.size(), 4u);
    EXPECT_EQ(m_canvas->m_shapes.back()->m_text, "a");

    // A selection of arrows only: nothing copied, nothing cut.
    SelectAll({pCToD});
    // Only an arrow is selected: nothing is copied, so Cut deletes nothing.
    m_canvas->Cut();
    EXPECT_EQ(m_canvas->m_arrows.size(), 1u);
}

// What is drawn selected and what is selected agree after a paste: the
// copies of selected objects do not look selected.
TEST_F(EditingTest, PastedCopiesLookAsSelectedAsTheyAre)
{
    Shape* pA = AddRect(wxRect(0, 0, 180, 135), 0, "a");
    Shape* pMember = AddRect(wxRect(100, 500, 180, 135), 0, "member");
    Cluster* pCluster = AddCluster(wxRect(40, 440, 300, 255), {pMember});
    SelectAll({pA, pCluster});
    m_canvas->Copy();
    m_canvas->Paste();
    // Paste leaves the selection as it was: the originals, not the copies.
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pA, pCluster}));
    // Checks one object's selected flag against whether the selection list names it.
    auto expectAgrees = [&](Shape* pShape)
    {
        const bool inSelection =
            std::find(m_canvas->m_selection.begin(), m_canvas->m_selection.end(), pShape) !=
            m_canvas->m_selection.end();
        EXPECT_EQ(pShape->m_selected, inSelection) << pShape->m_text.utf8_string();
    };
    for (Shape* pShape : m_canvas->m_shapes)
        expectAgrees(pShape);
    for (Cluster* pOne : m_canvas->m_clusters)
    {
        expectAgrees(pOne);
        // Members are checked too, since they are kept in their cluster and not in the page's
        // shape list.
        for (Shape* pInside : pOne->m_members)
            expectAgrees(pInside);
    }
}
