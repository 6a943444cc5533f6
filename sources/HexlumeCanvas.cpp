/*
 * A scrolled page that owns the lists of shapes, clusters and arrows and paints them with a
 * buffered DC and a graphics context, drawing only the objects near the repainted area. The zoom
 * is the window's scale. It changes at once around the mouse or through timer-driven animations,
 * and every place that turns window pixels into model coordinates uses the view start times the
 * scroll rate, divided by the zoom. Tools pick a cursor from a table of XPM pictures and mirror
 * their state onto the frame's ribbon toggles. Undo and redo go through m_history, and before any
 * restore DropModelPointers clears every pointer the page keeps into its objects.
 */
#include "HexlumeCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Arrow.h"
#include "Cluster.h"
#include "CommandIds.h"
#include "HexlumeMain.h"
#include "Shape.h"
#include "Snapshot.h"
#include "TextSprite.h"

#include "cursor_add_note.xpm"
#include "cursor_break_link.xpm"
#include "cursor_circle.xpm"
#include "cursor_colour.xpm"
#include "cursor_delete.xpm"
#include "cursor_erase_note.xpm"
#include "cursor_flat_hexagon.xpm"
#include "cursor_hand.xpm"
#include "cursor_hexagon.xpm"
#include "cursor_link.xpm"
#include "cursor_move.xpm"
#include "cursor_panning.xpm"
#include "cursor_rectangle.xpm"
#include "cursor_rounded_rectangle.xpm"
#include "working_gif.h"

namespace
{

// Tool toggles of the main window's two ribbon bars.
const int kShapesBarToggles[] = {ID_CIRCLE,       ID_RECTANGLE,         ID_HEXAGON,
                                 ID_FLAT_HEXAGON, ID_ROUNDED_RECTANGLE, ID_FREE_TITLE,
                                 ID_LINE};
// SetTool releases every id of both lists before pressing the chosen one.
const int kActionsBarToggles[] = {ID_SELECTION,  ID_DELETE,   ID_LINK,
                                  ID_BREAK_LINK, ID_ADD_NOTE, ID_ERASE_NOTE};

// A hot spot of -1 keeps the picture's default, its top-left corner.
struct CursorPicture
{
    // An index into m_cursors. No picture uses slot 6, so that slot keeps the default cursor set
    // by CreateCursors.
    int slot;
    const char* const* xpm;
    // Only hotX is tested against -1; hotY is set together with it.
    int hotX;
    int hotY;
};

// These slot numbers are the ones GetToolCursor returns.
const CursorPicture kCursorPictures[] = {
    {0, cursor_flat_hexagon_xpm, 5, 5},
    {1, cursor_hexagon_xpm, -1, -1},
    {2, cursor_circle_xpm, -1, -1},
    {3, cursor_rectangle_xpm, -1, -1},
    {4, cursor_rounded_rectangle_xpm, -1, -1},
    {5, cursor_link_xpm, 5, 5},
    {7, cursor_break_link_xpm, 5, 5},
    {8, cursor_delete_xpm, 5, 5},
    {9, cursor_colour_xpm, 5, 5},
    {10, cursor_move_xpm, -1, -1},
    {11, cursor_hand_xpm, 16, 0},
    {12, cursor_add_note_xpm, 5, 5},
    {13, cursor_erase_note_xpm, 5, 5},
    {14, cursor_panning_xpm, 5, 5},
};

// Drawing may reach a little beyond an object's rectangle: the selection pen,
// the note icon under the bottom edge, text wider than its shape. Objects this
// close to the repainted area are drawn too. Arrows also bulge (a curve runs up
// to 50 pixels off its chord) and carry their label beside the line.
constexpr int kShapePaintMargin = 32;
constexpr int kArrowPaintMargin = 96;

// ID_LINE is not counted here, so DrawPreviews tests for it separately.
bool IsArrowTool(int tool)
{
    return tool == ID_STAIRS_ARROW || tool == ID_CURVED_ARROW || tool == ID_STRAIGHT_ARROW;
}

double ClampZoom(double zoom)
{
    // A zoom already inside [kMinZoom, kMaxZoom] comes back unchanged. ZoomInAtMouse and
    // ZoomOutAtMouse rely on this to notice that they are at a limit.
    return std::min(HexlumeCanvas::kMaxZoom, std::max(HexlumeCanvas::kMinZoom, zoom));
}

// A line keeps the rectangle of its creation point, not of where it lies now:
// its rectangle says nothing about where it is drawn.
bool HasStaleRect(const Shape* pShape)
{
    // DrawObjects and DrawModel both draw such a shape whatever area is asked for.
    return pShape->m_objName == "LINE";
}

// The "Working..." panel only shows that something runs. Were it (or its
// animation control) able to take the keyboard focus, the page would count as
// a container of focusable children and the toolkit would stop giving the
// focus to the page itself: a click on the page would leave its keys dead.
// It is created in two steps so that the page already sees these overrides
// when the panel joins it.
class WorkingPanel : public wxPanel
{
public:
    explicit WorkingPanel(wxWindow* parent)
    {
        Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

} // namespace

// wxWANTS_CHARS lets OnKeyDown receive keys such as Tab and Enter, which would otherwise go to
// dialog navigation. The zoom timer has the page as its owner, so its ticks arrive in OnTimer.
HexlumeCanvas::HexlumeCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxWANTS_CHARS, "panel"),
      m_zoomTimer(this)
{
    SetSize(1400, 1000);
    SetVirtualSize(2000, 2000);
    // One scroll unit is 16 pixels. WindowToModel, ZoomAbout and ZoomToFit convert the view start
    // to pixels through this rate.
    SetScrollRate(16, 16);
    SetFocus();
    // wxAutoBufferedPaintDC needs the paint background style; PaintPage erases the background
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    // The cursors must exist before any SetTool call reaches UpdateCursor.
    CreateCursors();

    // Two handlers of one event run last bound first: the focus handler of a
    // left press runs before the editing one.
    Bind(wxEVT_PAINT, &HexlumeCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &HexlumeCanvas::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &HexlumeCanvas::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &HexlumeCanvas::OnContextMenu, this);
    Bind(wxEVT_MOTION, &HexlumeCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &HexlumeCanvas::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &HexlumeCanvas::OnLeftDClick, this);
    Bind(wxEVT_TEXT_ENTER, &HexlumeCanvas::OnTextEnter, this);
    Bind(wxEVT_SIZE, &HexlumeCanvas::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &HexlumeCanvas::OnMouseWheel, this);
    Bind(wxEVT_ENTER_WINDOW, &HexlumeCanvas::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &HexlumeCanvas::OnLeaveWindow, this);
    Bind(wxEVT_SET_FOCUS, &HexlumeCanvas::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &HexlumeCanvas::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &HexlumeCanvas::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &HexlumeCanvas::OnLeftDownSetFocus, this);
    Bind(wxEVT_TIMER, &HexlumeCanvas::OnTimer, this);

    // The panel comes last, once the page is fully set up as its parent.
    CreateAnim();
}

HexlumeCanvas::~HexlumeCanvas()
{
    // The timer is stopped first, so no zoom tick reaches a page whose lists are being freed.
    m_zoomTimer.Stop();
    // Free shapes first: each hands its attached arrows to DeleteArrow.
    DeleteAll(m_shapes);
    DeleteAll(m_clusters);
    DeleteAll(m_arrows);
    // These containers and pointers only point into objects freed just above, and clearing them
    // keeps anything that runs later from reading them.
    m_selection.clear();
    m_editedShape = nullptr;
    m_draggedShape = nullptr;
}

void HexlumeCanvas::DeleteArrow(Arrow* arrow)
{
    // m_deleting makes a second call for an arrow that is already being destroyed return at once,
    // so nested deletions never free it twice.
    if (!arrow || arrow->m_deleting)
        return;
    // Out of every list first: destroying an arrow can hand further arrows
    // (those attached to it) back here.
    m_arrows.erase(std::remove(m_arrows.begin(), m_arrows.end(), arrow), m_arrows.end());
    m_shapes.erase(std::remove(m_shapes.begin(), m_shapes.end(), arrow), m_shapes.end());
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), arrow),
                      m_selection.end());
    if (m_editedShape == arrow)
        m_editedShape = nullptr;
    if (m_draggedShape == arrow)
        m_draggedShape = nullptr;
    // The flag is set before delete, because calls that the arrow's destructor makes back into
    // here must see it.
    arrow->m_deleting = true;
    delete arrow;
}

