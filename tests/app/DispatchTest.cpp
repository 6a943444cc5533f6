// The main window's command dispatch: what each command id does to the
// current page or to the window, that each command arrives once, what ids
// without an action do, and the ribbon states the update handler keeps.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/versioninfo.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "RecordingLauncher.h"
#include "app/AddShapesDlg.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/PagePicture.h"
#include "shapes/Cluster.h"
#include "shapes/ShapeClipboard.h"

// The picture types the commands pass on are the toolkit's.
static_assert(wxBITMAP_TYPE_BMP == 1 && wxBITMAP_TYPE_XPM == 9 && wxBITMAP_TYPE_TIFF == 11 &&
                  wxBITMAP_TYPE_GIF == 13 && wxBITMAP_TYPE_PNG == 15 && wxBITMAP_TYPE_JPEG == 17,
              "bitmap type numbers");

namespace
{

class DispatchTest : public testing::Test
{
protected:
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }

    void Send(int id) { SendCommand(m_frame.get(), id); }

    Shape* AddRect(const wxRect& rect)
    {
        auto* pShape = new Shape(rect.GetPosition(), 0, Page());
        pShape->m_rect = rect;
        Page()->m_shapes.push_back(pShape);
        return pShape;
    }

    // Gives the window recording bars in place of the ribbon's.
    void GiveBars()
    {
        for (wxRibbonButtonBar** field :
             {&m_frame->m_shapesBar, &m_frame->m_actionsBar, &m_frame->m_zoomBar,
              &m_frame->m_clusterBar, &m_frame->m_developBar, &m_frame->m_brainstormingBar,
              &m_frame->m_saveBar, &m_frame->m_magnetBar})
        {
            auto* pBar = new StateBar(m_frame.get());
            pBar->Hide(); // a bar outside a ribbon has nothing to paint with
            m_bars[field] = pBar;
            *field = pBar;
        }
    }
    StateBar* Bar(wxRibbonButtonBar* HexlumeFrame::*field)
    {
        return static_cast<StateBar*>(m_frame.get()->*field);
    }

    // Sends the update event for id; true when the handler let it go on.
    bool Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_frame.get());
        m_frame->ProcessWindowEvent(event);
        return event.GetSkipped();
    }

    FrameGuard m_frame;
    std::map<wxRibbonButtonBar**, StateBar*> m_bars;
};

} // namespace

TEST_F(DispatchTest, ToolCommandsMakeTheirToolCurrent)
{
    const struct
    {
        int id;
        int tool; // the page's tool afterwards
        int frameTool;
    } cases[] = {
        {ID_CIRCLE, ID_CIRCLE, ID_CIRCLE},
        {ID_RECTANGLE, ID_RECTANGLE, ID_RECTANGLE},
        {ID_HEXAGON, ID_HEXAGON, ID_HEXAGON},
        {ID_FLAT_HEXAGON, ID_FLAT_HEXAGON, ID_FLAT_HEXAGON},
        {ID_ROUNDED_RECTANGLE, ID_ROUNDED_RECTANGLE, ID_ROUNDED_RECTANGLE},
        {ID_FREE_TITLE, ID_FREE_TITLE, ID_FREE_TITLE},
        {ID_SELECTION, ID_SELECTION, ID_SELECTION},
        {ID_DELETE, ID_DELETE, ID_DELETE},
        {ID_LINK, ID_LINK, ID_LINK},
        {ID_BREAK_LINK, ID_BREAK_LINK, ID_BREAK_LINK},
        {ID_ADD_NOTE, ID_ADD_NOTE, ID_ADD_NOTE},
        {ID_ERASE_NOTE, ID_ERASE_NOTE, ID_ERASE_NOTE},
        {ID_SHAPE_COLOUR, ID_SHAPE_COLOUR, ID_SHAPE_COLOUR},
        {ID_TEXT_COLOUR, ID_TEXT_COLOUR, ID_TEXT_COLOUR},
        {ID_STAIRS_ARROW, ID_STAIRS_ARROW, ID_STAIRS_ARROW},
        {ID_CURVED_ARROW, ID_CURVED_ARROW, ID_CURVED_ARROW},
        {ID_STRAIGHT_ARROW, ID_STRAIGHT_ARROW, ID_STRAIGHT_ARROW},
        {ID_PANNING, ID_PANNING, ID_PANNING},
        {ID_LINE, ID_LINE, ID_LINE},
        // Uncluster dissolves the selected clusters and, as the ribbon's
        // cluster buttons do, leaves the selection tool current: a click
        // with the uncluster tool would neither select nor drag.
        {ID_UNCLUSTER, ID_SELECTION, ID_SELECTION},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        Send(ID_SELECTION);
        Send(c.id);
        EXPECT_EQ(Page()->m_tool, c.tool);
        EXPECT_EQ(m_frame->m_tool, c.frameTool);
        EXPECT_EQ(m_frame->m_lastCommand, c.id);
    }

    // The line widths set the width of the next lines and take the line tool.
    const struct
    {
        int id;
        int width;
    } widths[] = {{ID_LINE_1PX, 1}, {ID_LINE_5PX, 5}, {ID_LINE_10PX, 10}, {ID_LINE_2PX, 2}};
    for (const auto& w : widths)
    {
        Send(ID_SELECTION);
        Send(w.id);
        EXPECT_EQ(m_frame->m_lineWidth, w.width);
        EXPECT_EQ(Page()->m_tool, ID_LINE);
    }
}

