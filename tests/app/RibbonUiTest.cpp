// The real ribbon under the real pointer: tool toggles, the display toggles,
// a drop-down menu and the Alignment buttons, clicked as a user clicks them.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/uiaction.h>

#include "CanvasFixture.h"
#include "MenuChooser.h"
#include "canvas/CommandIds.h"
#include "shapes/Shape.h"

namespace
{

class RibbonUiTest : public FramedCanvasTest
{
protected:
    void SetUp() override
    {
        FramedCanvasTest::SetUp();
        ShowOnScreen(200);
    }

    void ShowRibbonPage(size_t page)
    {
        m_frame->m_ribbon->SetActivePage(page);
        PumpEvents(200);
    }

    // Clicks a point given relative to a window, then lets the program
    // handle the click and its idle time.
    void ClickAt(wxWindow* window, const wxPoint& pt)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window->ClientToScreen(pt));
        PumpEvents(80);
        mouse.MouseClick();
        PumpEvents(200);
    }
    void ClickButton(wxRibbonButtonBar* bar, int id)
    {
        const wxRect rect = bar->GetItemRect(id);
        ASSERT_FALSE(rect.IsEmpty()) << id;
        // The picture's side of the button: the main part of a hybrid one.
        ClickAt(bar, wxPoint(rect.x + 10, rect.y + rect.height / 2));
    }
};

TEST_F(RibbonUiTest, AToolButtonThenThePageDrawsItsShapeAndTheToggleStaysPressed)
{
    ClickButton(m_frame->m_shapesBar, ID_HEXAGON);
    EXPECT_EQ(m_canvas->m_tool, ID_HEXAGON);
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(m_frame->m_shapesBar, ID_HEXAGON));
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(m_frame->m_actionsBar, ID_SELECTION));

    ClickAt(m_canvas, wxPoint(300, 300));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_shapes[0]->m_objName, "HEX");

    // Clicked again, the toolkit releases the toggle; the tool is still the
    // hexagon, and the toggle shows it again once the program is idle.
    ClickButton(m_frame->m_shapesBar, ID_HEXAGON);
    EXPECT_EQ(m_canvas->m_tool, ID_HEXAGON);
    EXPECT_TRUE(PumpUntil(
        [&] { return m_frame->IsRibbonButtonPressed(m_frame->m_shapesBar, ID_HEXAGON); }));
}

TEST_F(RibbonUiTest, TheIconToggleClickedTwiceRestoresThePage)
{
    ShowRibbonPage(1);
    wxRibbonButtonBar* icons = m_frame->m_iconsBar;
    ASSERT_TRUE(m_canvas->m_showIcons);
    ClickButton(icons, ID_SHOW_ICONS);
    EXPECT_FALSE(m_canvas->m_showIcons);
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(icons, ID_SHOW_ICONS));
    ClickButton(icons, ID_SHOW_ICONS);
    EXPECT_TRUE(m_canvas->m_showIcons);
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(icons, ID_SHOW_ICONS));
}

TEST_F(RibbonUiTest, TheLineMenuSetsTheWidthOfNewLines)
{
    // The arrow part of the hybrid button opens the menu; the third item is
    // chosen with the keyboard once it is up.
    MenuChooser chooser(m_frame, 3);

    const wxRect rect = m_frame->m_shapesBar->GetItemRect(ID_LINE);
    // In every layout the arrow is at the button's right end or bottom.
    ClickAt(m_frame->m_shapesBar, wxPoint(rect.GetRight() - 3, rect.GetBottom() - 4));
    PumpUntil([&] { return m_frame->m_lastCommand == ID_LINE_5PX; }, 12000);
    EXPECT_EQ(m_frame->m_lineWidth, 5);
    EXPECT_EQ(m_canvas->m_tool, ID_LINE);
}

TEST_F(RibbonUiTest, AnAlignmentButtonAlignsTheSelection)
{
    auto* pFirst = new Shape(wxPoint(0, 0), 0, m_canvas);
    pFirst->m_rect = wxRect(100, 100, 180, 135);
    auto* pSecond = new Shape(wxPoint(0, 0), 0, m_canvas);
    pSecond->m_rect = wxRect(400, 300, 90, 60);
    m_canvas->m_shapes = {pFirst, pSecond};
    m_canvas->m_selection = {pFirst, pSecond};
    ShowRibbonPage(2);

    wxButton* left = wxDynamicCast(m_frame->m_alignPanel->FindWindow(ID_ALIGN_LEFT), wxButton);
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return left->IsThisEnabled(); }));
    ClickAt(left, wxPoint(left->GetClientSize().x / 2, left->GetClientSize().y / 2));
    EXPECT_EQ(pSecond->m_rect.x, 100);
    EXPECT_EQ(pSecond->m_rect.y, 300);

    m_canvas->m_selection = {pFirst};
    EXPECT_TRUE(PumpUntil([&] { return !left->IsThisEnabled(); }));
}

} // namespace
