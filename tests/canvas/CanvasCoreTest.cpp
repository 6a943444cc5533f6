// The page object itself: defaults, preferences, tools and cursors, ribbon
// toggles, coordinates, status texts, focus and the leave-window rule.
#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include "CanvasFixture.h"
#include "canvas/CommandIds.h"

namespace
{
// The ids each shapes-bar RecordingBar is built with; OnlyTheCurrentToolsToggleIsChecked compares
// the set of checked ids against subsets of this list.
const std::vector<int> kShapesToggles = {ID_CIRCLE,       ID_RECTANGLE,         ID_HEXAGON,
                                         ID_FLAT_HEXAGON, ID_ROUNDED_RECTANGLE, ID_FREE_TITLE,
                                         ID_LINE};
// The ids of the actions-bar toggles. ID_PANNING, ID_UNCLUSTER, the arrow tools and the colour
// tools are in neither list, so those cases expect both bars fully released.
const std::vector<int> kActionsToggles = {ID_SELECTION,  ID_DELETE,   ID_LINK,
                                          ID_BREAK_LINK, ID_ADD_NOTE, ID_ERASE_NOTE};
} // namespace

TEST_F(LoneCanvasTest, PageWithoutMainWindowTakesBuiltInDefaults)
{
    // A null m_frame is the precondition here: with a main window the page copies the window's
    // preferences instead, as MainWindowPreferencesReachNewPages shows.
    EXPECT_EQ(m_canvas->m_frame, nullptr);
    EXPECT_EQ(m_canvas->m_fillColour, wxColour(0, 255, 255));
    EXPECT_EQ(m_canvas->m_textColour, wxColour(0, 0, 0));
    EXPECT_EQ(m_canvas->m_clusterColour, wxColour(147, 112, 219));
    // This separately pins the cluster colour as fully opaque rather than a translucent tint.
    EXPECT_EQ(m_canvas->m_clusterColour.Alpha(), wxALPHA_OPAQUE);
    EXPECT_EQ(m_canvas->m_shapeFontSize, 12);
    EXPECT_EQ(m_canvas->m_clusterFontSize, 16);
    EXPECT_EQ(m_canvas->m_titleFontSize, 18);
    EXPECT_EQ(m_canvas->m_numberFontSize, 12);
    // The page's m_zoom and the window's scale both start at 1; later tests set the two together
    // to keep them equal.
    EXPECT_EQ(m_canvas->m_zoom, 1.0);
    EXPECT_EQ(m_canvas->GetScaleX(), 1.0);
    EXPECT_EQ(m_canvas->m_tool, 0);
    EXPECT_TRUE(m_canvas->m_showIcons);
    EXPECT_FALSE(m_canvas->m_showNumbers);
    // A 2000 by 2000 virtual area scrolled in 16-pixel units is 125 units each way; Scroll(2, 3)
    // in WindowAndModelPointsConvertBothWays therefore means 32 and 48 pixels.
    EXPECT_EQ(m_canvas->GetVirtualSize(), wxSize(2000, 2000));
    int ppuX = 0, ppuY = 0;
    m_canvas->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    EXPECT_EQ(ppuX, 16);
    EXPECT_EQ(ppuY, 16);
    // wxBG_STYLE_PAINT means the paint handler draws the whole background itself.
    EXPECT_EQ(m_canvas->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_FALSE(m_canvas->m_zoomTimer.IsRunning());
}

TEST_F(LoneCanvasTest, ToolsWithoutMainWindowChangeOnlyTheTool)
{
    m_canvas->SetTool(ID_RECTANGLE);
    EXPECT_EQ(m_canvas->m_tool, ID_RECTANGLE);
    m_canvas->SetPanningTool();
    EXPECT_EQ(m_canvas->m_tool, ID_PANNING);
    // With no main window UpdateStatus has no status bar to write to and must simply return.
    m_canvas->UpdateStatus(); // no status bar to write to
    m_canvas->ZoomInAtMouse();
    // One zoom-in step multiplies by 1.2, so 1.0 becomes 1.2; EXPECT_NEAR absorbs floating-point
    // rounding.
    EXPECT_NEAR(m_canvas->m_zoom, 1.2, 1e-12);
}

TEST(CanvasPreferences, MainWindowPreferencesReachNewPages)
{
    auto* frame = new HexlumeFrame(nullptr, wxID_ANY);
    frame->m_shapeColour = wxColour(10, 20, 30);
    frame->m_clusterColour = wxColour(40, 50, 60);
    frame->m_textColour = wxColour(70, 80, 90);
    frame->m_shapeFontSize = 9;
    frame->m_clusterFontSize = 21;
    frame->m_titleFontSize = 25;
    frame->m_numberFontSize = 7;
    // CreateCanvas copies the frame's values into the new page; the frame's m_shapeColour becomes
    // the page's m_fillColour.
    HexlumeCanvas* canvas = frame->CreateCanvas();
    EXPECT_EQ(canvas->m_frame, frame);
    EXPECT_EQ(canvas->m_fillColour, wxColour(10, 20, 30));
    EXPECT_EQ(canvas->m_clusterColour, wxColour(40, 50, 60));
    EXPECT_EQ(canvas->m_textColour, wxColour(70, 80, 90));
    EXPECT_EQ(canvas->m_shapeFontSize, 9);
    EXPECT_EQ(canvas->m_clusterFontSize, 21);
    EXPECT_EQ(canvas->m_titleFontSize, 25);
    EXPECT_EQ(canvas->m_numberFontSize, 7);

    // Later preference changes do not reach an existing page by themselves.
    frame->m_shapeColour = *wxRED;
    EXPECT_EQ(canvas->m_fillColour, wxColour(10, 20, 30));
    canvas->Destroy();
    frame->Destroy();
    // wxWidgets defers a top-level window's Destroy to idle time, so events are pumped to let the
    // deletion finish before the test ends.
    PumpEvents(1);
}

// The whole tool-to-cursor table, including ids that are no tool.
TEST_F(FramedCanvasTest, EveryToolShowsItsCursor)
{
    // slot is an index into m_cursors, or -1 when a stock cursor is shown instead; stock is only
    // checked in that case.
    struct Case
    {
        int tool;
        int slot;
        wxStockCursor stock;
    };
    // Both colour tools share slot 9, and ids that are no tool (ID_UNCLUSTER, ID_ZOOM_IN, 0) fall
    // back to the arrow.
    const Case cases[] = {
        {ID_CIRCLE, 2, wxCURSOR_NONE},
        {ID_RECTANGLE, 3, wxCURSOR_NONE},
        {ID_HEXAGON, 1, wxCURSOR_NONE},
        {ID_FLAT_HEXAGON, 0, wxCURSOR_NONE},
        {ID_ROUNDED_RECTANGLE, 4, wxCURSOR_NONE},
        {ID_FREE_TITLE, -1, wxCURSOR_IBEAM},
        {ID_SELECTION, -1, wxCURSOR_ARROW},
        {ID_DELETE, 8, wxCURSOR_NONE},
        {ID_PANNING, 14, wxCURSOR_NONE},
        {ID_LINK, 5, wxCURSOR_NONE},
        {ID_BREAK_LINK, 7, wxCURSOR_NONE},
        {ID_ADD_NOTE, 12, wxCURSOR_NONE},
        {ID_ERASE_NOTE, 13, wxCURSOR_NONE},
        {ID_SHAPE_COLOUR, 9, wxCURSOR_NONE},
        {ID_TEXT_COLOUR, 9, wxCURSOR_NONE},
        {ID_STAIRS_ARROW, -1, wxCURSOR_CROSS},
        {ID_CURVED_ARROW, -1, wxCURSOR_CROSS},
        {ID_STRAIGHT_ARROW, -1, wxCURSOR_CROSS},
        {ID_LINE, -1, wxCURSOR_CROSS},
        {ID_UNCLUSTER, -1, wxCURSOR_ARROW},
        {ID_ZOOM_IN, -1, wxCURSOR_ARROW},
        {0, -1, wxCURSOR_ARROW},
    };
    // The inner loop at the end walks all 15 slots, indices 0 to 14, so the size must be exactly
    // 15.
    ASSERT_EQ(m_canvas->m_cursors.size(), 15u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        // GetToolCursor is static, so the table is checked once without a window and then again
        // through SetTool.
        const HexlumeCanvas::ToolCursor got = HexlumeCanvas::GetToolCursor(c.tool);
        EXPECT_EQ(got.slot, c.slot);
        if (c.slot < 0)
        {
            EXPECT_EQ(got.stock, c.stock);
        }

        // With a main window, SetTool also copies the tool into the frame.
        m_canvas->SetTool(c.tool);
        EXPECT_EQ(m_canvas->m_tool, c.tool);
        EXPECT_EQ(m_frame->m_tool, c.tool);
        const wxCursor shown = m_canvas->GetCursor();
        ASSERT_TRUE(shown.IsOk());
        // The shown cursor must match its expected slot and no other; a stock case (slot -1) must
        // match none of the 15 built cursors.
        for (int slot = 0; slot < 15; ++slot)
            EXPECT_EQ(shown.IsSameAs(m_canvas->m_cursors[slot]), slot == c.slot) << slot;
    }
}

TEST_F(LoneCanvasTest, CursorPicturesHaveTheirSizesAndHotSpots)
{
    struct Case
    {
        int slot;
        int size;
        wxPoint hotSpot; // (-1, -1): the picture's default, its top-left corner
    };
    // Slot 9 is the only 24-pixel picture; slot 11's hot spot lies on the top edge, halfway across
    // its 32 pixels.
    const Case cases[] = {
        {0, 32, {5, 5}},   {1, 32, {-1, -1}},  {2, 32, {-1, -1}}, {3, 32, {-1, -1}},
        {4, 32, {-1, -1}}, {5, 32, {5, 5}},    {7, 32, {5, 5}},   {8, 32, {5, 5}},
        {9, 24, {5, 5}},   {10, 32, {-1, -1}}, {11, 32, {16, 0}}, {12, 32, {5, 5}},
        {13, 32, {5, 5}},  {14, 32, {5, 5}},
    };
    ASSERT_EQ(m_canvas->m_cursors.size(), 15u);
    // Slot 6 is left unbuilt, both as a cursor and as a picture, which is why the table skips it.
    EXPECT_FALSE(m_canvas->m_cursors[6].IsOk()) << "slot 6 is never built";
    EXPECT_FALSE(HexlumeCanvas::GetCursorPicture(6).IsOk());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(m_canvas->m_cursors[c.slot].IsOk());
        const wxImage picture = HexlumeCanvas::GetCursorPicture(c.slot);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(c.size, c.size));
        EXPECT_TRUE(picture.HasMask()) << "cursors are transparent around their drawing";
        // A negative x means the picture must carry no hot-spot option at all, leaving the image
        // default.
        if (c.hotSpot.x < 0)
        {
            EXPECT_FALSE(picture.HasOption(wxIMAGE_OPTION_CUR_HOTSPOT_X));
        }
        else
        {
            EXPECT_EQ(picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), c.hotSpot.x);
            EXPECT_EQ(picture.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), c.hotSpot.y);
        }
    }

    // The moving cursor is drawn in two colours.
    const wxImage move = HexlumeCanvas::GetCursorPicture(10);
    // Each opaque pixel is packed as 0xRRGGBB into one number, so the set counts distinct colours;
    // pure red, for instance, gives 0xFF0000.
    std::set<unsigned long> colours;
    for (int y = 0; y < move.GetHeight(); ++y)
        for (int x = 0; x < move.GetWidth(); ++x)
            if (!move.IsTransparent(x, y))
                colours.insert((move.GetRed(x, y) << 16) | (move.GetGreen(x, y) << 8) |
                               move.GetBlue(x, y));
    EXPECT_EQ(colours.size(), 2u);
}

