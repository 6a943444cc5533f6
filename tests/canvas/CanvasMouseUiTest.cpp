// Editing a model in a real main window with the real pointer and keyboard:
// creating with a tool, dragging, drawing an arrow, typing a free title,
// Alt-clicks, and keys that reach the page and not also the menu.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FrameTestUtil.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"

namespace
{

class PageUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas = m_frame.ShowAtCorner();
        ASSERT_NE(m_canvas, nullptr);
        PumpEvents(200);
        m_canvas->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_canvas; }));
        m_frame->Bind(wxEVT_MENU, &PageUiTest::OnMenu, this);
        m_motionCanvas = m_canvas;
        m_canvas->Bind(wxEVT_MOTION, &PageUiTest::OnMotion, this);
    }
    void TearDown() override
    {
        if (m_frame.Alive())
            m_frame->Unbind(wxEVT_MENU, &PageUiTest::OnMenu, this);
        if (m_motionCanvas)
            m_motionCanvas->Unbind(wxEVT_MOTION, &PageUiTest::OnMotion, this);
        // No key or button may stay down for the next test.
        m_sim.MouseUp();
        PumpEvents(20);
    }

    // Window point of the page to screen, and moves there. On a loaded
    // machine the page may see the move well after the pointer made it: a
    // move to another point waits until the page has handled it.
    void MoveTo(const wxPoint& windowPt)
    {
        const bool moves = m_canvas->ScreenToClient(wxGetMousePosition()) != windowPt;
        m_sim.MouseMove(m_canvas->ClientToScreen(windowPt));
        PumpUntil([&] { return m_canvas->ScreenToClient(wxGetMousePosition()) == windowPt; });
        if (moves)
            PumpUntil([&] { return m_lastMotion == windowPt; });
        PumpEvents(20);
    }
    void OnMotion(wxMouseEvent& event)
    {
        m_lastMotion = event.GetPosition();
        event.Skip();
    }
    // A second press close to the last one and soon after it is a double
    // click, which sends no press of its own: wait until it would not be.
    void BeforePress(const wxPoint& windowPt)
    {
        const wxPoint gap = windowPt - m_lastPress;
        if (std::abs(gap.x) <= 10 && std::abs(gap.y) <= 10)
        {
            const wxLongLong wait = m_lastPressTime + 600 - wxGetLocalTimeMillis();
            if (wait > 0)
                PumpEvents(int(wait.GetValue()));
        }
        m_lastPress = windowPt;
        m_lastPressTime = wxGetLocalTimeMillis();
    }
    void ClickAt(const wxPoint& windowPt, int button = wxMOUSE_BTN_LEFT)
    {
        MoveTo(windowPt);
        BeforePress(windowPt);
        m_sim.MouseClick(button);
        PumpEvents(60);
    }
    void DragBetween(const wxPoint& from, const wxPoint& to)
    {
        MoveTo(from);
        BeforePress(from);
        m_sim.MouseDown();
        PumpEvents(40);
        for (int i = 1; i <= 5; ++i)
            MoveTo(from + wxPoint((to.x - from.x) * i / 5, (to.y - from.y) * i / 5));
        m_sim.MouseUp();
        PumpEvents(60);
    }
    wxPoint ModelAt(wxPoint windowPt)
    {
        m_canvas->DeviceToLogical(windowPt);
        return windowPt;
    }
    static wxPoint Centre(const Shape* shape)
    {
        return wxPoint(shape->m_rect.x + shape->m_rect.width / 2,
                       shape->m_rect.y + shape->m_rect.height / 2);
    }
    wxPoint WindowAt(wxPoint modelPt)
    {
        m_canvas->LogicalToDevice(modelPt);
        return modelPt;
    }
    // The menu commands one key press caused.
    std::vector<int> Press(int key, int modifiers)
    {
        m_commands.clear();
        m_sim.Char(key, modifiers);
        PumpEvents(150);
        return m_commands;
    }
    void OnMenu(wxCommandEvent& event)
    {
        m_commands.push_back(event.GetId());
        event.Skip();
    }

    FrameGuard m_frame;
    HexlumeCanvas* m_canvas = nullptr;
    wxUIActionSimulator m_sim;
    std::vector<int> m_commands;
    wxPoint m_lastPress{-100, -100};
    wxWeakRef<HexlumeCanvas> m_motionCanvas;
    wxPoint m_lastMotion{-1, -1};
    wxLongLong m_lastPressTime;
};