TEST_F(DispatchTest, ChoosingAToolMovesTheRibbonTogglesOnlyWhenItChanges)
{
    GiveBars();
    Send(ID_HEXAGON);
    EXPECT_EQ(Bar(&HexlumeFrame::m_shapesBar)->m_pressed[ID_HEXAGON], true);
    EXPECT_EQ(Bar(&HexlumeFrame::m_actionsBar)->m_pressed[ID_SELECTION], false);

    // Already current: neither the toggles nor the page's tool are touched.
    Bar(&HexlumeFrame::m_shapesBar)->m_pressed.clear();
    Page()->m_tool = ID_PANNING;
    Send(ID_HEXAGON);
    EXPECT_TRUE(Bar(&HexlumeFrame::m_shapesBar)->m_pressed.empty());
    EXPECT_EQ(Page()->m_tool, ID_PANNING);

    // Without a page the toggles still follow, the tool stays.
    m_frame->m_notebook->DeleteAllPages();
    ASSERT_EQ(Page(), nullptr);
    Send(ID_CIRCLE);
    EXPECT_EQ(Bar(&HexlumeFrame::m_shapesBar)->m_pressed[ID_HEXAGON], false);
    EXPECT_EQ(Bar(&HexlumeFrame::m_shapesBar)->m_pressed[ID_CIRCLE], true);
    EXPECT_EQ(m_frame->m_tool, ID_HEXAGON);
}

TEST_F(DispatchTest, PictureTypesAndClusterShapesAreRemembered)
{
    const struct
    {
        int id;
        int pictureType;
    } pictures[] = {
        {ID_SAVE_PICTURE, wxBITMAP_TYPE_JPEG}, {ID_SAVE_GIF, wxBITMAP_TYPE_GIF},
        {ID_SAVE_PICTURE, wxBITMAP_TYPE_GIF},  {ID_SAVE_BMP, wxBITMAP_TYPE_BMP},
        {ID_SAVE_PNG, wxBITMAP_TYPE_PNG},      {ID_SAVE_XPM, wxBITMAP_TYPE_XPM},
        {ID_SAVE_TIFF, wxBITMAP_TYPE_TIFF},    {ID_SAVE_JPEG, wxBITMAP_TYPE_JPEG},
    };
    for (const auto& p : pictures)
    {
        // The page asks for the file, offering that type's filter.
        wxTEST_DIALOG(Send(p.id),
                      ExpectFileDialog("Save as a Picture", PagePicture::Wildcard(p.pictureType),
                                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT, ""));
        EXPECT_EQ(m_frame->m_pictureType, p.pictureType) << p.id;
    }

    const struct
    {
        int id;
        int shape;
    } clusters[] = {{ID_CLUSTER_RECTANGLE, 3}, {ID_CLUSTER_ELLIPSE, 4}, {ID_CLUSTER_ROUNDED, 2}};
    for (const auto& c : clusters)
    {
        // Nothing selected: the page says so and makes no cluster.
        wxTEST_DIALOG(Send(c.id), ExpectBox("Information", "No shapes selected !"));
        EXPECT_EQ(m_frame->m_clusterShape, c.shape) << c.id;
        EXPECT_TRUE(Page()->m_clusters.empty());
    }
}

