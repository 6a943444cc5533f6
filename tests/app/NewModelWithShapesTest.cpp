// A new model filled with shapes: where each shape goes, the dialog that asks
// for the counts, and the command that makes the page.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "PageBuilder.h"
#include "app/AddShapesDlg.h"
#include "app/NewModelLayout.h"
#include "canvas/CommandIds.h"

namespace
{

using Placement = NewModelLayout::Placement;
using Counts = NewModelLayout::Counts;

// Kinds, in the order of the counts.
enum
{
    // Kinds are numbered from 1, so kind k takes its count from index k - 1.
    kHex = 1,
    kFlat,
    kRect,
    kRounded,
    kCircle
};

// The points given to one kind, in the order Place returned them.
std::vector<wxPoint> PointsOf(const std::vector<Placement>& placements, int kind)
{
    std::vector<wxPoint> points;
    for (const Placement& p : placements)
        if (p.kind == kind)
            points.push_back(p.pt);
    return points;
}

// n points on height y, from firstX, step apart.
std::vector<wxPoint> Row(int firstX, int step, int y, int n)
{
    std::vector<wxPoint> row;
    for (int i = 0; i < n; ++i)
        row.push_back(wxPoint(firstX + i * step, y));
    return row;
}

// Joins rows in the order given, as Place lists a kind's points.
std::vector<wxPoint> Join(std::initializer_list<std::vector<wxPoint>> rows)
{
    std::vector<wxPoint> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

// The dialog answered with counts (in kind order) and OK, or with Cancel.
class ExpectAddShapes : public wxExpectModalBase<AddShapesDlg, ExpectAddShapes>
{
public:
    explicit ExpectAddShapes(const Counts& counts, int answer = wxID_OK)
        : m_counts(counts), m_answer(answer)
    {
    }

protected:
    // Runs while the dialog is shown modally. It checks the title and that each count starts at 0,
    // sets the counts, and closes the dialog with the chosen answer as if that button were
    // pressed.
    int OnInvoked(AddShapesDlg* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Create a new Model with the following shapes :");
        for (int kind = 1; kind <= 5; ++kind)
        {
            wxSpinCtrl* pCount = dlg->GetCountCtrl(kind);
            EXPECT_NE(pCount, nullptr);
            // Skips the null control after the failed check, rather than calling through it.
            if (!pCount)
                continue;
            EXPECT_EQ(pCount->GetValue(), 0) << "every count starts at 0";
            pCount->SetValue(m_counts[kind - 1]);
        }
        return m_answer;
    }

private:
    Counts m_counts;
    int m_answer;
};

class NewWithShapesTest : public testing::Test
{
protected:
    void Send(int id) { SendCommand(m_frame.get(), id); }
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }
    size_t PageCount() { return m_frame->m_notebook->GetPageCount(); }

    FrameGuard m_frame;
};

} // namespace

// Traced from the cases: hexagons go 180 apart from x 100, with rows 160 apart and every second
// row starting 90 further right. Circles go 185 apart, their second row starting at 192.
// Rectangles go 190 apart from 110. A kind starts one row below the kind before, so rectangles
// after a hexagon row at 100 start at 260.
TEST(NewModelLayout, PlacesEachKindInRowsOfTenBelowTheKindBefore)
{
    const struct
    {
        const char* name;
        Counts counts;
        int kind;
        std::vector<wxPoint> points;
    } cases[] = {
        {"10 hexagons", {10, 0, 0, 0, 0}, kHex, Row(100, 180, 100, 10)},
        {"11 hexagons", {11, 0, 0, 0, 0}, kHex, Join({Row(100, 180, 100, 10), {{190, 260}}})},
        {"21 hexagons",
         {21, 0, 0, 0, 0},
         kHex,
         Join({Row(100, 180, 100, 10), Row(190, 180, 260, 10), {{100, 420}}})},
        {"15 circles",
         {0, 0, 0, 0, 15},
         kCircle,
         Join({Row(100, 185, 100, 10), Row(192, 185, 260, 5)})},
        {"rectangles alone", {0, 0, 3, 0, 0}, kRect, Row(110, 190, 110, 3)},
        {"rectangles after 2 hexagons", {2, 0, 3, 0, 0}, kRect, Row(110, 190, 260, 3)},
        {"the hexagon before flat ones", {1, 2, 0, 0, 0}, kHex, {{100, 100}}},
        {"flat hexagons after one hexagon", {1, 2, 0, 0, 0}, kFlat, {{100, 250}, {300, 250}}},
        {"flat hexagons alone, two rows",
         {0, 12, 0, 0, 0},
         kFlat,
         Join({Row(100, 200, 100, 10), Row(200, 200, 280, 2)})},
        {"rounded rectangles after rectangles",
         {0, 0, 11, 1, 0},
         kRounded,
         {{110, 110 + 147 + 50 + 110}}},
        {"12 hexagons, 3 rectangles, 1 circle: the hexagons",
         {12, 0, 3, 0, 1},
         kHex,
         Join({Row(100, 180, 100, 10), Row(190, 180, 260, 2)})},
        {"... the rectangles", {12, 0, 3, 0, 1}, kRect, Row(110, 190, 420, 3)},
        {"... the circle", {12, 0, 3, 0, 1}, kCircle, {{100, 570}}},
    };
    // The trace names the case on each failure.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointsOf(NewModelLayout::Place(c.counts), c.kind), c.points);
    }
}

