// The real ribbon under the real pointer: tool toggles, the display toggles,
// the two parts of the hybrid buttons and the Alignment buttons, clicked as a
// user clicks them.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/uiaction.h>

#include <utility>
#include <vector>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "MenuChooser.h"
#include "canvas/CommandIds.h"
#include "canvas/PagePicture.h"
#include "shapes/Cluster.h"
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
    // The two parts of a hybrid button in every layout: the corner of its
    // picture is the main part; the arrow is at its right end or bottom.
    static wxPoint MainPart(wxRibbonButtonBar* bar, int id)
    {
        return bar->GetItemRect(id).GetPosition() + wxPoint(10, 10);
    }
    static wxPoint Arrow(wxRibbonButtonBar* bar, int id)
    {
        const wxRect rect = bar->GetItemRect(id);
        return wxPoint(rect.GetRight() - 3, rect.GetBottom() - 4);
    }
    bool BecomesEnabled(wxRibbonButtonBar* bar, int id)
    {
        return PumpUntil([&] { return m_frame->IsRibbonButtonEnabled(bar, id); });
    }
};

using MenuItems = std::vector<std::pair<int, wxString>>;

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

    ClickAt(m_frame->m_shapesBar, Arrow(m_frame->m_shapesBar, ID_LINE));
    PumpUntil([&] { return m_frame->m_lastCommand == ID_LINE_5PX; }, 90000);
    EXPECT_EQ(m_frame->m_lineWidth, 5);
    EXPECT_EQ(m_canvas->m_tool, ID_LINE);
}

TEST_F(RibbonUiTest, TheClusterArrowOffersTheShapesOfClustersAndTheButtonUsesTheLastOne)
{
    wxRibbonButtonBar* bar = m_frame->m_clusterBar;
    auto selectTwo = [&](int y) {
        m_canvas->m_selection = {m_canvas->AddRectangle(200, y, 0),
                                 m_canvas->AddRectangle(500, y, 0)};
    };

    // The arrow opens the menu of cluster shapes; its third item makes an
    // ellipse of the selection, which is asked its title.
    selectTwo(200);
    ASSERT_TRUE(BecomesEnabled(bar, ID_CLUSTER));
    {
        MenuChooser chooser(m_frame, 3);
        auto clickArrow = [&]
        {
            ClickAt(bar, Arrow(bar, ID_CLUSTER));
            PumpUntil([&] { return !m_canvas->m_clusters.empty(); }, 90000);
        };
        wxTEST_DIALOG(clickArrow(), wxExpectModal<wxTextEntryDialog>("Ideas"));
        EXPECT_EQ(chooser.Items(), (MenuItems{{ID_CLUSTER_RECTANGLE, "Rectangle"},
                                              {ID_CLUSTER_ROUNDED, "Rounded rectangle"},
                                              {ID_CLUSTER_ELLIPSE, "Ellipse"}}));
    }
    EXPECT_EQ(m_frame->m_lastCommand, ID_CLUSTER_ELLIPSE);
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    EXPECT_EQ(m_canvas->m_clusters[0]->m_style, 4);
    EXPECT_EQ(m_canvas->m_clusters[0]->m_text, "Ideas");

    // The main part opens no menu: it clusters the selection in the shape
    // chosen last.
    selectTwo(800);
    ASSERT_TRUE(BecomesEnabled(bar, ID_CLUSTER));
    {
        MenuChooser unwanted(m_frame, 1);
        auto clickMain = [&]
        {
            ClickAt(bar, MainPart(bar, ID_CLUSTER));
            PumpUntil([&] { return m_canvas->m_clusters.size() == 2; }, 90000);
        };
        wxTEST_DIALOG(clickMain(), wxExpectModal<wxTextEntryDialog>("More ideas"));
        EXPECT_FALSE(unwanted.Opened());
    }
    EXPECT_EQ(m_frame->m_lastCommand, ID_CLUSTER);
    ASSERT_EQ(m_canvas->m_clusters.size(), 2u);
    EXPECT_EQ(m_canvas->m_clusters[1]->m_style, 4);
    EXPECT_EQ(m_canvas->m_clusters[1]->m_text, "More ideas");
}

TEST_F(RibbonUiTest, ThePictureArrowOffersTheTypesAndTheButtonSavesTheTypeChosenLast)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxInitAllImageHandlers();
    m_canvas->AddRectangle(300, 300, 0);
    ShowRibbonPage(1);
    wxRibbonButtonBar* bar = m_frame->m_saveBar;
    ASSERT_TRUE(BecomesEnabled(bar, ID_SAVE_PICTURE));
    TempDir dir;
    const wxString chosen = dir.File("chosen.gif");
    const wxString again = dir.File("again.gif");
    auto answer = [](const wxString& path)
    {
        return ExpectFileDialog("Save as a Picture", PagePicture::Wildcard(wxBITMAP_TYPE_GIF),
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path);
    };
    auto isGif = [](const wxString& path)
    {
        wxImage image;
        return wxFileExists(path) && image.LoadFile(path, wxBITMAP_TYPE_GIF) && image.IsOk();
    };

    // The arrow opens the menu of picture types; its second item saves a GIF.
    {
        MenuChooser chooser(m_frame, 2);
        auto clickArrow = [&]
        {
            ClickAt(bar, Arrow(bar, ID_SAVE_PICTURE));
            PumpUntil([&] { return wxFileExists(chosen); }, 90000);
        };
        wxTEST_DIALOG(clickArrow(), answer(chosen));
        EXPECT_EQ(chooser.Items(), (MenuItems{{ID_SAVE_BMP, "Save as BMP picture"},
                                              {ID_SAVE_GIF, "Save as GIF picture"},
                                              {ID_SAVE_JPEG, "Save as JPEG picture"},
                                              {ID_SAVE_XPM, "Save as XPM picture"},
                                              {ID_SAVE_TIFF, "Save as TIFF picture"}}));
    }
    EXPECT_EQ(m_frame->m_lastCommand, ID_SAVE_GIF);
    EXPECT_TRUE(isGif(chosen));

    // The main part opens no menu and saves the type chosen last.
    {
        MenuChooser unwanted(m_frame, 1);
        auto clickMain = [&]
        {
            ClickAt(bar, MainPart(bar, ID_SAVE_PICTURE));
            PumpUntil([&] { return wxFileExists(again); }, 90000);
        };
        wxTEST_DIALOG(clickMain(), answer(again));
        EXPECT_FALSE(unwanted.Opened());
    }
    EXPECT_EQ(m_frame->m_lastCommand, ID_SAVE_PICTURE);
    EXPECT_TRUE(isGif(again));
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