TEST_F(DispatchTest, ZoomMagnetFullScreenUndoAndRedoActOnThePage)
{
    Send(ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(Page()->m_zoomTarget, 1.2);
    ASSERT_TRUE(PumpUntil([&] { return !Page()->m_zoomTimer.IsRunning(); }));
    EXPECT_DOUBLE_EQ(Page()->m_zoom, 1.2);
    Send(ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(Page()->m_zoomTarget, 1.0);
    ASSERT_TRUE(PumpUntil([&] { return !Page()->m_zoomTimer.IsRunning(); }));

    // The magnet flips once per command, through the menu and the ribbon.
    GiveBars();
    Send(ID_MAGNET);
    EXPECT_TRUE(Page()->m_magnet);
    EXPECT_TRUE(Bar(&HexlumeFrame::m_magnetBar)->m_pressed[ID_MAGNET]);
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAGNET);
    m_frame->ProcessWindowEvent(click);
    EXPECT_FALSE(Page()->m_magnet);
    EXPECT_FALSE(Bar(&HexlumeFrame::m_magnetBar)->m_pressed[ID_MAGNET]);

    Send(ID_FULL_SCREEN);
    EXPECT_TRUE(m_frame->IsFullScreen());
    Send(ID_FULL_SCREEN);
    EXPECT_FALSE(m_frame->IsFullScreen());

    Page()->PushUndo();
    AddRect(wxRect(0, 0, 50, 50));
    Send(ID_UNDO);
    EXPECT_TRUE(Page()->m_shapes.empty());
    Send(ID_REDO);
    EXPECT_EQ(Page()->m_shapes.size(), 1u);

    // Without a page these commands do nothing, and say nothing.
    m_frame->m_notebook->DeleteAllPages();
    for (int id :
         {int(ID_ZOOM_IN), int(ID_MAGNET), int(ID_UNDO), int(ID_DELETE), int(ID_BREAK_LINK),
          int(wxID_COPY), int(wxID_PASTE), int(wxID_CUT), int(ID_UNCLUSTER), int(ID_SAVE),
          int(ID_SAVE_PICTURE), int(ID_ALIGN_LEFT), int(ID_COLLAPSE)})
        Send(id);
}

TEST_F(DispatchTest, CreatingAClusterNeedsASelection)
{
    wxTEST_DIALOG(Send(ID_CLUSTER), ExpectBox("Message", "You must select at least one shape "
                                                         "to create a cluster"));
    EXPECT_TRUE(Page()->m_clusters.empty());
}

TEST_F(DispatchTest, AlignmentsBringEdgesAndCentresOntoTheFirstSelectedObject)
{
    const struct
    {
        int id;
        wxRect reference;
        wxRect other;
        wxPoint moved; // the other's top-left corner afterwards
    } cases[] = {
        {ID_ALIGN_LEFT, {40, 10, 100, 50}, {300, 200, 30, 30}, {40, 200}},
        {ID_ALIGN_RIGHT, {40, 10, 100, 50}, {300, 200, 30, 30}, {110, 200}},
        {ID_ALIGN_TOP, {40, 10, 100, 50}, {300, 200, 30, 30}, {300, 10}},
        {ID_ALIGN_BOTTOM, {40, 10, 100, 50}, {300, 200, 30, 30}, {300, 30}},
        // Centres: (left + right) / 2 with right = x + w - 1, integer halves.
        {ID_ALIGN_CENTER, {0, 0, 100, 100}, {500, 500, 51, 10}, {24, 500}},
        {ID_ALIGN_CENTER, {0, 0, 100, 100}, {500, 500, 100, 10}, {-1, 500}},
        {ID_ALIGN_CENTER, {0, 0, 51, 100}, {500, 500, 51, 10}, {0, 500}},
        {ID_ALIGN_MIDDLE, {0, 0, 100, 100}, {500, 500, 10, 51}, {500, 24}},
        {ID_ALIGN_MIDDLE, {0, 0, 100, 100}, {500, 500, 10, 100}, {500, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        HexlumeCanvas* page = Page();
        page->m_selection = {AddRect(c.reference), AddRect(c.other)};
        page->m_modified = false;
        const size_t steps = page->m_history.UndoCount();
        Send(c.id);
        EXPECT_EQ(page->m_selection[0]->m_rect, c.reference);
        EXPECT_EQ(page->m_selection[1]->m_rect.GetPosition(), c.moved);
        // A move like any other: one undo step, and a change to save.
        EXPECT_TRUE(page->m_modified);
        EXPECT_EQ(page->m_history.UndoCount(), std::min(steps + 1, UndoHistory::Depth));
        ASSERT_TRUE(page->m_history.NewestUndo());
        const Snapshot* pBefore = page->m_history.NewestUndo();
        ASSERT_GT(pBefore->ShapeCount(), 0u);
        const std::unique_ptr<Shape> pOther(pBefore->CopyOfShape(pBefore->ShapeCount() - 1));
        EXPECT_EQ(pOther->m_rect, c.other);
    }

    // A cluster first: the others come onto its rectangle. One object alone
    // moves nothing.
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, Page());
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(700, 700, 300, 200);
    Page()->m_clusters.push_back(pCluster);
    Shape* pShape = AddRect(wxRect(10, 10, 50, 50));
    Page()->m_selection = {pCluster, pShape, nullptr};
    Send(ID_ALIGN_RIGHT);
    EXPECT_EQ(pShape->m_rect.GetPosition(), wxPoint(950, 10));
    Page()->m_selection = {pShape};
    Send(ID_ALIGN_LEFT);
    EXPECT_EQ(pShape->m_rect.GetPosition(), wxPoint(950, 10));
}

TEST_F(DispatchTest, IdsWithoutAnActionAreReportedOnceAsUnknown)
{
    for (int id : {int(ID_GROUP), int(ID_REORGANISE), 6999, int(ID_SHOW_NUMBERS)})
    {
        LogCapture log;
        Send(id);
        EXPECT_EQ(log.Count(wxLOG_Warning), 1) << id;
        EXPECT_TRUE(log.Contains(wxString::Format("Commande inconnue : ID = %d", id)));
        EXPECT_EQ(m_frame->m_lastCommand, id);
    }
    // Known ids say nothing, however many bindings they have (help with a
    // site set).
    LogCapture log;
    RecordingLauncher browser;
    m_frame->m_siteUrl = "http://127.0.0.1:8080";
    for (int id :
         {int(wxID_CUT), int(ID_UNCLUSTER), int(ID_ALIGN_TOP), int(ID_LINE), int(ID_HOW_TO)})
        Send(id);
    wxTEST_DIALOG(Send(ID_SAVE_TIFF),
                  ExpectFileDialog("Save as a Picture", "TIFF files (*.tif)|*.tif",
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, ""));
    EXPECT_EQ(browser.m_urls.size(), 1u);
    const wxString about =
        "HexlumePro version: 1.1.0\n" + wxGetLibraryVersionInfo().GetVersionString();
    wxTEST_DIALOG(Send(wxID_ABOUT), ExpectBox("HexlumePro info", about));
    wxTEST_DIALOG(Send(ID_NEW_WITH_SHAPES), wxExpectDismissableModal<AddShapesDlg>(wxID_CANCEL));
    EXPECT_EQ(log.Count(wxLOG_Warning), 0);
    EXPECT_EQ(log.Count(wxLOG_Error), 0);
}

TEST_F(DispatchTest, TheUpdateHandlerKeepsTheRibbonInLineWithThePage)
{
    // Without bars it does nothing, and lets the event go on.
    EXPECT_TRUE(Update(ID_SAVE));

    GiveBars();
    StateBar* pSave = Bar(&HexlumeFrame::m_saveBar);
    StateBar* pActions = Bar(&HexlumeFrame::m_actionsBar);
    StateBar* pDevelop = Bar(&HexlumeFrame::m_developBar);

    // The Save panel is there for any page, modified or not, empty or not.
    for (bool modified : {false, true})
    {
        Page()->m_modified = modified;
        for (int id : {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT, ID_MAGNET})
            EXPECT_TRUE(Update(id));
        for (int id : {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT})
            EXPECT_TRUE(pSave->m_enabled[id]) << id << " modified " << modified;
    }

    Update(ID_DELETE);
    EXPECT_FALSE(pActions->m_enabled[ID_ERASE_NOTE]);
    Update(ID_COLLAPSE);
    EXPECT_FALSE(pDevelop->m_enabled[ID_DISTILL]);
    Shape* pShape = AddRect(wxRect(0, 0, 10, 10));
    Update(ID_LINK);
    EXPECT_TRUE(pActions->m_enabled[ID_DELETE]);
    EXPECT_TRUE(pActions->m_enabled[ID_ERASE_NOTE]);
    Update(wxID_COPY);
    EXPECT_FALSE(pActions->m_enabled[wxID_COPY]);
    Page()->m_selection = {pShape};
    Update(wxID_COPY);
    EXPECT_TRUE(pActions->m_enabled[wxID_COPY]);

    Page()->m_magnet = true;
    Update(ID_MAGNET);
    EXPECT_TRUE(Bar(&HexlumeFrame::m_magnetBar)->m_pressed[ID_MAGNET]);

    // The same state again repaints nothing: updates of every id come at
    // every idle time, one after the other.
    auto idlePass = [this]
    {
        for (int id : {int(ID_SAVE), int(ID_MAGNET), int(ID_SAVE_TEXT), int(wxID_COPY),
                       int(ID_DELETE), int(ID_COLLAPSE), int(ID_SAVE_AS), int(ID_CLUSTER),
                       int(ID_EDIT_PROPERTIES), int(ID_ZOOM_FIT), 6999})
            Update(id);
    };
    idlePass();
    std::vector<StateBar*> bars;
    for (const auto& entry : m_bars)
        bars.push_back(entry.second);
    std::vector<int> changes;
    for (StateBar* pBar : bars)
        changes.push_back(pBar->m_changes + pBar->m_refreshes);
    for (int i = 0; i < 5; ++i)
        idlePass();
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i]->m_changes + bars[i]->m_refreshes, changes[i]) << "bar " << i;

    // No page: the page's bars are disabled and the event stops here.
    Page()->m_selection.clear();
    m_frame->m_notebook->DeleteAllPages();
    EXPECT_FALSE(Update(ID_SAVE));
    for (int id : {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT})
        EXPECT_FALSE(pSave->m_enabled[id]) << id;
    EXPECT_FALSE(pDevelop->m_enabled[ID_EXPAND]);
    EXPECT_FALSE(Bar(&HexlumeFrame::m_magnetBar)->m_enabled[ID_MAGNET]);
    EXPECT_FALSE(Bar(&HexlumeFrame::m_brainstormingBar)->m_enabled[ID_ASK_AI]);
}