int HexlumeCanvas::GetLineWidth() const
{
    return m_frame ? m_frame->m_lineWidth : 2;
}

wxColour HexlumeCanvas::GetLineColour() const
{
    return m_frame ? m_frame->m_lineColour : *wxBLACK;
}

// ---------------------------------------------------------------- core

void HexlumeCanvas::ApplyPreferences()
{
    // The frame's current preferences are copied into the page. A page with no frame gets the
    // built-in defaults below instead.
    if (m_frame)
    {
        m_fillColour = m_frame->m_shapeColour;
        m_textColour = m_frame->m_textColour;
        m_clusterColour = m_frame->m_clusterColour;
        m_shapeFontSize = m_frame->m_shapeFontSize;
        m_clusterFontSize = m_frame->m_clusterFontSize;
        m_titleFontSize = m_frame->m_titleFontSize;
        m_numberFontSize = m_frame->m_numberFontSize;
    }
    else
    {
        m_fillColour = wxColour(0, 255, 255);
        m_textColour = *wxBLACK;
        m_clusterColour = wxColour(147, 112, 219);
        m_shapeFontSize = 12;
        m_clusterFontSize = 16;
        m_titleFontSize = 18;
        m_numberFontSize = 12;
    }
}

wxImage HexlumeCanvas::GetCursorPicture(int slot)
{
    // This is a linear search of the table. An unknown slot returns an invalid image, which
    // CreateCursors then skips.
    for (const CursorPicture& picture : kCursorPictures)
    {
        if (picture.slot != slot)
            continue;
        wxImage image(picture.xpm);
        // A hot spot is set only on a picture that loaded and that has one given.
        if (image.IsOk() && picture.hotX >= 0)
        {
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture.hotX);
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture.hotY);
        }
        return image;
    }
    return wxImage();
}