TEST(NewModelLayout, PlacesKindByKindEveryShapeAskedFor)
{
    // No shapes asked for gives no placement; a negative count is taken as none.
    EXPECT_TRUE(NewModelLayout::Place({0, 0, 0, 0, 0}).empty());
    EXPECT_TRUE(NewModelLayout::Place({-3, 0, 0, 0, 0}).empty());

    const std::vector<Placement> all = NewModelLayout::Place({100, 100, 100, 100, 100});
    ASSERT_EQ(all.size(), 500u);
    // All hexagons come first, then each kind in turn: place i holds kind i / 100 + 1.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].kind, int(i / 100) + 1) << i;
    // Ten rows of ten each; the last circle ends the tenth circle row.
    EXPECT_EQ(all[99].pt, wxPoint(190 + 9 * 180, 100 + 9 * 160));
    EXPECT_EQ(all.back().pt.x, 192 + 9 * 185);
}

TEST(AddShapesDialog, OffersFiveCountsFrom0To100UnderTheKindsPictures)
{
    AddShapesDlg dialog(nullptr, wxID_ANY, "counts", wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    // The control ids, in kind order.
    const int ids[] = {ID_SPIN, ID_SPIN_FLAT_HEXAGONS, ID_SPIN_RECTANGLES, ID_SPIN_ROUNDED,
                       ID_SPIN_CIRCLES};
    for (int kind = 1; kind <= 5; ++kind)
    {
        SCOPED_TRACE(kind);
        wxSpinCtrl* pCount = dialog.GetCountCtrl(kind);
        ASSERT_NE(pCount, nullptr);
        EXPECT_EQ(pCount->GetId(), ids[kind - 1]);
        EXPECT_EQ(pCount->GetMin(), 0);
        EXPECT_EQ(pCount->GetMax(), 100);
        EXPECT_EQ(pCount->GetValue(), 0);
        // Kind k gets 10k, so the counts read back as 10 to 50.
        pCount->SetValue(10 * kind);
    }
    EXPECT_EQ(dialog.GetCounts(), (Counts{10, 20, 30, 40, 50}));
    // The field keeps its own order: rectangles, flat hexagons, hexagons,
    // rounded rectangles, circles.
    EXPECT_EQ(dialog.m_spinCtrls[0], dialog.GetCountCtrl(kRect));
    EXPECT_EQ(dialog.m_spinCtrls[2], dialog.GetCountCtrl(kHex));
    EXPECT_EQ(dialog.GetCountCtrl(0), nullptr);
    EXPECT_EQ(dialog.GetCountCtrl(6), nullptr);
    // The spin control's range clamps 500 to its maximum of 100.
    dialog.GetCountCtrl(kHex)->SetValue(500);
    EXPECT_EQ(dialog.GetCounts()[0], 100) << "the range holds";

    // Only the dialog's direct children are counted.
    int pictures = 0;
    for (const wxWindow* pChild : dialog.GetChildren())
        pictures += dynamic_cast<const wxStaticBitmap*>(pChild) ? 1 : 0;
    EXPECT_EQ(pictures, 5);
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
}

TEST_F(NewWithShapesTest, MakesANumberedPageFilledAsAsked)
{
    wxTEST_DIALOG(Send(ID_NEW_WITH_SHAPES), ExpectAddShapes({12, 0, 3, 0, 1}));
    // The frame starts with one page; the command adds a second and selects it.
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(m_frame->m_notebook->GetSelection(), 1);
    // The new page takes the counter's value, 2, in its name, and the counter moves on to 3.
    EXPECT_EQ(m_frame->m_notebook->GetPageText(1), "Hexlume Model  2");
    EXPECT_EQ(m_frame->m_modelCounter, 3);
    HexlumeCanvas* page = Page();
    EXPECT_EQ(page->m_tool, ID_SELECTION);
    EXPECT_TRUE(page->m_fileName.empty());
    EXPECT_TRUE(page->m_modified);
    EXPECT_FALSE(page->m_history.CanUndo()) << "nothing to take back";

    ASSERT_EQ(page->m_shapes.size(), 16u);
    // Numbers run 1 to 16 in placement order: 12 hexagons, 3 rectangles, then the circle.
    for (size_t i = 0; i < page->m_shapes.size(); ++i)
        EXPECT_EQ(page->m_shapes[i]->m_number, int(i) + 1);
    // The hexagons are centred on their points; the others' boxes start 90
    // left of and 67 above theirs.
    EXPECT_EQ(page->m_shapes[0]->GetCenter(), wxPoint(100, 100));
    EXPECT_EQ(page->m_shapes[0]->m_objName, "HEX");
    // The twelfth hexagon is the second in row two: 190 + 180 = 370 across, at height 260.
    EXPECT_EQ(page->m_shapes[11]->GetCenter(), wxPoint(370, 260));
    // The first rectangle's point (110, 420) gives the corner (20, 353).
    EXPECT_EQ(page->m_shapes[12]->m_rect.GetTopLeft(), wxPoint(110 - 90, 420 - 67));
    EXPECT_EQ(page->m_shapes[12]->m_objName, "RECTANGLE");
    EXPECT_EQ(page->m_shapes[15]->m_rect.GetTopLeft(), wxPoint(100 - 90, 570 - 67));
    EXPECT_EQ(page->m_shapes[15]->m_objName, "CIRCLE");
}

TEST_F(NewWithShapesTest, NoShapesGiveAnEmptyPageAndCancelGivesNone)
{
    // Cancel leaves the page count and the counter as they were.
    wxTEST_DIALOG(Send(ID_NEW_WITH_SHAPES), ExpectAddShapes({0, 0, 0, 0, 0}, wxID_CANCEL));
    EXPECT_EQ(PageCount(), 1u);
    EXPECT_EQ(m_frame->m_modelCounter, 2) << "the counter does not move";

    // OK with every count at 0 still makes a page, empty and not modified.
    wxTEST_DIALOG(Send(ID_NEW_WITH_SHAPES), ExpectAddShapes({0, 0, 0, 0, 0}));
    ASSERT_EQ(PageCount(), 2u);
    EXPECT_EQ(m_frame->m_notebook->GetPageText(1), "Hexlume Model  2");
    EXPECT_EQ(m_frame->m_modelCounter, 3);
    EXPECT_EQ(m_frame->m_notebook->GetSelection(), 1);
    EXPECT_TRUE(Page()->m_shapes.empty());
    EXPECT_FALSE(Page()->m_modified);
    EXPECT_EQ(Page()->m_tool, ID_SELECTION);

    // Every kind in full.
    wxTEST_DIALOG(Send(ID_NEW_WITH_SHAPES), ExpectAddShapes({100, 100, 100, 100, 100}));
    ASSERT_EQ(PageCount(), 3u);
    EXPECT_EQ(Page()->m_shapes.size(), 500u);
    // Each in a place of its own, and the page scrolls down to the last row.
    std::set<std::pair<int, int>> corners;
    int bottom = 0;
    for (const Shape* pShape : Page()->m_shapes)
    {
        corners.emplace(pShape->m_rect.x, pShape->m_rect.y);
        bottom = std::max(bottom, pShape->m_rect.GetBottom());
    }
    EXPECT_EQ(corners.size(), 500u);
    // The bottom is in model units and is scaled by the zoom to compare with the virtual size.
    EXPECT_GT(Page()->GetVirtualSize().y, bottom * Page()->m_zoom);
}