TEST_F(FramedCanvasTest, OnlyTheCurrentToolsToggleIsChecked)
{
    // The bars are parented to the frame and stored in its bar pointers, which is how SetTool
    // reaches them.
    auto* shapesBar = new RecordingBar(m_frame, kShapesToggles);
    auto* actionsBar = new RecordingBar(m_frame, kActionsToggles);
    m_frame->m_shapesBar = shapesBar;
    m_frame->m_actionsBar = actionsBar;

    struct Case
    {
        std::vector<int> tools;
        std::set<int> shapesChecked;
        std::set<int> actionsChecked;
    };
    // Each case sets two tools in turn, so the second must release the first's toggle even across
    // bars; for example ID_LINK then ID_SELECTION leaves only ID_SELECTION checked.
    const Case cases[] = {
        {{ID_RECTANGLE, ID_CIRCLE}, {ID_CIRCLE}, {}},
        {{ID_LINK, ID_SELECTION}, {}, {ID_SELECTION}},
        {{ID_HEXAGON, ID_DELETE}, {}, {ID_DELETE}},
        {{ID_SELECTION, ID_LINE}, {ID_LINE}, {}},
        {{ID_ERASE_NOTE, ID_FREE_TITLE}, {ID_FREE_TITLE}, {}},
        // Tools without a ribbon toggle leave every toggle released.
        {{ID_HEXAGON, ID_STRAIGHT_ARROW}, {}, {}},
        {{ID_ADD_NOTE, ID_PANNING}, {}, {}},
        {{ID_FLAT_HEXAGON, ID_UNCLUSTER}, {}, {}},
        {{ID_SELECTION, ID_SHAPE_COLOUR}, {}, {}},
    };
    for (const Case& c : cases)
    {
        // Every toggle is pressed first, so any toggle that SetTool fails to release shows up in
        // Checked().
        shapesBar->CheckAll();
        actionsBar->CheckAll();
        for (int tool : c.tools)
            m_canvas->SetTool(tool);
        // The trace names the last tool, the one whose toggle state is expected.
        SCOPED_TRACE(c.tools.back());
        EXPECT_EQ(shapesBar->Checked(), c.shapesChecked);
        EXPECT_EQ(actionsBar->Checked(), c.actionsChecked);
    }
    // SetPanningTool takes the same path as SetTool: the frame's tool, slot 14's cursor, and no
    // toggle id outside the bars' lists.
    m_canvas->SetPanningTool();
    EXPECT_EQ(m_frame->m_tool, ID_PANNING);
    EXPECT_TRUE(m_canvas->GetCursor().IsSameAs(m_canvas->m_cursors[14]));
    EXPECT_EQ(shapesBar->m_unknown + actionsBar->m_unknown, 0);
}