void HexlumeCanvas::CreateCursors()
{
    // Every one of the kCursorCount slots is reset before filling, so slots without a picture hold
    // an empty wxCursor.
    m_cursors.assign(kCursorCount, wxCursor());
    for (const CursorPicture& picture : kCursorPictures)
    {
        const wxImage image = GetCursorPicture(picture.slot);
        if (image.IsOk())
            m_cursors[picture.slot] = wxCursor(image);
    }
}

HexlumeCanvas::ToolCursor HexlumeCanvas::GetToolCursor(int tool)
{
    // Each tool maps either to a slot of m_cursors or, with slot -1, to a stock cursor. Both
    // colour tools share slot 9, and every arrow tool and the line share the cross.
    switch (tool)
    {
    case ID_CIRCLE:
        return {2, wxCURSOR_NONE};
    case ID_RECTANGLE:
        return {3, wxCURSOR_NONE};
    case ID_HEXAGON:
        return {1, wxCURSOR_NONE};
    case ID_FLAT_HEXAGON:
        return {0, wxCURSOR_NONE};
    case ID_ROUNDED_RECTANGLE:
        return {4, wxCURSOR_NONE};
    case ID_FREE_TITLE:
        return {-1, wxCURSOR_IBEAM};
    case ID_DELETE:
        return {8, wxCURSOR_NONE};
    case ID_PANNING:
        return {14, wxCURSOR_NONE};
    case ID_LINK:
        return {5, wxCURSOR_NONE};
    case ID_BREAK_LINK:
        return {7, wxCURSOR_NONE};
    case ID_ADD_NOTE:
        return {12, wxCURSOR_NONE};
    case ID_ERASE_NOTE:
        return {13, wxCURSOR_NONE};
    case ID_SHAPE_COLOUR:
    case ID_TEXT_COLOUR:
        return {9, wxCURSOR_NONE};
    case ID_STAIRS_ARROW:
    case ID_CURVED_ARROW:
    case ID_STRAIGHT_ARROW:
    case ID_LINE:
        return {-1, wxCURSOR_CROSS};
    default: // ID_SELECTION and every id that is no tool
        return {-1, wxCURSOR_ARROW};
    }
}

void HexlumeCanvas::UpdateCursor()
{
    const ToolCursor cursor = GetToolCursor(m_tool);
    // A slot outside m_cursors falls back to the stock cursor, and wxCURSOR_NONE there becomes the
    // plain arrow.
    if (cursor.slot >= 0 && cursor.slot < int(m_cursors.size()))
        SetCursor(m_cursors[cursor.slot]);
    else
        SetCursor(wxCursor(cursor.stock == wxCURSOR_NONE ? wxCURSOR_ARROW : cursor.stock));
}

void HexlumeCanvas::SetTool(int id)
{
    // Only the page keeps the tool when there is no frame. In that case the ribbon and the cursor
    // are left as they are, because the early return also skips UpdateCursor.
    m_tool = id;
    if (!m_frame)
        return;
    m_frame->m_tool = id;
    // The ribbon is optional: a bar that is not there is skipped. Only the
    // bars' own tool toggles are touched, so an id that is not one of them
    // leaves every toggle released.
    if (wxRibbonButtonBar* pBar = m_frame->m_shapesBar)
    {
        for (int toggle : kShapesBarToggles)
            pBar->ToggleButton(toggle, false);
        if (std::find(std::begin(kShapesBarToggles), std::end(kShapesBarToggles), id) !=
            std::end(kShapesBarToggles))
            pBar->ToggleButton(id, true);
    }
    if (wxRibbonButtonBar* pBar = m_frame->m_actionsBar)
    {
        for (int toggle : kActionsBarToggles)
            pBar->ToggleButton(toggle, false);
        if (std::find(std::begin(kActionsBarToggles), std::end(kActionsBarToggles), id) !=
            std::end(kActionsBarToggles))
            pBar->ToggleButton(id, true);
    }
    UpdateCursor();
}

void HexlumeCanvas::SetPanningTool()
{
    SetTool(ID_PANNING);
}

void HexlumeCanvas::SetShowIcons(bool show)
{
    m_showIcons = show;
    // The flag goes to every shape in m_shapes and to every member of every cluster. A member
    // found in both places is simply set twice.
    for (Shape* pShape : m_shapes)
        pShape->m_showIcons = show;
    for (Cluster* pCluster : m_clusters)
        for (Shape* pMember : pCluster->m_members)
            pMember->m_showIcons = show;
}

void HexlumeCanvas::DeviceToLogical(wxPoint& pt)
{
    // The client DC prepared by DoPrepareDC carries the scroll origin and the zoom scale, so the
    // conversion accounts for both. LogicalToDevice below is the inverse.
    wxClientDC dc(this);
    DoPrepareDC(dc);
    pt = wxPoint(dc.DeviceToLogicalX(pt.x), dc.DeviceToLogicalY(pt.y));
}

void HexlumeCanvas::LogicalToDevice(wxPoint& pt)
{
    wxClientDC dc(this);
    DoPrepareDC(dc);
    pt = wxPoint(dc.LogicalToDeviceX(pt.x), dc.LogicalToDeviceY(pt.y));
}