using Ids = std::vector<int>;

} // namespace

// A person draws: a hexagon with its tool, moves it, adds a rectangle, joins
// the two with an arrow and types a free title ended by Return.
TEST_F(PageUiTest, DrawMoveConnectAndTitle)
{
    m_canvas->SetTool(ID_HEXAGON);
    ClickAt(wxPoint(300, 250));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    Shape* pHex = m_canvas->m_shapes[0];
    EXPECT_EQ(pHex->m_objName, "HEX");
    EXPECT_EQ(Centre(pHex), ModelAt(wxPoint(300, 250)));
    EXPECT_TRUE(m_canvas->m_modified);

    m_canvas->SetTool(ID_SELECTION);
    const wxRect before = pHex->m_rect;
    DragBetween(wxPoint(300, 250), wxPoint(360, 330));
    EXPECT_EQ(pHex->m_rect.GetTopLeft(), before.GetTopLeft() + wxPoint(60, 80));
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_FALSE(m_canvas->HasCapture());

    m_canvas->SetTool(ID_RECTANGLE);
    ClickAt(wxPoint(800, 330));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    Shape* pRect = m_canvas->m_shapes[1];

    m_canvas->SetTool(ID_CURVED_ARROW);
    DragBetween(WindowAt(Centre(pHex)), WindowAt(Centre(pRect)));
    ASSERT_EQ(m_canvas->m_arrows.size(), 1u);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_tail, pHex);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_head, pRect);
    EXPECT_EQ(m_canvas->m_arrows[0]->m_arrowStyle, 4);
    EXPECT_EQ(pHex->m_rect.GetTopLeft(), before.GetTopLeft() + wxPoint(60, 80));

    m_canvas->SetTool(ID_FREE_TITLE);
    ClickAt(wxPoint(300, 600));
    ASSERT_NE(m_canvas->m_textCtrl, nullptr);
    wxWeakRef<wxTextCtrl> ctrl(m_canvas->m_textCtrl);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == ctrl.get(); }));
    EXPECT_EQ(m_frame->m_statusBar->GetStatusText(0), "Press \"Enter\" to stop editing");
    m_sim.Text("Big idea");
    PumpEvents(100);
    m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !ctrl; }));
    ASSERT_EQ(m_canvas->m_shapes.size(), 3u);
    Shape* pTitle = m_canvas->m_shapes[2];
    EXPECT_EQ(pTitle->m_objName, "TITLE");
    EXPECT_EQ(pTitle->m_text, "Big idea");
    EXPECT_EQ(pTitle->m_rect.GetTopLeft(), ModelAt(wxPoint(300, 600)));
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
    EXPECT_EQ(m_frame->m_statusBar->GetStatusText(0), "");
    // The keys are the page's again.
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_canvas; }));

    // Editing the title's text in place, ended by a press on the page.
    m_canvas->SetTool(ID_FREE_TITLE);
    ClickAt(WindowAt(Centre(pTitle)));
    ASSERT_NE(m_canvas->m_textCtrl, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_canvas->m_textCtrl; }));
    m_sim.Text("!");
    PumpEvents(100);
    ClickAt(wxPoint(1000, 650));
    EXPECT_EQ(pTitle->m_text, "Big idea!");
    EXPECT_EQ(m_canvas->m_textCtrl, nullptr);
}