// With both bar pointers null, SetTool must still set the frame's tool and the cursor without
// touching a bar.
TEST_F(FramedCanvasTest, MissingRibbonBarsAreSkipped)
{
    m_frame->m_shapesBar = nullptr;
    m_frame->m_actionsBar = nullptr;
    m_canvas->SetTool(ID_CIRCLE);
    EXPECT_EQ(m_frame->m_tool, ID_CIRCLE);
    EXPECT_TRUE(m_canvas->GetCursor().IsSameAs(m_canvas->m_cursors[2]));
}

// UpdateStatus pushes this page's own tool back into the frame, overwriting another page's
// ID_SELECTION, and re-syncs the toggles; zoom 1.0 is written as 100%.
TEST_F(FramedCanvasTest, UpdateStatusReappliesToolAndWritesZoom)
{
    auto* shapesBar = new RecordingBar(m_frame, kShapesToggles);
    m_frame->m_shapesBar = shapesBar;
    m_canvas->SetTool(ID_HEXAGON);
    // Another page changed the main window's tool and toggles meanwhile.
    m_frame->m_tool = ID_SELECTION;
    shapesBar->CheckAll();
    // Status field 2 is blanked so that the zoom text can only come from UpdateStatus.
    m_frame->m_statusBar->SetStatusText("", 2);

    m_canvas->UpdateStatus();
    EXPECT_EQ(m_frame->m_tool, ID_HEXAGON);
    EXPECT_EQ(shapesBar->Checked(), std::set<int>{ID_HEXAGON});
    EXPECT_EQ(StatusText(2), "Zoom level : 100%");
}