void HexlumeCanvas::UpdateStatus()
{
    // Re-applying the current tool brings the ribbon toggles and the cursor back in line with
    // m_tool before the zoom text is rewritten.
    SetTool(m_tool);
    WriteZoomStatus();
}

void HexlumeCanvas::WriteZoomStatus()
{
    // Field 2 of the status bar shows the zoom; a zoom of 1.25 shows "Zoom level : 125%".
    if (m_frame && m_frame->m_statusBar)
        m_frame->m_statusBar->SetStatusText(wxString::Format("Zoom level : %.0f%%", 100 * m_zoom),
                                            2);
}

wxSize HexlumeCanvas::GetTextSize(const wxString& text, int pointSize)
{
    // The memory DC has no bitmap and serves only to measure text. The multi-line extent covers
    // every line of the text, so a two-line label measures as the widest line by both heights.
    wxMemoryDC dc;
    // A font of no size is not a font: the smallest one measures instead.
    dc.SetFont(wxFont(std::max(1, pointSize), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    return dc.GetMultiLineTextExtent(text);
}

// ---------------------------------------------------------------- events

void HexlumeCanvas::OnLeftDown(wxMouseEvent&) {}

// These handlers take their events and do nothing, and since none calls Skip, the events go no
// further.
void HexlumeCanvas::OnRightDown(wxMouseEvent&) {}

// Not passed on: the toolkit opens no menu of its own over the page.
void HexlumeCanvas::OnContextMenu(wxContextMenuEvent&) {}

void HexlumeCanvas::OnMotion(wxMouseEvent&) {}

void HexlumeCanvas::OnLeftUp(wxMouseEvent&) {}

void HexlumeCanvas::OnLeftDClick(wxMouseEvent&) {}

void HexlumeCanvas::OnTextEnter(wxCommandEvent&) {}

void HexlumeCanvas::OnSize(wxSizeEvent& event)
{
    // The whole page is repainted on a resize; Skip lets the scrolled window go on to adjust its
    // scrollbars.
    Refresh();
    event.Skip();
}

// The wheel scrolls the page; it does not zoom.
void HexlumeCanvas::OnMouseWheel(wxMouseEvent& event)
{
    event.Skip();
}

void HexlumeCanvas::OnEnterWindow(wxMouseEvent& event)
{
    event.Skip();
}

// A drag or a rubber band that leaves the window is abandoned where the last
// motion left it; a panning drag goes on.
void HexlumeCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    // An abandoned drag also forgets its line handle and its dragged shape. The mouse is released
    // only when the page really holds it.
    if (m_dragging)
    {
        m_dragging = false;
        m_lineHandle = 0;
        m_draggedShape = nullptr;
        if (HasCapture())
            ReleaseMouse();
    }
    if (m_rubberBand)
    {
        m_rubberBand = false;
        if (HasCapture())
            ReleaseMouse();
    }
    event.Skip();
}

void HexlumeCanvas::OnSetFocus(wxFocusEvent& event)
{
    if (m_frame)
    {
        // The focused page becomes the frame's current one, and the frame's solid-colour setting
        // takes this page's value.
        m_frame->m_currentCanvas = this;
        m_frame->SetSolidColour(m_solidColour);
    }
    WriteZoomStatus();
    event.Skip();
}

void HexlumeCanvas::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}

void HexlumeCanvas::OnKeyDown(wxKeyEvent&) {}

void HexlumeCanvas::OnLeftDownSetFocus(wxMouseEvent& event)
{
    // Skip lets the left press go on to OnLeftDown after the focus is taken.
    SetFocus();
    event.Skip();
}

// ---------------------------------------------------------------- painting

void HexlumeCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The box of the update region is in window pixels. When it is empty the whole client area is
    // painted.
    wxRect area = GetUpdateRegion().GetBox();
    if (area.IsEmpty())
        area = wxRect(GetClientSize());
    PaintPage(dc, area);
}

void HexlumeCanvas::PaintPage(wxDC& dc, const wxRect& windowArea)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The background is cleared before the DC gets its origin and scale. The previews are then
    // drawn before the objects, so shapes and arrows paint over the rubber band and the preview
    // line.
    DoPrepareDC(dc);
    DrawPreviews(dc);

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    // Without a graphics context only the background and the previews appear.
    if (!gc)
        return;
    // Objects may draw their texts from pictures kept from earlier paints.
    const TextSprite::PaintScope pictures(dc);
    // The culling area is turned from window pixels into model coordinates once, here, for every
    // object.
    DrawObjects(dc, gc.get(), WindowToModel(windowArea));
}

