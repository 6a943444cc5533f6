// Zooming: the animated zoom in and out, its bounds and refusals, the
// keyboard zoom, and zoom to fit on an empty page. The animation is stepped by
// hand (each Notify is one tick), so no test depends on timer speed.
#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include "CanvasFixture.h"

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
