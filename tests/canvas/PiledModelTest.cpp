// Many objects on few places: thousands of rectangles piled on three places,
// one rectangle with thousands of arrows to itself, thousands of clusters of
// two piled on three places. Every edit gives the right page, and none
// searches a list of objects once per object it touches, nor records the
// whole page once per object: what an edit searches stays within a few list
// entries per object of the page (one search per object would pass over
// millions here), and a command records the page a few times at most.
#include <gtest/gtest.h>

#include <wx/textdlg.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "CanvasInput.h"
#include "DialogExpect.h"
#include "canvas/UndoHistory.h"
#include "shapes/ShapeLists.h"

namespace
{

const wxPoint kPlaces[] = {{200, 200}, {700, 200}, {200, 700}};
constexpr size_t kPlaceCount = 3;

// An edit of the page, the most times it may record the whole page, and
// what the page must then be.
struct Edit
{
    const char* name;
    std::function<void()> run;
    size_t recordings;
    std::function<void()> check;
};

} // namespace

class PiledModelTest : public InputCanvasTest
{
protected:
    size_t Objects() const
    {
        return m_canvas->m_shapes.size() + m_canvas->m_clusters.size() + MemberCount() +
               m_canvas->m_arrows.size();
    }
    void RunEdits(const std::vector<Edit>& edits)
    {
        for (const Edit& edit : edits)
        {
            SCOPED_TRACE(edit.name);
            const size_t objects = Objects();
            const size_t searched = ShapeLists::g_entriesSearched;
            const size_t recordings = m_canvas->m_history.RecordingCount();
            edit.run();
            EXPECT_LE(ShapeLists::g_entriesSearched - searched,
                      kSearchedPerObject * std::max(objects, Objects()));
            EXPECT_LE(m_canvas->m_history.RecordingCount() - recordings, edit.recordings);
            ExpectPageHoldsTogether();
            edit.check();
        }
    }
    void RubberBandOverAll() { Drag(wxPoint(5, 5), wxPoint(1390, 990)); }

    // Far below what one search of a page's list per object would take.
    static constexpr size_t kSearchedPerObject = 4;
};

TEST_F(PiledModelTest, ThousandsOfRectanglesOnThreePlaces)
{
    constexpr size_t kRectangles = 3000;
    constexpr size_t kTitles = 1000;
    for (size_t i = 0; i < kRectangles; ++i)
        AddRect(wxRect(kPlaces[i % kPlaceCount], wxSize(180, 135)), 0,
                wxString::Format("idea %zu", i));
    // Titles on a fourth place, which grouping leaves out.
    for (size_t i = 0; i < kTitles; ++i)
        AddTitleAt(wxPoint(700, 700), "title");
    constexpr size_t kShapes = kRectangles + kTitles;
    auto left = [&] { return m_canvas->m_shapes.front()->m_rect.GetLeft(); };
    auto selected = [&] { EXPECT_EQ(m_canvas->m_selection.size(), kShapes); };
    auto shapes = [&](size_t count)
    { return [&, count] { EXPECT_EQ(m_canvas->m_shapes.size(), count); }; };
    RunEdits({
        {"select all", [&] { Key('A', wxMOD_CONTROL); }, 0, selected},
        {"key move", [&] { Key(WXK_RIGHT); }, 0, [&] { EXPECT_EQ(left(), kPlaces[0].x + 2); }},
        {"rubber band", [&] { RubberBandOverAll(); }, 1, selected},
        {"key move again", [&] { Key(WXK_RIGHT); }, 0,
         [&] { EXPECT_EQ(left(), kPlaces[0].x + 4); }},
        {"copy", [&] { Key('C', wxMOD_CONTROL); }, 1, shapes(kShapes)},
        {"undo", [&] { m_canvas->Undo(); }, 0, [&] { EXPECT_EQ(left(), kPlaces[0].x + 2); }},
        {"redo", [&] { m_canvas->Redo(); }, 0, [&] { EXPECT_EQ(left(), kPlaces[0].x + 4); }},
        {"paste", [&] { Key('V', wxMOD_CONTROL); }, 1, shapes(2 * kShapes)},
        {"undo paste", [&] { m_canvas->Undo(); }, 0, shapes(kShapes)},
        {"select all again", [&] { Key('A', wxMOD_CONTROL); }, 0, selected},
        {"delete", [&] { Key(WXK_DELETE); }, 1, shapes(0)},
        {"undo delete", [&] { m_canvas->Undo(); }, 0, shapes(kShapes)},
        {"select all to group", [&] { Key('A', wxMOD_CONTROL); }, 0, selected},
        {"group",
         [&] {
             wxTEST_DIALOG(m_canvas->CreateCluster(2),
                           wxExpectModal<wxTextEntryDialog>(wxString()));
         },
         2,
         [&]
         {
             EXPECT_EQ(m_canvas->m_shapes.size(), kTitles);
             ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
             EXPECT_EQ(m_canvas->m_clusters.front()->m_members.size(), kRectangles);
         }},
        {"undo group", [&] { m_canvas->Undo(); }, 0, shapes(kShapes)},
    });
}

