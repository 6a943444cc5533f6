// The real pop-up menus of a page: a right click opens them, a command chosen
// with the keyboard reaches the main window's dispatcher, and the page ends
// with the selection tool.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "CanvasFixture.h"
#include "canvas/CommandIds.h"
#include "shapes/Shape.h"

namespace
{

class ShownFrameTest : public FramedCanvasTest
{
protected:
    void SetUp() override
    {
        FramedCanvasTest::SetUp();
        ShowOnScreen(100);
    }

    // Right-clicks a window point of the page and, once the menu is up,
    // presses Down count times and then Return. Escape follows much later,
    // so that a menu that did not take the keys cannot keep the test waiting.
    void ChooseFromMenuAt(const wxPoint& windowPt, int downs)
    {
        int ticksOpen = 0;
        m_frame->Bind(wxEVT_MENU_OPEN,
                      [&ticksOpen](wxMenuEvent& event)
                      {
                          ticksOpen = std::max(ticksOpen, 1);
                          event.Skip();
                      });
        wxTimer choose;
        choose.Bind(wxEVT_TIMER,
                    [&ticksOpen, &choose, downs](wxTimerEvent&)
                    {
                        // One tick after the menu opened, so that it holds
                        // the keyboard.
                        if (ticksOpen == 0 || ++ticksOpen < 3)
                            return;
                        choose.Stop();
                        wxUIActionSimulator keys;
                        for (int i = 0; i < downs; ++i)
                            keys.Char(WXK_DOWN);
                        keys.Char(WXK_RETURN);
                    });
        wxTimer giveUp;
        giveUp.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });

        wxUIActionSimulator mouse;
        mouse.MouseMove(m_canvas->ClientToScreen(windowPt));
        PumpEvents(50);
        choose.Start(100);
        giveUp.StartOnce(10000);
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return !choose.IsRunning() && m_frame->m_lastCommand != 0; }, 12000);
        choose.Stop();
        giveUp.Stop();
        PumpEvents(100);
    }
};

TEST_F(ShownFrameTest, ChoosingCopyFromTheShapeMenuReachesTheMainWindow)
{
    auto* pShape = new Shape(wxPoint(300, 300), 0, m_canvas);
    m_canvas->m_shapes.push_back(pShape);
    m_canvas->SetTool(ID_LINK);
    wxPoint windowPt(300, 300);
    m_canvas->LogicalToDevice(windowPt);

    ChooseFromMenuAt(windowPt, 1);

    EXPECT_EQ(m_frame->m_lastCommand, wxID_COPY);
    EXPECT_EQ(m_canvas->m_selection, (std::vector<Shape*>{pShape}));
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
}

TEST_F(ShownFrameTest, ChoosingPasteFromThePageMenuReachesTheMainWindow)
{
    m_canvas->SetTool(ID_DELETE);
    ChooseFromMenuAt(wxPoint(600, 400), 1);
    EXPECT_EQ(m_frame->m_lastCommand, wxID_PASTE);
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
}

} // namespace
