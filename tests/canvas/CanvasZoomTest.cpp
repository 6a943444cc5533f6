// Zooming: the animated zoom in and out, its bounds and refusals, the
// keyboard zoom, and zoom to fit on an empty page. The animation is stepped by
// hand (each Notify is one tick), so no test depends on timer speed.
#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include <glib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "shapes/Shape.h"

namespace
{
// Runs the running animation to its end; returns the number of ticks.
int FinishAnimation(HexlumeCanvas* canvas)
{
    int ticks = 0;
    while (canvas->m_zoomTimer.IsRunning() && ticks < 100)
    {
        canvas->m_zoomTimer.Notify();
        ++ticks;
    }
    return ticks;
}

void SetZoom(HexlumeCanvas* canvas, double zoom)
{
    canvas->m_zoom = zoom;
    canvas->SetScale(zoom, zoom);
}
} // namespace

TEST_F(FramedCanvasTest, ZoomInTakesTenStepsAndShowsEachLevel)
{
    m_canvas->ZoomIn();
    ASSERT_TRUE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_EQ(m_canvas->m_zoomTimer.GetInterval(), 15);
    EXPECT_EQ(m_canvas->m_zoom, 1.0) << "the zoom changes only in the steps";

    for (int step = 1; step <= 10; ++step)
    {
        m_canvas->m_zoomTimer.Notify();
        EXPECT_EQ(StatusText(2), wxString::Format("Zoom level : %d%%", 100 + 2 * step));
        EXPECT_EQ(m_canvas->GetScaleX(), m_canvas->m_zoom);
    }
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
    EXPECT_TRUE(m_canvas->m_zoomTimer.IsRunning());
    m_canvas->m_zoomTimer.Notify(); // the final tick only stops the timer
    EXPECT_FALSE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, 1.2);
    EXPECT_EQ(m_canvas->GetScaleX(), m_canvas->m_zoom);
    EXPECT_EQ(m_canvas->GetScaleY(), m_canvas->m_zoom);
}

// Zoom in and out stop at 10 and 0.1 instead of stepping past them.
TEST_F(FramedCanvasTest, AnimatedZoomStaysWithinItsBounds)
{
    struct Case
    {
        double start;
        bool zoomIn;
        bool starts;
        double end;
    };
    const Case cases[] = {
        {1.0, true, true, 1.2},     {1.0, false, true, 1.0 / 1.2}, {10.0, true, false, 10.0},
        {9.9, true, true, 10.0},    {0.1, false, false, 0.1},      {0.11, false, true, 0.1},
        {12.0, true, false, 12.0}, // already beyond (a loaded file): no further
        {0.05, false, false, 0.05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << (c.zoomIn ? " in" : " out"));
        SetZoom(m_canvas, c.start);
        if (c.zoomIn)
            m_canvas->ZoomIn();
        else
            m_canvas->ZoomOut();
        EXPECT_EQ(m_canvas->m_zoomTimer.IsRunning(), c.starts);
        FinishAnimation(m_canvas);
        EXPECT_NEAR(m_canvas->m_zoom, c.end, 1e-12);
        EXPECT_GE(m_canvas->m_zoom, std::min(c.start, HexlumeCanvas::kMinZoom));
        EXPECT_LE(m_canvas->m_zoom, std::max(c.start, HexlumeCanvas::kMaxZoom));
    }
}

TEST_F(FramedCanvasTest, ZoomCommandsDuringAnAnimationAreIgnored)
{
    m_canvas->ZoomIn();
    m_canvas->m_zoomTimer.Notify();
    m_canvas->m_zoomTimer.Notify();
    m_canvas->ZoomOut();
    m_canvas->ZoomIn();
    EXPECT_DOUBLE_EQ(m_canvas->m_zoomTarget, 1.2);
    EXPECT_EQ(m_canvas->m_zoomStep, 2);
    EXPECT_EQ(FinishAnimation(m_canvas), 9);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, 1.2);

    // Once idle, the next command starts from where the last one ended.
    m_canvas->ZoomIn();
    FinishAnimation(m_canvas);
    EXPECT_DOUBLE_EQ(m_canvas->m_zoom, 1.2 * 1.2);
}

// The keys zoom at once, by the same factor, and also stop at the bounds.
TEST_F(FramedCanvasTest, KeyboardZoomStaysWithinItsBounds)
{
    m_canvas->ZoomInAtMouse();
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
    EXPECT_EQ(StatusText(2), "Zoom level : 120%");
    for (int i = 0; i < 40; ++i)
        m_canvas->ZoomInAtMouse();
    EXPECT_EQ(m_canvas->m_zoom, HexlumeCanvas::kMaxZoom);
    EXPECT_EQ(m_canvas->GetScaleX(), HexlumeCanvas::kMaxZoom);
    EXPECT_EQ(StatusText(2), "Zoom level : 1000%");

    for (int i = 0; i < 60; ++i)
        m_canvas->ZoomOutAtMouse();
    EXPECT_EQ(m_canvas->m_zoom, HexlumeCanvas::kMinZoom);
    EXPECT_EQ(m_canvas->GetScaleY(), HexlumeCanvas::kMinZoom);
    EXPECT_EQ(StatusText(2), "Zoom level : 10%");
    EXPECT_FALSE(m_canvas->m_zoomTimer.IsRunning());
}

TEST_F(FramedCanvasTest, ZoomToFitOfAnEmptyPageDoesNothing)
{
    m_frame->m_statusBar->SetStatusText("unchanged", 2);
    m_canvas->ZoomToFit();
    EXPECT_FALSE(m_canvas->m_zoomTimer.IsRunning());
    EXPECT_EQ(m_canvas->m_zoom, 1.0);
    EXPECT_EQ(StatusText(2), "unchanged");
    EXPECT_EQ(m_canvas->GetModelBoundingBox(), wxRect(0, 0, 0, 0));
}