TEST_F(PiledModelTest, ARectangleWithThousandsOfArrowsToItself)
{
    constexpr size_t kArrows = 3000;
    Shape* pRectangle = AddRect(wxRect(500, 500, 180, 135));
    Connect(pRectangle, AddRect(wxRect(1000, 500, 180, 135)));
    for (size_t i = 0; i < kArrows; ++i)
        Connect(pRectangle, pRectangle, i % 3 == 1 ? 2 : 1);
    // The rectangle with the arrows, also once restored by undo; null once
    // deleted.
    auto rectangle = [&]() -> Shape*
    {
        for (Shape* pShape : m_canvas->m_shapes)
            if (pShape->m_arrows.size() > 1)
                return pShape;
        return nullptr;
    };
    auto clickRectangle = [&]
    {
        const wxRect r = rectangle()->m_rect;
        Click(wxPoint(r.x + 90, r.y + 60));
    };
    // How many free shapes and arrows, and where the rectangle is (the arrow
    // to the other rectangle is listed too).
    auto expect = [&](size_t shapes, size_t arrows, int left)
    {
        return [&, shapes, arrows, left]
        {
            EXPECT_EQ(m_canvas->m_shapes.size(), shapes);
            EXPECT_EQ(m_canvas->m_arrows.size(), arrows);
            if (arrows == 0)
            {
                EXPECT_EQ(rectangle(), nullptr);
                return;
            }
            ASSERT_NE(rectangle(), nullptr);
            EXPECT_EQ(rectangle()->m_arrows.size(), arrows);
            EXPECT_EQ(rectangle()->m_rect.GetLeft(), left);
        };
    };
    // A press and a release record the page each.
    RunEdits({
        {"click and key move",
         [&]
         {
             clickRectangle();
             Key(WXK_RIGHT);
         },
         2, expect(2, kArrows + 1, 502)},
        {"drag", [&] { Drag(wxPoint(592, 560), wxPoint(632, 580)); }, 2,
         expect(2, kArrows + 1, 542)},
        {"undo", [&] { m_canvas->Undo(); }, 0, expect(2, kArrows + 1, 502)},
        {"redo", [&] { m_canvas->Redo(); }, 0, expect(2, kArrows + 1, 542)},
        {"copy and paste",
         [&]
         {
             clickRectangle();
             Key('C', wxMOD_CONTROL);
             Key('V', wxMOD_CONTROL);
         },
         4, expect(3, kArrows + 1, 542)},
        {"delete",
         [&]
         {
             clickRectangle();
             Key(WXK_DELETE);
         },
         3, expect(2, 0, 0)},
        {"undo delete", [&] { m_canvas->Undo(); }, 0, expect(3, kArrows + 1, 542)},
        {"redo delete", [&] { m_canvas->Redo(); }, 0, expect(2, 0, 0)},
        {"undo again", [&] { m_canvas->Undo(); }, 0, expect(3, kArrows + 1, 542)},
        // As opening a model in its place does.
        {"clear", [&] { m_canvas->ClearModel(); }, 0, expect(0, 0, 0)},
    });
}