// Alt adds the pressed object to the selection; a drag then moves every
// selected object by the same amount.
TEST_F(PageUiTest, AltClickAddsToTheSelectionAndDragsMoveAll)
{
    m_canvas->SetTool(ID_RECTANGLE);
    ClickAt(wxPoint(250, 200));
    ClickAt(wxPoint(650, 200));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    Shape* pA = m_canvas->m_shapes[0];
    Shape* pB = m_canvas->m_shapes[1];
    m_canvas->SetTool(ID_SELECTION);

    ClickAt(wxPoint(250, 200));
    m_sim.KeyDown(WXK_ALT);
    ASSERT_TRUE(PumpUntil([] { return wxGetKeyState(WXK_ALT); }));
    ClickAt(wxPoint(650, 200));
    ClickAt(wxPoint(650, 200)); // already selected: stays, once
    m_sim.KeyUp(WXK_ALT);
    ASSERT_TRUE(PumpUntil([] { return !wxGetKeyState(WXK_ALT); }));
    ASSERT_EQ(m_canvas->m_selection.size(), 2u);
    EXPECT_TRUE(pA->m_selected && pB->m_selected);

    const wxPoint a = pA->m_rect.GetTopLeft();
    const wxPoint b = pB->m_rect.GetTopLeft();
    // The drag starts on pA with Alt held, so the selection stays.
    m_sim.KeyDown(WXK_ALT);
    ASSERT_TRUE(PumpUntil([] { return wxGetKeyState(WXK_ALT); }));
    DragBetween(wxPoint(250, 200), wxPoint(300, 280));
    m_sim.KeyUp(WXK_ALT);
    ASSERT_TRUE(PumpUntil([] { return !wxGetKeyState(WXK_ALT); }));
    EXPECT_EQ(pA->m_rect.GetTopLeft(), a + wxPoint(50, 80));
    EXPECT_EQ(pB->m_rect.GetTopLeft(), b + wxPoint(50, 80));
}

// Keys the page acts on do not also run the menu's accelerator of the same
// key; the others reach the menu.
TEST_F(PageUiTest, KeysActOnceAndTheRestReachTheMenu)
{
    m_canvas->SetTool(ID_RECTANGLE);
    ClickAt(wxPoint(250, 200));
    ClickAt(wxPoint(650, 200));
    m_canvas->SetTool(ID_SELECTION);
    ClickAt(wxPoint(250, 200));
    ASSERT_EQ(m_canvas->m_selection.size(), 1u);
    ASSERT_EQ(wxWindow::FindFocus(), m_canvas);

    EXPECT_EQ(Press('C', wxMOD_CONTROL), Ids{});
    EXPECT_EQ(Press('V', wxMOD_CONTROL), Ids{});
    EXPECT_EQ(m_canvas->m_shapes.size(), 3u);
    EXPECT_EQ(Press(WXK_NUMPAD_ADD, wxMOD_NONE), Ids{});
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-9);
    EXPECT_EQ(Press(WXK_NUMPAD_SUBTRACT, wxMOD_NONE), Ids{});
    EXPECT_EQ(Press(WXK_DELETE, wxMOD_NONE), Ids{});
    EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
    EXPECT_EQ(Press('Z', wxMOD_CONTROL), Ids{ID_UNDO});
    EXPECT_EQ(Press('N', wxMOD_CONTROL), Ids{ID_NEW});
}

// The shape menu shows Ctrl+X beside "Cut" (GTK's key for the stock item):
// pressed on the page, it cuts what is selected, and Ctrl+V, shown beside
// "Paste", brings it back.
TEST_F(PageUiTest, CtrlXCutsAsTheShapeMenuShows)
{
    m_canvas->SetTool(ID_RECTANGLE);
    ClickAt(wxPoint(250, 200));
    ClickAt(wxPoint(650, 200));
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    Shape* pKept = m_canvas->m_shapes[1];
    m_canvas->SetTool(ID_SELECTION);
    ClickAt(wxPoint(250, 200));
    ASSERT_EQ(m_canvas->m_selection.size(), 1u);
    ASSERT_EQ(wxWindow::FindFocus(), m_canvas);

    EXPECT_EQ(Press('X', wxMOD_CONTROL), Ids{});
    EXPECT_EQ(m_canvas->m_shapes, (std::vector<Shape*>{pKept}));
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_EQ(Press('V', wxMOD_CONTROL), Ids{});
    EXPECT_EQ(m_canvas->m_shapes.size(), 2u);
    g_shapeClipboard.Clear();
}

