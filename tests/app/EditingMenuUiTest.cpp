// The real pop-up menus of a page: a right click opens them, a command chosen
// with the keyboard reaches the main window's dispatcher, and the page ends
// with the selection tool.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include <vector>

#include "CanvasFixture.h"
#include "MenuChooser.h"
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

    // Right-clicks a window point of the page and chooses the item downs
    // places down the menu that opens.
    void ChooseFromMenuAt(const wxPoint& windowPt, int downs)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_canvas->ClientToScreen(windowPt));
        PumpEvents(50);
        MenuChooser chooser(m_frame, downs);
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return chooser.Chosen() && m_frame->m_lastCommand != 0; }, 90000);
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
