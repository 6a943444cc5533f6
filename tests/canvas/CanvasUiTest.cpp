// Canvas behaviour that needs the real pointer, keyboard and focus: zooming
// about the mouse, the Shift constraint of the line preview and the focus
// taken by a left press.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <cmath>

#include "CanvasFixture.h"
#include "canvas/CommandIds.h"

namespace
{
// A shown window holding one page, scrolled into the middle of the page.
class ShownCanvasTest : public LoneCanvasTest
{
protected:
    void SetUp() override
    {
        LoneCanvasTest::SetUp();
        m_window->SetPosition(wxPoint(0, 0));
        m_window->Show();
        m_window->Raise();
        ASSERT_TRUE(PumpUntil([&] { return m_canvas->IsShownOnScreen(); }));
        PumpEvents(50);
    }

    // Puts the pointer on a window point of the page.
    void MoveMouseTo(const wxPoint& windowPt)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(m_canvas->ClientToScreen(windowPt));
        ASSERT_TRUE(
            PumpUntil([&] { return m_canvas->ScreenToClient(wxGetMousePosition()) == windowPt; }));
    }

    // The model point (as doubles) under a window point.
    wxRealPoint ModelAt(const wxPoint& windowPt) const
    {
        int viewX = 0, viewY = 0;
        m_canvas->GetViewStart(&viewX, &viewY);
        return wxRealPoint((windowPt.x + viewX * 16.0) / m_canvas->m_zoom,
                           (windowPt.y + viewY * 16.0) / m_canvas->m_zoom);
    }
};
} // namespace

// The model point under the mouse when the zoom began stays under it, to
// within one scroll unit per step.
TEST_F(ShownCanvasTest, AnimatedZoomKeepsThePointUnderTheMouse)
{
    const wxPoint anchor(300, 200);
    for (bool zoomIn : {true, false})
    {
        SCOPED_TRACE(zoomIn ? "in" : "out");
        m_canvas->Scroll(12, 14);
        MoveMouseTo(anchor);
        if (zoomIn)
            m_canvas->ZoomIn();
        else
            m_canvas->ZoomOut();
        ASSERT_TRUE(m_canvas->m_zoomTimer.IsRunning());
        EXPECT_EQ(m_canvas->m_zoomAnchor, anchor);
        // Step by hand: the real timer never gets to run meanwhile.
        wxRealPoint before = ModelAt(anchor);
        const wxRealPoint start = before;
        int steps = 0;
        while (m_canvas->m_zoomTimer.IsRunning())
        {
            m_canvas->m_zoomTimer.Notify();
            const wxRealPoint after = ModelAt(anchor);
            const double unit = 16.0 / m_canvas->m_zoom;
            EXPECT_LE(std::abs(after.x - before.x), unit + 1e-9) << steps;
            EXPECT_LE(std::abs(after.y - before.y), unit + 1e-9) << steps;
            before = after;
            ++steps;
        }
        EXPECT_EQ(steps, 11);
        EXPECT_LE(std::abs(before.x - start.x), 10 * 16.0);
    }
}

TEST_F(ShownCanvasTest, KeyboardZoomKeepsThePointUnderTheMouse)
{
    const wxPoint anchor(420, 260);
    m_canvas->Scroll(10, 10);
    MoveMouseTo(anchor);
    const wxRealPoint before = ModelAt(anchor);
    m_canvas->ZoomInAtMouse();
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
    const wxRealPoint after = ModelAt(anchor);
    EXPECT_LE(std::abs(after.x - before.x), 16.0 / 1.2);
    EXPECT_LE(std::abs(after.y - before.y), 16.0 / 1.2);

    m_canvas->ZoomOutAtMouse();
    const wxRealPoint back = ModelAt(anchor);
    EXPECT_LE(std::abs(back.x - before.x), 2 * 16.0);
    EXPECT_LE(std::abs(back.y - before.y), 2 * 16.0);
}

// With Shift down the line preview snaps to the nearer axis, and its end is
// where the new line will end.
TEST_F(ShownCanvasTest, ShiftKeepsTheLinePreviewHorizontalOrVertical)
{
    struct Case
    {
        wxPoint last;
        bool shift;
        wxPoint end;
    };
    const Case cases[] = {
        {{10, 4}, true, {10, 0}},  // horizontal
        {{4, 4}, true, {0, 4}},    // equal: vertical
        {{3, -9}, true, {0, -9}},  // vertical
        {{10, 4}, false, {10, 4}}, // free without Shift
    };
    m_canvas->SetTool(ID_LINE);
    m_canvas->m_dragging = true;
    m_canvas->m_clickPoint = wxPoint(0, 0);
    wxUIActionSimulator sim;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.last.x << "," << c.last.y << (c.shift ? " shift" : ""));
        if (c.shift)
            sim.KeyDown(WXK_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return wxGetKeyState(WXK_SHIFT) == c.shift; }));
        m_canvas->m_lastPoint = c.last;
        PaintToImage(m_canvas, 100, 100);
        EXPECT_EQ(m_canvas->m_lastPoint, c.end);
        if (c.shift)
            sim.KeyUp(WXK_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return !wxGetKeyState(WXK_SHIFT); }));
    }

    // Arrows are previewed straight, never constrained.
    m_canvas->SetTool(ID_STRAIGHT_ARROW);
    sim.KeyDown(WXK_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return wxGetKeyState(WXK_SHIFT); }));
    m_canvas->m_lastPoint = wxPoint(10, 4);
    PaintToImage(m_canvas, 100, 100);
    EXPECT_EQ(m_canvas->m_lastPoint, wxPoint(10, 4));
    sim.KeyUp(WXK_SHIFT);
    PumpUntil([&] { return !wxGetKeyState(WXK_SHIFT); });
}

// A left press on a page without the focus makes it the main window's current
// page and shows its fill style there.
TEST(CanvasFocusUiTest, LeftPressFocusesThePageFirst)
{
    auto* mainWindow = new HexlumeFrame(nullptr, wxID_ANY);
    auto* host = new wxFrame(nullptr, wxID_ANY, "two pages", wxPoint(0, 0), wxSize(700, 400));
    auto* first = new HexlumeCanvas(host);
    auto* second = new HexlumeCanvas(host);
    for (HexlumeCanvas* page : {first, second})
    {
        page->m_frame = mainWindow;
        page->ApplyPreferences();
    }
    first->SetSize(0, 0, 300, 300);
    second->SetSize(350, 0, 300, 300);
    second->m_solidColour = true;
    host->Show();
    host->Raise();
    ASSERT_TRUE(PumpUntil([&] { return second->IsShownOnScreen(); }));

    // The page made last took the focus when it was built.
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->m_currentCanvas == second; }));

    wxUIActionSimulator sim;
    sim.MouseMove(first->ClientToScreen(wxPoint(100, 100)));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->m_currentCanvas == first; }));
    EXPECT_FALSE(mainWindow->m_solidColour);
    EXPECT_EQ(wxWindow::FindFocus(), first);

    sim.MouseMove(second->ClientToScreen(wxPoint(100, 100)));
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return mainWindow->m_currentCanvas == second; }));
    EXPECT_TRUE(mainWindow->m_solidColour);
    EXPECT_EQ(wxWindow::FindFocus(), second);

    host->Destroy();
    mainWindow->Destroy();
    PumpEvents(20);
}