TEST_F(PiledModelTest, ThousandsOfClustersOfTwoOnThreePlaces)
{
    constexpr size_t kClusters = 1500;
    for (size_t i = 0; i < kClusters; ++i)
    {
        const wxPoint place = kPlaces[i % kPlaceCount];
        Shape* pLeft = AddRect(wxRect(place, wxSize(180, 135)));
        Shape* pRight = AddRect(wxRect(place + wxPoint(180, 0), wxSize(180, 135)));
        AddCluster(wxRect(place - wxPoint(60, 80), wxSize(480, 300)), {pLeft, pRight})->m_text =
            wxString::Format("cluster %zu", i);
    }
    const size_t depth = UndoHistory::Depth;
    // How many clusters of two and free shapes.
    auto expect = [&](size_t clusters, size_t free)
    {
        return [&, clusters, free]
        {
            EXPECT_EQ(m_canvas->m_clusters.size(), clusters);
            EXPECT_EQ(MemberCount(), 2 * clusters);
            EXPECT_EQ(m_canvas->m_shapes.size(), free);
        };
    };
    auto allSelected = [&]
    {
        EXPECT_EQ(m_canvas->m_selection.size(), m_canvas->m_clusters.size());
        expect(kClusters, 0)();
    };
    RunEdits({
        {"rubber band", [&] { RubberBandOverAll(); }, 1, allSelected},
        {"reorganise",
         [&]
         {
             m_canvas->RelayoutCluster(nullptr);
             m_canvas->SetTool(ID_SELECTION);
         },
         depth + 1, expect(kClusters, 0)},
        {"collapse", [&] { m_canvas->CollapseAllClusters(); }, 1,
         [&] { EXPECT_FALSE(m_canvas->m_clusters.back()->m_expanded); }},
        {"expand", [&] { m_canvas->ExpandAllClusters(); }, 1,
         [&] { EXPECT_TRUE(m_canvas->m_clusters.back()->m_expanded); }},
        {"rubber band again", [&] { RubberBandOverAll(); }, 1, allSelected},
        {"key move", [&] { Key(WXK_DOWN); }, 1, expect(kClusters, 0)},
        {"undo", [&] { m_canvas->Undo(); }, 0, expect(kClusters, 0)},
        {"copy and paste",
         [&]
         {
             RubberBandOverAll();
             Key('C', wxMOD_CONTROL);
             Key('V', wxMOD_CONTROL);
         },
         3, expect(2 * kClusters, 0)},
        {"undo paste", [&] { m_canvas->Undo(); }, 0, expect(kClusters, 0)},
        {"uncluster",
         [&]
         {
             RubberBandOverAll();
             m_canvas->Uncluster();
             m_canvas->SetTool(ID_SELECTION);
         },
         depth + 2, expect(0, 2 * kClusters)},
        // Each cluster dissolved is an undo step.
        {"undo uncluster", [&] { m_canvas->Undo(); }, 0, expect(1, 2 * (kClusters - 1))},
        {"undo all kept steps",
         [&]
         {
             for (size_t i = 1; i < depth; ++i)
                 m_canvas->Undo();
         },
         0, expect(depth, 2 * (kClusters - depth))},
        {"delete",
         [&]
         {
             RubberBandOverAll();
             Key(WXK_DELETE);
         },
         2, expect(0, 0)},
        {"undo delete", [&] { m_canvas->Undo(); }, 0, expect(depth, 2 * (kClusters - depth))},
    });
}