TEST_F(FramedCanvasTest, FocusMakesThePageCurrentAndShowsItsFillStyle)
{
    // The second page gets a solid-colour flag and one zoom step (120%), so its state can be told
    // apart from m_canvas.
    HexlumeCanvas* other = m_frame->CreateCanvas();
    other->m_solidColour = true;
    other->ZoomInAtMouse();
    m_frame->m_currentCanvas = m_canvas;
    m_frame->m_solidColour = false;

    // The focus handler must make the focused page current, copy its m_solidColour to the frame,
    // write its zoom and skip the event so default focus handling still runs.
    wxFocusEvent focus(wxEVT_SET_FOCUS, other->GetId());
    focus.SetEventObject(other);
    other->ProcessWindowEvent(focus);
    EXPECT_EQ(m_frame->m_currentCanvas, other);
    EXPECT_TRUE(m_frame->m_solidColour);
    EXPECT_EQ(StatusText(2), "Zoom level : 120%");
    EXPECT_TRUE(focus.GetSkipped());
    other->Destroy();
}

// At zoom 2.0 with a scroll offset of (32, 48) pixels.
TEST_F(LoneCanvasTest, WindowAndModelPointsConvertBothWays)
{
    m_canvas->ZoomInAtMouse(); // any zoom: set directly below
    // m_zoom and the window scale are set to the same value.
    m_canvas->m_zoom = 2.0;
    m_canvas->SetScale(2.0, 2.0);
    // Scrolling is in 16-pixel units, so this is an offset of 32 by 48 pixels.
    m_canvas->Scroll(2, 3);
    int viewX = 0, viewY = 0;
    m_canvas->GetViewStart(&viewX, &viewY);
    ASSERT_EQ(wxPoint(viewX, viewY), wxPoint(2, 3));

    wxPoint pt(100, 100);
    // The model point is (device + offset) / zoom: (100+32)/2 = 66 and (100+48)/2 = 74.
    m_canvas->DeviceToLogical(pt);
    EXPECT_EQ(pt, wxPoint(66, 74));
    // Back again: 66*2-32 = 100 and 74*2-48 = 100.
    m_canvas->LogicalToDevice(pt);
    EXPECT_EQ(pt, wxPoint(100, 100));

    // Rounding to the nearest model point.
    pt = wxPoint(101, 101);
    // (101+32)/2 = 66.5 rounds to 67 and (101+48)/2 = 74.5 rounds to 75.
    m_canvas->DeviceToLogical(pt);
    EXPECT_EQ(pt, wxPoint(67, 75));
}