void HexlumeCanvas::DrawPreviews(wxDC& dc)
{
    const wxPen previewPen(*wxBLUE, 4, wxPENSTYLE_DOT);
    if (m_rubberBand)
    {
        dc.SetPen(previewPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // wxRect built from two points spans both corners in whatever order they come, so a band
        // dragged up and to the left draws as well.
        dc.DrawRectangle(wxRect(m_clickPoint, m_lastPoint));
    }
    if (m_dragging && (IsArrowTool(m_tool) || m_tool == ID_LINE))
    {
        if (m_tool == ID_LINE && wxGetKeyState(WXK_SHIFT))
        {
            // Shift keeps a new line horizontal or vertical; the constrained
            // end is where the line will end.
            const int dx = std::abs(m_lastPoint.x - m_clickPoint.x);
            const int dy = std::abs(m_lastPoint.y - m_clickPoint.y);
            // A click at (0, 0) with the mouse at (10, 3) gives dy < dx, so the end becomes (10,
            // 0). The value written back to m_lastPoint is the one later code sees.
            if (dy < dx)
                m_lastPoint.y = m_clickPoint.y;
            else
                m_lastPoint.x = m_clickPoint.x;
        }
        dc.SetPen(previewPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawLine(m_clickPoint, m_lastPoint);
    }
}

wxRect HexlumeCanvas::WindowToModel(const wxRect& windowArea) const
{
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    // The view start is in scroll units, so with a view start of 2 and 16 pixels a unit the page
    // is scrolled by 32 pixels.
    const double offsetX = double(viewX) * PixelsPerUnitX();
    const double offsetY = double(viewY) * PixelsPerUnitY();
    // A zoom of zero or less is treated as 1, so the divisions below stay defined.
    const double zoom = m_zoom > 0 ? m_zoom : 1.0;
    // The left and top edges are floored and the right and bottom ones ceiled, so partly shown
    // model pixels are kept. With an offset of 32, a zoom of 2 and a window area at x 0 that is
    // 100 wide, left is 16, right is 66 and the width is 51.
    const int left = int(std::floor((windowArea.x + offsetX) / zoom));
    const int top = int(std::floor((windowArea.y + offsetY) / zoom));
    const int right = int(std::ceil((windowArea.x + windowArea.width + offsetX) / zoom));
    const int bottom = int(std::ceil((windowArea.y + windowArea.height + offsetY) / zoom));
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

void HexlumeCanvas::DrawObjects(wxDC& dc, wxGraphicsContext* gc, const wxRect& modelArea)
{
    // The const Inflate returns widened copies and leaves modelArea as it is. Arrows get the wider
    // margin.
    const wxRect shapeArea = modelArea.Inflate(kShapePaintMargin, kShapePaintMargin);
    const wxRect arrowArea = modelArea.Inflate(kArrowPaintMargin, kArrowPaintMargin);
    auto drawClusters = [&]
    {
        for (Cluster* pCluster : m_clusters)
            if (pCluster->m_rect.Intersects(shapeArea))
                pCluster->Draw(dc, gc);
    };
    auto drawFreeShapes = [&]
    {
        for (Shape* pShape : m_shapes)
            if (!pShape->m_isClustered &&
                (pShape->m_rect.Intersects(shapeArea) || HasStaleRect(pShape)))
                pShape->Draw(dc, gc);
    };
    // Whatever is drawn later paints over what came before, so m_shapesOnTop puts free shapes over
    // clusters.
    if (m_shapesOnTop)
    {
        drawClusters();
        drawFreeShapes();
    }
    else
    {
        drawFreeShapes();
        drawClusters();
    }
    // Arrows are always drawn last, over shapes and clusters alike.
    for (Arrow* pArrow : m_arrows)
        if (pArrow->m_rect.Intersects(arrowArea))
            pArrow->Draw(dc, gc);
}

void HexlumeCanvas::DrawModel(wxDC* dc, const wxRect& rect)
{
    // This plain drawing into any given DC uses no graphics context. The rect is in model
    // coordinates and culls only clusters and free shapes: clusters always go under the free
    // shapes, and every arrow is drawn.
    if (!dc || !dc->IsOk())
        return;
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    for (Cluster* pCluster : m_clusters)
        if (pCluster->m_rect.Intersects(rect))
            pCluster->DrawPlain(*dc);
    for (Shape* pShape : m_shapes)
        if (!pShape->m_isClustered && (pShape->m_rect.Intersects(rect) || HasStaleRect(pShape)))
            pShape->DrawPlain(*dc);
    for (Arrow* pArrow : m_arrows)
        pArrow->DrawPlain(*dc);
}

wxRect HexlumeCanvas::GetModelBoundingBox() const
{
    // wxRect::Union with an empty rectangle takes the other one, so the box starts from the first
    // object. Clustered shapes are included, but arrows are not.
    wxRect box;
    for (const Shape* pShape : m_shapes)
        box.Union(pShape->m_rect);
    for (const Cluster* pCluster : m_clusters)
        box.Union(pCluster->m_rect);
    return box;
}

// ---------------------------------------------------------------- zoom

void HexlumeCanvas::ApplyZoom(double zoom)
{
    m_zoom = zoom;
    // Only the scale changes here, with no scrolling or repainting; each caller does those itself.
    SetScale(zoom, zoom);
}

int HexlumeCanvas::PixelsPerUnitX() const
{
    int x = 0;
    int y = 0;
    GetScrollPixelsPerUnit(&x, &y);
    // A scroll rate of zero is read as 1 pixel, so the divisions by this value stay defined.
    return x > 0 ? x : 1;
}

int HexlumeCanvas::PixelsPerUnitY() const
{
    int x = 0;
    int y = 0;
    GetScrollPixelsPerUnit(&x, &y);
    return y > 0 ? y : 1;
}

wxPoint HexlumeCanvas::MouseInClient() const
{
    // The result can lie outside the window when the mouse does.
    return ScreenToClient(wxGetMousePosition());
}

void HexlumeCanvas::ZoomAbout(double zoom, const wxPoint& anchor)
{
    // The model point under the anchor is kept where it is. With an old zoom of 1, a new zoom of
    // 2, the anchor at x 100 and a view start of 0, the unscrolled point is 100, the new pixel
    // offset is 200 - 100 = 100, and 100 / 16 gives view start 6. That scrolls by 96 pixels, so
    // the point drifts by 4 pixels because the view moves in whole units.
    const double oldZoom = m_zoom > 0 ? m_zoom : 1.0;
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    const int ppuX = PixelsPerUnitX();
    const int ppuY = PixelsPerUnitY();
    const double unscrolledX = anchor.x + double(viewX) * ppuX;
    const double unscrolledY = anchor.y + double(viewY) * ppuY;
    // The integer division truncates toward zero, so the new view start is rounded to a whole
    // scroll unit.
    const int newViewX = int(unscrolledX / oldZoom * zoom - anchor.x) / ppuX;
    const int newViewY = int(unscrolledY / oldZoom * zoom - anchor.y) / ppuY;
    ApplyZoom(zoom);
    // A negative position would mean "leave this direction alone".
    Scroll(std::max(0, newViewX), std::max(0, newViewY));
}

void HexlumeCanvas::StartZoomAnimation(double target)
{
    // The anchor is taken once, when the animation starts, so moving the mouse during it does not
    // shift the zoom centre.
    m_zoomAnchor = MouseInClient();
    m_fitting = false;
    // Ten steps at 15 ms make the animation last about 150 ms.
    m_zoomSteps = 10;
    m_zoomStep = 0;
    m_zoomStart = m_zoom;
    m_zoomTarget = target;
    m_zoomTimer.Start(15);
}

void HexlumeCanvas::ZoomIn()
{
    // Requests made while an animation runs, or made at the limit, are ignored.
    if (m_zoomTimer.IsRunning() || m_zoom >= kMaxZoom)
        return;
    StartZoomAnimation(ClampZoom(m_zoom * kZoomFactor));
}

void HexlumeCanvas::ZoomOut()
{
    if (m_zoomTimer.IsRunning() || m_zoom <= kMinZoom)
        return;
    StartZoomAnimation(ClampZoom(m_zoom / kZoomFactor));
}

void HexlumeCanvas::ZoomToFit()
{
    if (m_shapes.empty() && m_clusters.empty())
        return;
    const wxRect box = GetModelBoundingBox();
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || box.width <= 0 || box.height <= 0)
        return;

    // A box of 1000 by 500 gets margins of 100 and 50, so it is padded to 1200 by 600. In an 800
    // by 600 client the target is min(1.0, 0.667), which is 0.667 before clamping.
    const int marginX = int(box.width * 0.1);
    const int marginY = int(box.height * 0.1);
    const int paddedW = box.width + 2 * marginX;
    const int paddedH = box.height + 2 * marginY;
    const int centreX = box.x - marginX + paddedW / 2;
    const int centreY = box.y - marginY + paddedH / 2;
    const double target =
        ClampZoom(std::min(double(client.y) / paddedH, double(client.x) / paddedW));

    m_zoomStart = m_zoom;
    m_zoomTarget = target;
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    m_animStartView = wxPoint(viewX, viewY);
    // The view that centres the padded box at the target zoom, in whole scroll
    // units, rounded down and never before the page's origin.
    const double left = centreX - client.x / 2.0 / target;
    // With the centre at x 600, a client 800 wide and a target of 0.5, left is 600 - 800 = -200,
    // which the std::max below turns into view start 0.
    const double top = centreY - client.y / 2.0 / target;
    m_animTargetView = wxPoint(std::max(0, int(std::floor(left * target / PixelsPerUnitX()))),
                               std::max(0, int(std::floor(top * target / PixelsPerUnitY()))));

    // Fitting moves both the zoom and the view, in 20 steps of 16 ms each.
    m_fitting = true;
    m_zoomSteps = 20;
    m_zoomStep = 0;
    m_zoomTimer.Start(16);
}

void HexlumeCanvas::ZoomInAtMouse()
{
    const double zoom = ClampZoom(m_zoom * kZoomFactor);
    // An equal value means the zoom already sits at its limit. Unlike ZoomIn, these calls change
    // the zoom at once and do not check the timer.
    if (zoom == m_zoom)
        return;
    ZoomAbout(zoom, MouseInClient());
    WriteZoomStatus();
    Refresh();
}

void HexlumeCanvas::ZoomOutAtMouse()
{
    const double zoom = ClampZoom(m_zoom / kZoomFactor);
    if (zoom == m_zoom)
        return;
    ZoomAbout(zoom, MouseInClient());
    WriteZoomStatus();
    Refresh();
}

void HexlumeCanvas::OnTimer(wxTimerEvent&)
{
    // Step k applies the fraction (k + 1) / steps, so the tick before last already reaches the
    // target. The final tick sets the exact target again, stops the timer and clears the fitting
    // mode.
    if (m_zoomStep >= m_zoomSteps)
    {
        ApplyZoom(m_zoomTarget);
        m_zoomTimer.Stop();
        m_fitting = false;
        return;
    }
    const double fraction = double(m_zoomStep + 1) / m_zoomSteps;
    // The zoom moves linearly from m_zoomStart, not from the zoom left by the previous tick.
    const double zoom = m_zoomStart + fraction * (m_zoomTarget - m_zoomStart);
    if (m_fitting)
    {
        // The view start moves in step with the zoom, from where it was to
        // the view that centres the model.
        const int viewX = m_animStartView.x +
                          int(std::lround(fraction * (m_animTargetView.x - m_animStartView.x)));
        const int viewY = m_animStartView.y +
                          int(std::lround(fraction * (m_animTargetView.y - m_animStartView.y)));
        ApplyZoom(zoom);
        Scroll(std::max(0, viewX), std::max(0, viewY));
    }
    else
    {
        // Each step zooms about the anchor recorded at the start, from whatever zoom the previous
        // step left.
        ZoomAbout(zoom, m_zoomAnchor);
    }
    WriteZoomStatus();
    Refresh();
    ++m_zoomStep;
}

// ---------------------------------------------------------------- "Working..." panel

void HexlumeCanvas::CreateAnim()
{
    // A second call keeps the existing panel.
    if (m_animCtrl)
        return;
    // The GIF is read from the bytes built into the program. If loading fails, the page has no
    // panel at all, and StartAnim and StopAnim then do nothing.
    wxMemoryInputStream stream(working_gif, working_gif_size);
    wxAnimation animation = wxAnimationCtrl::CreateCompatibleAnimation();
    if (!animation.Load(stream, wxANIMATION_TYPE_GIF) || !animation.IsOk())
    {
        wxLogError("Impossible de charger l'animation GIF");
        return;
    }
    m_animPanel = new WorkingPanel(this);
    m_animPanel->SetBackgroundColour(*wxWHITE);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    m_animCtrl = new wxAnimationCtrl(m_animPanel, wxID_ANY, animation, wxDefaultPosition,
                                     wxDefaultSize, wxAC_DEFAULT_STYLE, "animationctrl");
    m_animText = new wxStaticText(m_animPanel, wxID_ANY, "Working...", wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE, "staticText");
    pSizer->Add(m_animCtrl, 0, wxALL | wxALIGN_CENTER, 5);
    pSizer->Add(m_animText, 0, wxALL | wxALIGN_CENTER, 5);
    // The fitted size is what StartAnim reads to centre the panel.
    m_animPanel->SetSizerAndFit(pSizer);
    // The panel stays hidden until StartAnim.
    m_animPanel->Hide();
}

void HexlumeCanvas::StartAnim()
{
    if (!m_animPanel || !m_animCtrl)
        return;
    const wxSize client = GetClientSize();
    const wxSize panel = m_animPanel->GetSize();
    // Client coordinates: the panel is centred in what is visible, wherever
    // the page is scrolled.
    m_animPanel->Move((client.x - panel.x) / 2, (client.y - panel.y) / 2);
    m_animPanel->Show();
    m_animCtrl->Play();
    m_animPanel->Raise();
    m_animPanel->Refresh();
    // Update paints the page and the raised panel now, without waiting for the event loop.
    Update();
}

void HexlumeCanvas::StopAnim()
{
    if (!m_animPanel || !m_animCtrl)
        return;
    m_animCtrl->Stop();
    m_animPanel->Hide();
    // The page is repainted where the hidden panel used to cover it.
    Refresh();
}

// ---------------------------------------------------------------- selection and mouse editing

Shape* HexlumeCanvas::HitTest(const wxPoint&) { return nullptr; }
void HexlumeCanvas::Select(Shape*) {}
void HexlumeCanvas::Unselect(Shape*) {}
void HexlumeCanvas::BringToFront(Shape*) {}
void HexlumeCanvas::SelectInRect(const wxRect&) {}
Hex* HexlumeCanvas::AddHexagon(int, int) { return nullptr; }
Hex* HexlumeCanvas::AddFlatHexagon(int, int) { return nullptr; }
Circle* HexlumeCanvas::AddCircle(int, int) { return nullptr; }
Shape* HexlumeCanvas::AddRectangle(int, int, int) { return nullptr; }
void HexlumeCanvas::AddTitle(const wxString&) {}
void HexlumeCanvas::ClickOnShape(const wxPoint&, Shape*) {}
void HexlumeCanvas::ClickOnBackground(const wxPoint&) {}

// ---------------------------------------------------------------- keyboard and in-place text

bool HexlumeCanvas::CreateTextCtrl(int, bool, bool) { return false; }
void HexlumeCanvas::StartTextEdit(Shape*) {}
void HexlumeCanvas::StartTitleEntry() {}
void HexlumeCanvas::EndTextEdit() {}

// ---------------------------------------------------------------- editing commands

void HexlumeCanvas::SetFillColour(const wxColour&) {}
void HexlumeCanvas::SetTextColour(const wxColour&) {}
void HexlumeCanvas::SetClusterColour(const wxColour&) {}
void HexlumeCanvas::ApplyFillColour() {}
void HexlumeCanvas::ApplyTextColour() {}
void HexlumeCanvas::DeleteShape(Shape*) {}
wxPoint HexlumeCanvas::FindFreeSpot(const wxRect&, const Shape*) { return wxPoint(-1, -1); }
void HexlumeCanvas::Copy() {}
void HexlumeCanvas::Paste() {}
void HexlumeCanvas::Cut() {}
void HexlumeCanvas::ShowShapeMenu(Shape*, const wxPoint&) {}
void HexlumeCanvas::ShowCanvasMenu(const wxMouseEvent&) {}
void HexlumeCanvas::AddShapes(const wxArrayString&, int, bool) {}
void HexlumeCanvas::SetAllFillColour(const wxColour&) {}
void HexlumeCanvas::SetAllFontSize(int) {}

// ---------------------------------------------------------------- clusters on the page

bool HexlumeCanvas::CanGroupSelection() { return false; }
wxRect HexlumeCanvas::ArrangeSelection() { return wxRect(); }
wxRect HexlumeCanvas::ArrangeGrid() { return wxRect(); }
wxRect HexlumeCanvas::ArrangeHoneycomb() { return wxRect(); }
wxRect HexlumeCanvas::ArrangeFlatHoneycomb() { return wxRect(); }
void HexlumeCanvas::CreateCluster(int) {}
void HexlumeCanvas::RelayoutCluster(Cluster*) {}
void HexlumeCanvas::RemoveShapeFromCluster(Shape*) {}
void HexlumeCanvas::Uncluster() {}
void HexlumeCanvas::DeleteCluster(Cluster*) {}
void HexlumeCanvas::CollapseAllClusters() {}
void HexlumeCanvas::ExpandAllClusters() {}
void HexlumeCanvas::UngroupSelection() {}

// ---------------------------------------------------------------- model file

bool HexlumeCanvas::SaveModel(wxString&) { return false; }
bool HexlumeCanvas::LoadModel(const wxString&, bool) { return false; }
void HexlumeCanvas::ClearModel() {}

bool HexlumeCanvas::AskSaveIfModified()
{
    return false;
}

// ---------------------------------------------------------------- not built yet

void HexlumeCanvas::SnapHexagon(Hex*, int, int) {}
void HexlumeCanvas::SnapFlatHexagon(Hex*, int, int) {}
int HexlumeCanvas::GetHexEdgeIndex(const wxPoint&) { return 0; }
int HexlumeCanvas::GetFlatHexEdgeIndex(const wxPoint&) { return 0; }
void HexlumeCanvas::AddLink() {}
void HexlumeCanvas::BreakLink() {}
void HexlumeCanvas::EditNote() {}
void HexlumeCanvas::EraseNote() {}
void HexlumeCanvas::EditProperties() {}
void HexlumeCanvas::Distill() {}
void HexlumeCanvas::SaveAsPicture(int) {}

// ---------------------------------------------------------------- undo and redo

void HexlumeCanvas::PushUndo()
{
    // The three lists, together with the page, are handed to m_history as one PageModel record.
    m_history.Record(PageModel{m_shapes, m_clusters, m_arrows, this});
}

void HexlumeCanvas::Undo()
{
    if (m_history.CanUndo())
    {
        // The restore replaces the objects in the lists, so every pointer the page holds into them
        // is dropped first.
        DropModelPointers();
        PageModel page{m_shapes, m_clusters, m_arrows, this};
        m_history.Undo(page);
    }
    // The page is repainted even when there was nothing to undo.
    Refresh();
}

void HexlumeCanvas::Redo()
{
    if (m_history.CanRedo())
    {
        DropModelPointers();
        PageModel page{m_shapes, m_clusters, m_arrows, this};
        m_history.Redo(page);
    }
    Refresh();
}

std::vector<Shape*> HexlumeCanvas::CloneShapeList(const std::vector<Shape*>& shapes)
{
    // Copies are made by the Snapshot functions, which the history records rely on too.
    return Snapshot::CloneShapeList(shapes);
}

std::vector<Cluster*> HexlumeCanvas::CloneClusterList(const std::vector<Cluster*>& clusters)
{
    return Snapshot::CloneClusterList(clusters);
}

void HexlumeCanvas::DropModelPointers()
{
    // Text editing ends first, while the edited shape it works on is still known.
    if (m_editingText)
        EndTextEdit();
    m_selection.clear();
    m_editedShape = nullptr;
    m_draggedShape = nullptr;
    m_lineHandle = 0;
    if (m_dragging)
    {
        m_dragging = false;
        if (HasCapture())
            ReleaseMouse();
    }
    // A note pop-up (the only frame a page parents) points to its shape: close
    // it, and swallow a timer tick that comes before it is really gone.
    const wxWindowList children = GetChildren();
    // The loop walks a copy of the child list, because Destroy can change the page's own list.
    for (wxWindow* pChild : children)
    {
        if (auto* pPopup = dynamic_cast<wxFrame*>(pChild))
        {
            pPopup->Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
            pPopup->Hide();
            pPopup->Destroy();
        }
    }
}