namespace
{
// What GTK reports as critical while it lives: each is a misuse of a widget.
class GtkCriticals
{
public:
    GtkCriticals()
        : m_handler(g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, &GtkCriticals::Count, this))
    {
    }
    ~GtkCriticals() { g_log_remove_handler("Gtk", m_handler); }
    std::vector<std::string> m_messages;

private:
    static void Count(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<GtkCriticals*>(self)->m_messages.push_back(message ? message : "");
    }
    guint m_handler;
};
} // namespace

// Zooming scrolls the page; the page's hidden child windows (the "Working..."
// panel) must not be moved by the scroll, which GTK reports as critical.
TEST_F(FramedCanvasTest, ZoomingScrollsWithoutGtkCriticals)
{
    m_canvas->AddRectangle(300, 300, 0);
    m_canvas->AddRectangle(3000, 2500, 0);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return m_canvas->IsShownOnScreen(); }));
    PumpEvents(100);

    GtkCriticals criticals;
    for (int i = 0; i < 3; ++i)
        m_canvas->ZoomInAtMouse();
    m_canvas->ZoomToFit();
    FinishAnimation(m_canvas);
    m_canvas->Scroll(5, 5);
    PumpEvents(100);
    EXPECT_TRUE(criticals.m_messages.empty())
        << criticals.m_messages.size() << " times: " << criticals.m_messages.front();
}

namespace
{
// Whether a model point can be brought into the page's window by scrolling.
bool CanBeScrolledIntoView(HexlumeCanvas* page, const wxPoint& modelPt)
{
    int ppuX = 1, ppuY = 1;
    page->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const wxSize client = page->GetClientSize();
    page->Scroll(std::max(0, int(modelPt.x * page->m_zoom - client.x / 2) / std::max(1, ppuX)),
                 std::max(0, int(modelPt.y * page->m_zoom - client.y / 2) / std::max(1, ppuY)));
    wxPoint pt = modelPt;
    page->LogicalToDevice(pt);
    return wxRect(client).Contains(pt);
}

std::string BigModel(int columns, int rows)
{
    std::string shapes;
    for (int i = 0; i < columns * rows; ++i)
        shapes += "<Shape ObjName=\"RECTANGLE\" x=\"" + std::to_string((i % columns) * 200) +
                  "\" y=\"" + std::to_string((i / columns) * 200) +
                  "\" width=\"180\" height=\"135\" IsVisible=\"1\"/>\n";
    return "<HexlumeModel zoom=\"1.000000\">\n" + shapes + "</HexlumeModel>\n";
}
} // namespace

// The scroll range covers the whole model at the zoom of the moment: after a
// load, a zoom and an edit, every part of a big model can be scrolled to.
TEST_F(FramedCanvasTest, EveryPartOfABigModelCanBeScrolledTo)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("big.hxm"), BigModel(50, 30)));
    ASSERT_TRUE(m_canvas->LoadModel(dir.File("big.hxm"), true));
    const wxRect box = m_canvas->GetModelBoundingBox();
    ASSERT_EQ(box, wxRect(0, 0, 49 * 200 + 180, 29 * 200 + 135));
    const wxPoint corners[] = {box.GetTopLeft(), box.GetBottomRight(), box.GetTopRight(),
                               box.GetBottomLeft()};
    auto expectEveryCorner = [&](const char* after)
    {
        for (const wxPoint& corner : corners)
            EXPECT_TRUE(CanBeScrolledIntoView(m_canvas, corner))
                << after << ": (" << corner.x << ", " << corner.y << ") at zoom " << m_canvas->m_zoom;
    };
    expectEveryCorner("loading");
    m_canvas->ZoomOutAtMouse();
    expectEveryCorner("zooming out");
    for (int i = 0; i < 4; ++i)
        m_canvas->ZoomInAtMouse();
    expectEveryCorner("zooming in");

    Shape* pFar = m_canvas->AddRectangle(15000, 9000, 0);
    EXPECT_TRUE(CanBeScrolledIntoView(m_canvas, pFar->m_rect.GetBottomRight()));
}

// Zoom to fit shows the whole model, also one far larger than the window at a
// tenth of its size.
TEST_F(FramedCanvasTest, ZoomToFitFitsAHugeModel)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("huge.hxm"), BigModel(150, 40)));
    ASSERT_TRUE(m_canvas->LoadModel(dir.File("huge.hxm"), true));
    const wxRect box = m_canvas->GetModelBoundingBox();
    m_canvas->ZoomToFit();
    FinishAnimation(m_canvas);
    EXPECT_LT(m_canvas->m_zoom, HexlumeCanvas::kMinZoom);
    const wxRect client(m_canvas->GetClientSize());
    for (wxPoint corner : {box.GetTopLeft(), box.GetBottomRight()})
    {
        m_canvas->LogicalToDevice(corner);
        EXPECT_TRUE(client.Contains(corner)) << corner.x << ", " << corner.y;
    }

    // The keys go on from there, each the way it says.
    const double fitted = m_canvas->m_zoom;
    m_canvas->ZoomOutAtMouse();
    EXPECT_EQ(m_canvas->m_zoom, fitted);
    m_canvas->ZoomInAtMouse();
    EXPECT_NEAR(m_canvas->m_zoom, fitted * HexlumeCanvas::kZoomFactor, 1e-12);
}
