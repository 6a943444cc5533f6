// Distilling a page: one numbered, linked hexagon per titled cluster on a new
// page of the main window, the refusals, and the source page left alone.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "canvas/CommandIds.h"
#include "canvas/Distiller.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"

namespace
{

class DistillTest : public FramedCanvasTest
{
protected:
    // Builds a titled 300 by 300 cluster at x with one hexagon member centred in it at (x + 150,
    // 150), and adds it to the page's cluster list so that Distill sees it.
    Cluster* AddCluster(const wxString& title, int x = 0)
    {
        auto* pCluster = new Cluster(wxPoint(x, 0), 2, m_canvas);
        pCluster->InitDefaults();
        pCluster->m_rect = wxRect(x, 0, 300, 300);
        pCluster->m_text = title;
        pCluster->AddMember(new Hex(wxPoint(x + 150, 150), 0, m_canvas));
        m_canvas->m_clusters.push_back(pCluster);
        return pCluster;
    }
    size_t Pages() const { return m_frame->m_notebook->GetPageCount(); }
    // Null where page i is not a HexlumeCanvas, since the cast is a dynamic_cast.
    HexlumeCanvas* Page(size_t i) const
    {
        return dynamic_cast<HexlumeCanvas*>(m_frame->m_notebook->GetPage(i));
    }
    // Reads the anchor, which the expected values below treat as the hexagon's centre.
    static wxPoint CentreOf(const Shape* shape) { return shape->m_anchor; }
};

} // namespace

// The untitled middle cluster gets neither a hexagon nor a number, so the third cluster's hexagon
// is number 2. Its centre is 400 right of the first, at 550 rather than at its cluster's 950.
TEST_F(DistillTest, EachTitledClusterBecomesALinkedNumberedHexagonInItsPlace)
{
    AddCluster("First idea", 0);
    AddCluster("", 400);
    AddCluster("Third idea", 800);
    // The caption is built from this file name without folder or extension ("plan"), and each
    // hexagon links to the full path.
    m_canvas->m_fileName = "/some/folder/plan.hxm";
    // Cleared so that the check below can show Distill leaves the source page unmodified.
    m_canvas->m_modified = false;

    m_canvas->Distill();

    ASSERT_EQ(Pages(), 2u);
    HexlumeCanvas* pNew = Page(1);
    EXPECT_EQ(m_frame->m_notebook->GetPageText(1), "Distill from plan");
    EXPECT_EQ(m_frame->GetCurrentCanvas(), pNew);
    EXPECT_EQ(pNew->m_tool, ID_SELECTION);
    EXPECT_TRUE(pNew->m_fileName.empty());
    EXPECT_TRUE(pNew->m_clusters.empty());
    // The new page starts unsaved and modified, with only hexagons and no clusters.
    EXPECT_TRUE(pNew->m_modified);

    ASSERT_EQ(pNew->m_shapes.size(), 2u);
    const struct
    {
        wxString text;
        wxPoint centre;
        int number;
    } expected[] = {{"First idea", {150, 150}, 1}, {"Third idea", {550, 150}, 2}};
    for (size_t i = 0; i < 2; ++i)
    {
        const Shape* pHex = pNew->m_shapes[i];
        EXPECT_EQ(pHex->m_objName, "HEX");
        EXPECT_EQ(pHex->m_text, expected[i].text);
        EXPECT_EQ(CentreOf(pHex), expected[i].centre);
        EXPECT_EQ(pHex->m_number, expected[i].number);
        EXPECT_EQ(pHex->m_fileName, "/some/folder/plan.hxm");
        EXPECT_EQ(pHex->m_fillColour, m_frame->m_shapeColour);
    }

    // The source page is as it was.
    EXPECT_EQ(m_canvas->m_clusters.size(), 3u);
    // Cluster members are not in the page's shape list, and Distill adds nothing to it.
    EXPECT_TRUE(m_canvas->m_shapes.empty());
    EXPECT_FALSE(m_canvas->m_modified);

    // Again: a second new page, made current in its turn.
    m_canvas->Distill();
    ASSERT_EQ(Pages(), 3u);
    EXPECT_EQ(m_frame->GetCurrentCanvas(), Page(2));
}

TEST_F(DistillTest, AModelNeverSavedGivesHexagonsWithoutLinkAndAShortCaption)
{
    AddCluster("Only idea");
    m_canvas->Distill();
    ASSERT_EQ(Pages(), 2u);
    // With no file name, nothing follows the fixed words of the caption, and the hexagons carry no
    // link.
    EXPECT_EQ(m_frame->m_notebook->GetPageText(1), "Distill from ");
    ASSERT_EQ(Page(1)->m_shapes.size(), 1u);
    EXPECT_TRUE(Page(1)->m_shapes[0]->m_fileName.empty());
}

TEST_F(DistillTest, PagesWithoutATitledClusterAreRefused)
{
    // A free hexagon without any cluster is refused with an error box.
    m_canvas->AddHexagon(300, 300);
    wxTEST_DIALOG(m_canvas->Distill(),
                  ExpectBox("Distill", "Nothing to distill !", wxID_OK, wxICON_ERROR));
    AddCluster("");
    AddCluster("", 400);
    // Every cluster here is untitled; the box puts the empty text between "Cluster" and "has",
    // hence the double space.
    wxTEST_DIALOG(
        m_canvas->Distill(),
        ExpectBox("Distill", "Cluster  has no text !\nNothing to distill.", wxID_OK, wxICON_ERROR));
    // Neither refusal opened a page.
    EXPECT_EQ(Pages(), 1u);
}

// Two more clusters than fit in one row, spaced 400 apart.
TEST_F(DistillTest, ManyClustersWrapIntoRowsInsideThePage)
{
    for (int i = 0; i < Distiller::kPerRow + 2; ++i)
        AddCluster(wxString::Format("Idea %d", i + 1), 400 * i);
    m_canvas->Distill();
    ASSERT_EQ(Pages(), 2u);
    const auto& hexagons = Page(1)->m_shapes;
    ASSERT_EQ(hexagons.size(), size_t(Distiller::kPerRow + 2));
    EXPECT_EQ(CentreOf(hexagons[Distiller::kPerRow - 1]), wxPoint(1750, 150));
    // The row after a full one starts back at x 150, 250 below the first row.
    EXPECT_EQ(CentreOf(hexagons[Distiller::kPerRow]), wxPoint(150, 400));
    for (const Shape* pHex : hexagons)
    {
        EXPECT_LE(pHex->m_rect.GetRight(), 2000) << pHex->m_text;
    }
    // No two hexagons overlap.
    for (size_t i = 0; i < hexagons.size(); ++i)
        for (size_t j = i + 1; j < hexagons.size(); ++j)
            EXPECT_FALSE(hexagons[i]->m_rect.Intersects(hexagons[j]->m_rect)) << i << " " << j;
}

// A page in a plain frame has no main window to add a page to, so Distill leaves everything as it
// was.
TEST(Distill, APageWithoutMainWindowMakesNoPage)
{
    auto* pWindow = new wxFrame(nullptr, wxID_ANY, "alone");
    auto* pPage = new HexlumeCanvas(pWindow);
    pPage->ApplyPreferences();
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, pPage);
    pCluster->m_text = "Titled";
    pPage->m_clusters.push_back(pCluster);
    pPage->Distill(); // neither a box nor a crash
    EXPECT_EQ(pPage->m_clusters.size(), 1u);
    // The frame is deleted later, during event processing, so events are pumped to let that happen
    // inside the test.
    pWindow->Destroy();
    PumpEvents(1);
}