TEST_F(LoneCanvasTest, LeavingTheWindowAbandonsDragsButNotPanning)
{
    // Every drag state is switched on so the test can see which of them survive leaving the
    // window.
    m_canvas->m_dragging = true;
    m_canvas->m_lineHandle = 2;
    m_canvas->m_rubberBand = true;
    m_canvas->m_panning = true;
    m_canvas->m_clickPoint = wxPoint(10, 10);
    m_canvas->m_lastPoint = wxPoint(50, 60);

    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(m_canvas);
    m_canvas->ProcessWindowEvent(leave);
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_EQ(m_canvas->m_lineHandle, 0);
    EXPECT_EQ(m_canvas->m_draggedShape, nullptr);
    EXPECT_FALSE(m_canvas->m_rubberBand);
    EXPECT_TRUE(m_canvas->m_panning);
    EXPECT_TRUE(m_canvas->m_selection.empty());
    EXPECT_EQ(m_canvas->m_lastPoint, wxPoint(50, 60));
    // Leaving ends drags, handles and rubber banding, but panning and the last point stay; the
    // event is skipped so other handlers still see it.
    EXPECT_TRUE(leave.GetSkipped());
}

TEST_F(LoneCanvasTest, ContextMenuEventStopsAtThePage)
{
    bool reachedParent = false;
    // wxContextMenuEvent propagates like a command event, so a skipped one would reach this parent
    // handler.
    m_window->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { reachedParent = true; });
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, m_canvas->GetId(), wxPoint(10, 10));
    menu.SetEventObject(m_canvas);
    m_canvas->ProcessWindowEvent(menu);
    EXPECT_FALSE(menu.GetSkipped());
    EXPECT_FALSE(reachedParent);
}

TEST_F(LoneCanvasTest, PassThroughHandlersSkip)
{
    // Wheel, enter-window and kill-focus events must all be skipped so default processing still
    // runs.
    const wxEventType types[] = {wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW};
    for (wxEventType type : types)
    {
        wxMouseEvent event(type);
        event.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSkipped());
    }
    wxFocusEvent kill(wxEVT_KILL_FOCUS);
    kill.SetEventObject(m_canvas);
    m_canvas->ProcessWindowEvent(kill);
    EXPECT_TRUE(kill.GetSkipped());
}

TEST_F(LoneCanvasTest, TextSizeFollowsPointSize)
{
    const wxSize small = m_canvas->GetTextSize("Hexlume idea", 10);
    const wxSize large = m_canvas->GetTextSize("Hexlume idea", 20);
    EXPECT_GT(small.x, 0);
    EXPECT_GT(small.y, 0);
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
    // An empty string measures 0 wide.
    EXPECT_EQ(m_canvas->GetTextSize("", 12).x, 0);
    // The line feed makes a second line, so the text measures taller than one line.
    const wxSize twoLines = m_canvas->GetTextSize("Hexlume\nidea", 10);
    EXPECT_GT(twoLines.y, small.y);
    // A zoomed-out editor may ask for a size of nothing: the smallest font
    // measures instead (a font of no size would be the toolkit's default one).
    for (int size : {0, -3})
    {
        EXPECT_GT(m_canvas->GetTextSize("Hexlume idea", size).x, 0) << size;
        EXPECT_EQ(m_canvas->GetTextSize("Hexlume idea", size), m_canvas->GetTextSize("Hexlume idea", 1))
            << size;
    }
}