// A right press ends an open edit before its menu opens.
TEST_F(PageUiTest, RightPressEndsTheEditAndOpensTheMenu)
{
    m_canvas->SetTool(ID_HEXAGON);
    ClickAt(wxPoint(300, 250));
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    Shape* pHex = m_canvas->m_shapes[0];
    m_canvas->SetTool(ID_FREE_TITLE);
    ClickAt(wxPoint(300, 250));
    ASSERT_NE(m_canvas->m_textCtrl, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_canvas->m_textCtrl; }));
    m_sim.Text("renamed");
    PumpEvents(100);

    // The menu is modal: Escape, again until it closes (a slow machine may
    // give it the keyboard late), closes it.
    bool menuOpened = false;
    bool menuClosed = false;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { m_sim.Char(WXK_ESCAPE); });
    auto onMenuOpen = [&](wxMenuEvent& event)
    {
        if (!menuOpened)
            closer.Start(200);
        menuOpened = true;
        event.Skip();
    };
    auto onMenuClose = [&](wxMenuEvent& event)
    {
        closer.Stop();
        menuClosed = menuOpened;
        event.Skip();
    };
    m_frame->Bind(wxEVT_MENU_OPEN, onMenuOpen);
    m_frame->Bind(wxEVT_MENU_CLOSE, onMenuClose);
    // Near the hexagon's top, clear of the text control over its middle.
    ClickAt(wxPoint(300, 170), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return menuClosed; }));
    m_frame->Unbind(wxEVT_MENU_OPEN, onMenuOpen);
    m_frame->Unbind(wxEVT_MENU_CLOSE, onMenuClose);
    PumpEvents(200);
    EXPECT_EQ(pHex->m_text, "renamed");
    EXPECT_EQ(m_canvas->m_textCtrl, nullptr);
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
    EXPECT_EQ(std::count(m_canvas->m_selection.begin(), m_canvas->m_selection.end(), pHex), 1);
}

// The free-title entry opens at the mouse, 400 pixels wide. Near the right
// edge of the page it must not scroll the page sideways (the toolkit scrolls
// a focused child into view), now or when the title is placed.
TEST_F(PageUiTest, ATitleTypedNearTheRightEdgeDoesNotScrollThePage)
{
    const wxSize client = m_canvas->GetClientSize();
    int viewX = -1, viewY = -1;
    m_canvas->GetViewStart(&viewX, &viewY);
    ASSERT_EQ(viewX, 0);
    m_canvas->SetTool(ID_FREE_TITLE);
    const wxPoint nearEdge(client.x - 60, client.y / 2);
    ClickAt(nearEdge);
    ASSERT_NE(m_canvas->m_textCtrl, nullptr);
    m_canvas->GetViewStart(&viewX, &viewY);
    EXPECT_EQ(viewX, 0) << "opening the entry";
    EXPECT_EQ(viewY, 0);
    // The entry lies within the page's window, where it can be read.
    const wxRect entry = m_canvas->m_textCtrl->GetRect();
    EXPECT_LE(entry.GetRight(), client.x);
    EXPECT_GE(entry.x, 0);

    m_sim.Text("edge");
    m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return m_canvas->m_textCtrl == nullptr; }));
    PumpEvents(150);
    m_canvas->GetViewStart(&viewX, &viewY);
    EXPECT_EQ(viewX, 0) << "placing the title";
    ASSERT_FALSE(m_canvas->m_shapes.empty());
    EXPECT_EQ(m_canvas->m_shapes.back()->m_text, "edge");
    EXPECT_EQ(m_canvas->m_shapes.back()->m_rect.GetTopLeft(), ModelAt(nearEdge));
}
