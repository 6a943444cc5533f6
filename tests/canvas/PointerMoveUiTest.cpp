// Pointer moves over a page of the main window, through the window system,
// with the selection tool: over shapes (whose texts the status bar shows), a
// line, an arrow, a cluster and the empty page. A move changes nothing the
// page shows: the page draws no object again and the window system asks it
// to paint nothing (the page's scrollbars stand beside it, not fading in and
// out over it at every move); whatever it is asked to paint it copies from its
// kept picture, no more; once the window system is done, the window shows what
// a full paint shows.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <cairo.h>

#include <vector>

#include "CanvasFixture.h"
#include "FrameTestUtil.h"
#include "ScreenPixels.h"
#include "canvas/CommandIds.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"

namespace
{

class PointerMoveUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas = m_frame.ShowAtCorner(wxSize(1200, 900));
        ASSERT_NE(m_canvas, nullptr);
        m_canvas->Bind(wxEVT_MOTION, &PointerMoveUiTest::OnMotion, this);
        // Bound after the page's own handler, so run before it.
        m_canvas->Bind(wxEVT_PAINT, &PointerMoveUiTest::OnPaint, this);
    }
    void TearDown() override
    {
        if (m_frame.Alive())
        {
            m_canvas->Unbind(wxEVT_MOTION, &PointerMoveUiTest::OnMotion, this);
            m_canvas->Unbind(wxEVT_PAINT, &PointerMoveUiTest::OnPaint, this);
        }
    }

    // Moves the pointer to a window point of the page and waits until the
    // page has handled the move and the window system has had time to paint.
    void MoveTo(const wxPoint& windowPt)
    {
        m_sim.MouseMove(m_canvas->ClientToScreen(windowPt));
        ASSERT_TRUE(PumpUntil([&] { return m_lastMotion == windowPt; }));
        PumpEvents(30);
    }
    void OnMotion(wxMouseEvent& event)
    {
        m_lastMotion = event.GetPosition();
        event.Skip();
    }
    // Notes what the window system asks the page to paint: the rectangles of
    // the paint's clip, of which the toolkit reports only the box.
    void OnPaint(wxPaintEvent& event)
    {
        event.Skip();
        const wxRect box = m_canvas->GetUpdateRegion().GetBox();
        double asked = double(box.width) * box.height;
#ifdef __WXGTK3__
        if (cairo_t* cr = m_canvas->GTKPaintContext())
        {
            cairo_rectangle_list_t* pList = cairo_copy_clip_rectangle_list(cr);
            if (pList->status == CAIRO_STATUS_SUCCESS)
            {
                asked = 0;
                for (int i = 0; i < pList->num_rectangles; ++i)
                    asked += pList->rectangles[i].width * pList->rectangles[i].height;
            }
            cairo_rectangle_list_destroy(pList);
        }
#endif
        m_asked += asked;
    }

    // Before the window, whose objects write into it as they go.
    std::vector<wxString> m_log;
    FrameGuard m_frame;
    HexlumeCanvas* m_canvas = nullptr;
    wxUIActionSimulator m_sim;
    wxPoint m_lastMotion{-1, -1};
    double m_asked = 0;
};

} // namespace

TEST_F(PointerMoveUiTest, AMoveDrawsNothingAndPaintsNothing)
{
    HexlumeCanvas* page = m_canvas;
    const wxSize client = page->GetClientSize();
    ASSERT_GT(client.x, 1000);
    ASSERT_GT(client.y, 450);
    std::vector<Shape*> hexes;
    for (int i = 0; i < 4; ++i)
    {
        Shape* pHex = new Logged<Hex>(&m_log, "hex", wxPoint(150 + i * 230, 110), i % 2, page);
        pHex->m_text = wxString::Format("Idea %d", i);
        page->m_shapes.push_back(pHex);
        hexes.push_back(pHex);
    }
    Shape* pLine = new Logged<Line>(&m_log, "line", wxPoint(80, 300), wxPoint(420, 360), page);
    pLine->m_text = "a line";
    page->m_shapes.push_back(pLine);
    auto* pArrow = new Logged<Arrow>(&m_log, "arrow", hexes[0], hexes[2], 1);
    pArrow->m_canvas = page;
    pArrow->m_text = "an arrow";
    page->m_arrows.push_back(pArrow);
    auto* pCluster = new Logged<Cluster>(&m_log, "cluster", wxPoint(520, 230), 2, page);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(520, 230, 460, 200);
    pCluster->m_text = "A cluster";
    page->m_clusters.push_back(pCluster);
    for (int m = 0; m < 2; ++m)
        pCluster->AddMember(
            new Logged<Hex>(&m_log, "member", wxPoint(640 + m * 220, 340), 0, page));
    page->SetTool(ID_SELECTION);
    page->Refresh();
    // On every object and between them, away from the page's edges, where
    // the scrollbars show (the page shows the model at zoom 1 from its
    // origin: model points are window points).
    const std::vector<wxPoint> points = {
        hexes[0]->GetCenter(), wxPoint(600, 30),
        hexes[1]->GetCenter(), wxPoint(250, 330),
        wxPoint(380, 110),     wxPoint(750, 250),
        wxPoint(640, 340),     wxPoint(300, client.y - 40),
        hexes[3]->GetCenter(), wxPoint(client.x - 60, client.y - 40),
    };
    // The pointer comes in from wherever it was.
    m_sim.MouseMove(page->ClientToScreen(points.back()));
    ASSERT_TRUE(
        PumpUntil([&] { return page->ScreenToClient(wxGetMousePosition()) == points.back(); }));
    ASSERT_TRUE(PumpUntil([&] { return page->IsPictureSettled(); }));
    PumpEvents(100);

    m_log.clear();
    m_asked = 0;
    const double shownBefore = PageBacking::PixelsShown();
    for (int round = 0; round < 2; ++round)
        for (const wxPoint& pt : points)
            MoveTo(pt);
    MoveTo(hexes[3]->GetCenter());
    EXPECT_EQ(m_frame->m_statusBar->GetStatusText(0), "Idea 3");
    EXPECT_TRUE(page->KeptPicture().IsCurrent());
    EXPECT_LE(PageBacking::PixelsShown() - shownBefore, m_asked)
        << "window pixels the window system asked for: " << m_asked;
    EXPECT_EQ(m_asked, 0) << "window pixels the window system asked for";

    // Once the pointer has left and the scrollbars have faded out, the whole
    // window shows the model.
    EXPECT_TRUE(m_log.empty()) << "objects drawn: " << m_log.size();
    m_sim.MouseMove(m_frame->GetScreenRect().GetBottomRight() + wxPoint(50, 50));
    const wxImage model = PaintToImage(page, client.x, client.y);
    EXPECT_TRUE(PumpUntil([&] { return SamePixels(ShownPixels(page), model); }));
}