TEST_F(DispatchTest, EditingCommandsReachThePageAndEndTheTextBeingTyped)
{
    g_shapeClipboard.Clear();
    HexlumeCanvas* page = Page();
    Shape* pFirst = AddRect(wxRect(10, 10, 180, 135));
    Shape* pSecond = AddRect(wxRect(400, 10, 180, 135));

    // Any command first gives the text being typed to its object.
    page->StartTextEdit(pFirst);
    ASSERT_NE(page->m_textCtrl, nullptr);
    page->m_textCtrl->SetValue("typed before the command");
    Send(ID_ZOOM_IN);
    EXPECT_EQ(pFirst->m_text, "typed before the command");
    EXPECT_EQ(page->m_textCtrl, nullptr);

    page->m_selection = {pFirst};
    Send(wxID_COPY);
    EXPECT_EQ(g_shapeClipboard.Held().size(), 1u);
    Send(wxID_PASTE);
    EXPECT_EQ(page->m_shapes.size(), 3u);

    // Cut does what it says: the object goes to the clipboard and off the page.
    page->m_modified = false;
    page->m_selection = {pSecond};
    Send(wxID_CUT);
    EXPECT_EQ(page->m_shapes.size(), 2u);
    EXPECT_TRUE(std::find(page->m_shapes.begin(), page->m_shapes.end(), pSecond) ==
                page->m_shapes.end());
    ASSERT_EQ(g_shapeClipboard.Held().size(), 1u);
    EXPECT_EQ(g_shapeClipboard.Held()[0]->m_rect.GetPosition(), wxPoint(400, 10));
    EXPECT_TRUE(page->m_modified);

    page->m_selection = {pFirst};
    Send(ID_DELETE);
    EXPECT_EQ(page->m_shapes.size(), 1u);

    // Uncluster dissolves the selected cluster: its members are free again.
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, page);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(600, 600, 400, 300);
    Shape* pMember = AddRect(wxRect(650, 650, 100, 80));
    pCluster->AddMember(pMember);
    page->m_clusters.push_back(pCluster);
    page->m_selection = {pCluster};
    Send(ID_UNCLUSTER);
    EXPECT_TRUE(page->m_clusters.empty());
    EXPECT_TRUE(std::find(page->m_shapes.begin(), page->m_shapes.end(), pMember) !=
                page->m_shapes.end());
    EXPECT_FALSE(pMember->m_isClustered);
    g_shapeClipboard.Clear();
}
