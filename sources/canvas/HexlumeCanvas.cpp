#include "canvas/HexlumeCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stream.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <locale.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "shapes/Arrow.h"
#include "platform/AtomicFile.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "canvas/CommandIds.h"
#include "platform/FileDialogPath.h"
#include "canvas/FreeSpot.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"
#include "shapes/ShapeFactory.h"
#include "canvas/Snapshot.h"
#include "shapes/TextSprite.h"
#include "shapes/Title.h"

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

// A hot spot of -1 keeps the picture's default, its top-left corner.
struct CursorPicture
{
    int slot;
    const char* const* xpm;
    int hotX;
    int hotY;
};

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

bool IsArrowTool(int tool)
{
    return tool == ID_STAIRS_ARROW || tool == ID_CURVED_ARROW || tool == ID_STRAIGHT_ARROW;
}

bool IsConnectorTool(int tool)
{
    return IsArrowTool(tool) || tool == ID_LINE;
}

// An arrow runs between outlined objects: never from or to a line or an arrow.
bool CanEndArrow(const Shape* pShape)
{
    return pShape->m_objName != "LINE" && pShape->m_objName != "ARROW";
}

// The kinds a cluster packs (defined with the clusters below); a line, an
// arrow or a cluster never joins one.
bool CanJoinCluster(const Shape* pShape);

// The end of a line drawn with Shift: horizontal when the drag went further
// across than down, else vertical.
wxPoint ConstrainedEnd(const wxPoint& start, const wxPoint& end)
{
    const int dx = std::abs(end.x - start.x);
    const int dy = std::abs(end.y - start.y);
    return dy < dx ? wxPoint(end.x, start.y) : wxPoint(start.x, end.y);
}

double ClampZoom(double zoom)
{
    return std::min(HexlumeCanvas::kMaxZoom, std::max(HexlumeCanvas::kMinZoom, zoom));
}

// A line keeps the rectangle of its creation point, not of where it lies now:
// its rectangle says nothing about where it is drawn.
bool HasStaleRect(const Shape* pShape)
{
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

HexlumeCanvas::HexlumeCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxWANTS_CHARS, "panel"),
      m_zoomTimer(this)
{
    SetSize(1400, 1000);
    SetVirtualSize(2000, 2000);
    SetScrollRate(16, 16);
    SetFocus();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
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
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &HexlumeCanvas::OnCaptureLost, this);

    CreateAnim();
}

HexlumeCanvas::~HexlumeCanvas()
{
    m_zoomTimer.Stop();
    // Free shapes first: each hands its attached arrows to DeleteArrow.
    DeleteAll(m_shapes);
    DeleteAll(m_clusters);
    DeleteAll(m_arrows);
    m_selection.clear();
    m_editedShape = nullptr;
    m_draggedShape = nullptr;
}

void HexlumeCanvas::DeleteArrow(Arrow* arrow)
{
    if (!arrow || arrow->m_deleting)
        return;
    // Out of every list first: destroying an arrow can hand further arrows
    // (those attached to it) back here.
    m_arrows.erase(std::remove(m_arrows.begin(), m_arrows.end(), arrow), m_arrows.end());
    m_shapes.erase(std::remove(m_shapes.begin(), m_shapes.end(), arrow), m_shapes.end());
    ForgetObject(arrow);
    arrow->m_deleting = true;
    delete arrow;
}

int HexlumeCanvas::GetLineWidth() const
{
    return m_frame ? m_frame->GetLineWidth() : 2;
}

wxColour HexlumeCanvas::GetLineColour() const
{
    return m_frame ? m_frame->GetLineColour() : *wxBLACK;
}

// ---------------------------------------------------------------- core

void HexlumeCanvas::ApplyPreferences()
{
    if (m_frame)
    {
        const CanvasHost::PageDefaults defaults = m_frame->GetPageDefaults();
        m_fillColour = defaults.fillColour;
        m_textColour = defaults.textColour;
        m_clusterColour = defaults.clusterColour;
        m_shapeFontSize = defaults.shapeFontSize;
        m_clusterFontSize = defaults.clusterFontSize;
        m_titleFontSize = defaults.titleFontSize;
        m_numberFontSize = defaults.numberFontSize;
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
    for (const CursorPicture& picture : kCursorPictures)
    {
        if (picture.slot != slot)
            continue;
        wxImage image(picture.xpm);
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
    if (cursor.slot >= 0 && cursor.slot < int(m_cursors.size()))
        SetCursor(m_cursors[cursor.slot]);
    else
        SetCursor(wxCursor(cursor.stock == wxCURSOR_NONE ? wxCURSOR_ARROW : cursor.stock));
}

void HexlumeCanvas::SetTool(int id)
{
    m_tool = id;
    if (!m_frame)
        return;
    m_frame->ShowTool(id);
    UpdateCursor();
}

void HexlumeCanvas::SetPanningTool()
{
    SetTool(ID_PANNING);
}

void HexlumeCanvas::SetShowIcons(bool show)
{
    m_showIcons = show;
    for (Shape* pShape : m_shapes)
        pShape->m_showIcons = show;
    for (Cluster* pCluster : m_clusters)
        for (Shape* pMember : pCluster->m_members)
            pMember->m_showIcons = show;
}

void HexlumeCanvas::DeviceToLogical(wxPoint& pt)
{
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
    SetTool(m_tool);
    WriteZoomStatus();
}

void HexlumeCanvas::WriteZoomStatus()
{
    if (m_frame)
        m_frame->SetStatusText(wxString::Format("Zoom level : %.0f%%", 100 * m_zoom), 2);
}

wxSize HexlumeCanvas::GetTextSize(const wxString& text, int pointSize)
{
    wxMemoryDC dc;
    // A font of no size is not a font: the smallest one measures instead.
    dc.SetFont(wxFont(std::max(1, pointSize), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    return dc.GetMultiLineTextExtent(text);
}

// ---------------------------------------------------------------- events

wxPoint HexlumeCanvas::StartClick(const wxMouseEvent& event)
{
    SetFocus();
    if (m_editingText || m_editedShape)
        EndTextEdit();
    wxPoint pt = event.GetPosition();
    DeviceToLogical(pt);
    m_clickPoint = pt;
    return pt;
}

void HexlumeCanvas::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint pt = StartClick(event);
    if (Shape* pObj = HitTest(pt))
        ClickOnShape(pt, pObj);
    else
        ClickOnBackground(pt);
    Refresh();
}

void HexlumeCanvas::OnRightDown(wxMouseEvent& event)
{
    const wxPoint pt = StartClick(event);
    if (Shape* pObj = HitTest(pt))
        ShowShapeMenu(pObj, event.GetPosition());
    else
        ShowCanvasMenu(event);
}

// Not passed on: the toolkit opens no menu of its own over the page.
void HexlumeCanvas::OnContextMenu(wxContextMenuEvent&) {}

void HexlumeCanvas::OnMotion(wxMouseEvent& event)
{
    wxPoint pt = event.GetPosition();
    DeviceToLogical(pt);
    // The capture spans every interaction: without one in progress, the
    // selection tool only shows what lies under the mouse.
    const bool interacting = m_dragging || m_panning || m_rubberBand;
    if (!interacting && !HasCapture() && m_tool == ID_SELECTION)
    {
        Hover(pt);
        return;
    }
    DragStep(pt, event);
    event.Skip();
}

void HexlumeCanvas::OnLeftUp(wxMouseEvent& event)
{
    PushUndo();
    wxPoint pt = event.GetPosition();
    DeviceToLogical(pt);

    if (m_panning)
    {
        m_panning = false;
        m_dragging = false;
        ReleaseMouseIfHeld();
    }

    if (m_dragging)
    {
        if (m_draggedShape && !IsInModel(m_draggedShape))
            m_draggedShape = nullptr;
        if (m_tool == ID_LINE)
        {
            const wxPoint end = event.ShiftDown() ? ConstrainedEnd(m_clickPoint, m_lastPoint) : pt;
            ReleaseMouseIfHeld();
            m_dragging = false;
            m_rubberBand = false;
            m_shapes.push_back(new Line(m_clickPoint, end, this));
            // Also a line drawn without moving in between is a change to save.
            m_modified = true;
            Refresh();
            m_draggedShape = nullptr;
            m_lineHandle = 0;
        }
        else if (IsArrowTool(m_tool))
        {
            ReleaseMouseIfHeld();
            m_dragging = false;
            m_rubberBand = false;
            Shape* pTarget = HitTest(pt);
            if (pTarget && m_draggedShape && CanEndArrow(pTarget) && CanEndArrow(m_draggedShape))
            {
                const int style =
                    m_tool == ID_STRAIGHT_ARROW ? 1 : (m_tool == ID_STAIRS_ARROW ? 2 : 4);
                PushUndo();
                auto* pArrow = new Arrow(m_draggedShape, pTarget, style);
                pArrow->m_canvas = this;
                m_arrows.push_back(pArrow);
                m_modified = true;
                Refresh();
            }
            m_draggedShape = nullptr;
            return;
        }
        else
        {
            ReleaseMouseIfHeld();
            m_lineHandle = 0;
            if (m_draggedShape && m_draggedShape->m_objName == "CLUSTER")
            {
                AbandonDrag();
                return;
            }
            if (m_draggedShape)
                DropDraggedShape(pt);
            AbandonDrag();
        }
    }
    else if (m_rubberBand)
    {
        ReleaseMouseIfHeld();
        // wxRect of two corners: normalised, both corners included.
        SelectInRect(wxRect(m_clickPoint, m_lastPoint));
        m_rubberBand = false;
        m_draggedShape = nullptr;
        m_clickPoint = wxPoint();
        m_lastPoint = wxPoint();
        Refresh();
    }
    UpdateCursor();
    event.Skip();
}

void HexlumeCanvas::OnLeftDClick(wxMouseEvent&) {}

void HexlumeCanvas::OnTextEnter(wxCommandEvent&)
{
    if (m_textCtrl)
        EndTextEdit();
}

void HexlumeCanvas::OnSize(wxSizeEvent& event)
{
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
    if (m_dragging || m_rubberBand)
        AbandonDrag();
    event.Skip();
}

void HexlumeCanvas::OnSetFocus(wxFocusEvent& event)
{
    if (m_frame)
        m_frame->PageFocused(this);
    WriteZoomStatus();
    event.Skip();
}

void HexlumeCanvas::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}

void HexlumeCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Keys the page acts on are consumed, so that a menu accelerator of the
    // same key (Copy, Paste, Delete, the zoom keys) does not act a second
    // time; every other key goes on to the main window.
    bool handled = false;

    wxPoint step;
    switch (key)
    {
    case WXK_LEFT:
        step = wxPoint(-2, 0);
        break;
    case WXK_RIGHT:
        step = wxPoint(2, 0);
        break;
    case WXK_UP:
        step = wxPoint(0, -2);
        break;
    case WXK_DOWN:
        step = wxPoint(0, 2);
        break;
    default:
        break;
    }
    if (step != wxPoint() && !m_selection.empty())
    {
        for (Shape* pShape : m_selection)
            if (pShape)
                pShape->Move(step);
        m_modified = true;
        handled = true;
    }

    const int letter = key & ~32;
    if (event.ControlDown() && (letter == 'A' || letter == 'C' || letter == 'V'))
    {
        if (letter == 'A')
        {
            Select(nullptr);
        }
        else if (letter == 'C')
        {
            Copy();
        }
        else
        {
            Paste();
        }
        handled = true;
    }
    else
    {
        switch (key)
        {
        case WXK_DELETE:
            // A drag in progress must not outlive the objects it moves.
            AbandonDrag();
            DeleteShape(nullptr);
            m_modified = true;
            handled = true;
            break;
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            ZoomInAtMouse();
            handled = true;
            break;
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            ZoomOutAtMouse();
            handled = true;
            break;
        default:
            break;
        }
    }
    Refresh();
    if (!handled)
        event.Skip();
}

void HexlumeCanvas::OnLeftDownSetFocus(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

// The pointer can be taken away (a pop-up, another program's grab): whatever
// the capture was held for ends where it stands.
void HexlumeCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    AbandonDrag();
    m_panning = false;
    Refresh();
}

// ---------------------------------------------------------------- painting

void HexlumeCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRect area = GetUpdateRegion().GetBox();
    if (area.IsEmpty())
        area = wxRect(GetClientSize());
    PaintPage(dc, area);
}

void HexlumeCanvas::PaintPage(wxDC& dc, const wxRect& windowArea)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DoPrepareDC(dc);
    DrawPreviews(dc);

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    // Objects may draw their texts from pictures kept from earlier paints.
    const TextSprite::PaintScope pictures(dc);
    DrawObjects(dc, gc.get(), WindowToModel(windowArea));
}

void HexlumeCanvas::DrawPreviews(wxDC& dc)
{
    const wxPen previewPen(*wxBLUE, 4, wxPENSTYLE_DOT);
    if (m_rubberBand)
    {
        dc.SetPen(previewPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(m_clickPoint, m_lastPoint));
    }
    if (m_dragging && IsConnectorTool(m_tool))
    {
        // Shift keeps a new line horizontal or vertical; the constrained end
        // is where the line will end.
        if (m_tool == ID_LINE && wxGetKeyState(WXK_SHIFT))
            m_lastPoint = ConstrainedEnd(m_clickPoint, m_lastPoint);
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
    const double offsetX = double(viewX) * PixelsPerUnitX();
    const double offsetY = double(viewY) * PixelsPerUnitY();
    const double zoom = m_zoom > 0 ? m_zoom : 1.0;
    const int left = int(std::floor((windowArea.x + offsetX) / zoom));
    const int top = int(std::floor((windowArea.y + offsetY) / zoom));
    const int right = int(std::ceil((windowArea.x + windowArea.width + offsetX) / zoom));
    const int bottom = int(std::ceil((windowArea.y + windowArea.height + offsetY) / zoom));
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

void HexlumeCanvas::DrawObjects(wxDC& dc, wxGraphicsContext* gc, const wxRect& modelArea)
{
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
    for (Arrow* pArrow : m_arrows)
        if (pArrow->m_rect.Intersects(arrowArea))
            pArrow->Draw(dc, gc);
}

void HexlumeCanvas::DrawModel(wxDC* dc, const wxRect& rect)
{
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
    SetScale(zoom, zoom);
}

int HexlumeCanvas::PixelsPerUnitX() const
{
    int x = 0;
    int y = 0;
    GetScrollPixelsPerUnit(&x, &y);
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
    return ScreenToClient(wxGetMousePosition());
}

void HexlumeCanvas::ZoomAbout(double zoom, const wxPoint& anchor)
{
    const double oldZoom = m_zoom > 0 ? m_zoom : 1.0;
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    const int ppuX = PixelsPerUnitX();
    const int ppuY = PixelsPerUnitY();
    const double unscrolledX = anchor.x + double(viewX) * ppuX;
    const double unscrolledY = anchor.y + double(viewY) * ppuY;
    const int newViewX = int(unscrolledX / oldZoom * zoom - anchor.x) / ppuX;
    const int newViewY = int(unscrolledY / oldZoom * zoom - anchor.y) / ppuY;
    ApplyZoom(zoom);
    // A negative position would mean "leave this direction alone".
    Scroll(std::max(0, newViewX), std::max(0, newViewY));
}

void HexlumeCanvas::StartZoomAnimation(double target)
{
    m_zoomAnchor = MouseInClient();
    m_fitting = false;
    m_zoomSteps = 10;
    m_zoomStep = 0;
    m_zoomStart = m_zoom;
    m_zoomTarget = target;
    m_zoomTimer.Start(15);
}

void HexlumeCanvas::ZoomIn()
{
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
    const double top = centreY - client.y / 2.0 / target;
    m_animTargetView = wxPoint(std::max(0, int(std::floor(left * target / PixelsPerUnitX()))),
                               std::max(0, int(std::floor(top * target / PixelsPerUnitY()))));

    m_fitting = true;
    m_zoomSteps = 20;
    m_zoomStep = 0;
    m_zoomTimer.Start(16);
}

void HexlumeCanvas::ZoomInAtMouse()
{
    ZoomAtMouse(m_zoom * kZoomFactor);
}

void HexlumeCanvas::ZoomOutAtMouse()
{
    ZoomAtMouse(m_zoom / kZoomFactor);
}

void HexlumeCanvas::ZoomAtMouse(double zoom)
{
    zoom = ClampZoom(zoom);
    if (zoom == m_zoom)
        return;
    ZoomAbout(zoom, MouseInClient());
    WriteZoomStatus();
    Refresh();
}

void HexlumeCanvas::OnTimer(wxTimerEvent&)
{
    if (m_zoomStep >= m_zoomSteps)
    {
        ApplyZoom(m_zoomTarget);
        m_zoomTimer.Stop();
        m_fitting = false;
        return;
    }
    const double fraction = double(m_zoomStep + 1) / m_zoomSteps;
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
        ZoomAbout(zoom, m_zoomAnchor);
    }
    WriteZoomStatus();
    Refresh();
    ++m_zoomStep;
}

// ---------------------------------------------------------------- "Working..." panel

void HexlumeCanvas::CreateAnim()
{
    if (m_animCtrl)
        return;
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
    m_animPanel->SetSizerAndFit(pSizer);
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
    Update();
}

void HexlumeCanvas::StopAnim()
{
    if (!m_animPanel || !m_animCtrl)
        return;
    m_animCtrl->Stop();
    m_animPanel->Hide();
    Refresh();
}

// ---------------------------------------------------------------- selection and mouse editing

Shape* HexlumeCanvas::HitTest(const wxPoint& pt)
{
    // Free shapes first, lowest painted first; the object being moved is not
    // its own target, but a line being reshaped is found by its ends.
    for (Shape* pShape : m_shapes)
    {
        if (!pShape || (pShape == m_draggedShape && pShape->m_objName != "LINE"))
            continue;
        if (pShape->Contains(pt))
            return pShape;
    }
    for (Cluster* pCluster : m_clusters)
    {
        if (!pCluster)
            continue;
        if (Shape* pHit = pCluster->HitTestMember(pt))
            return pHit;
    }
    for (Arrow* pArrow : m_arrows)
    {
        if (pArrow && pArrow->Contains(pt))
            return pArrow;
    }
    return nullptr;
}

void HexlumeCanvas::Select(Shape* obj)
{
    if (obj)
    {
        obj->SetSelected(true);
        if (std::find(m_selection.begin(), m_selection.end(), obj) == m_selection.end())
        {
            m_selection.push_back(obj);
            m_shapesOnTop = true;
        }
        Refresh();
        return;
    }
    // Every free shape, each once, without a search of the selection per shape.
    std::unordered_set<Shape*> selected(m_selection.begin(), m_selection.end());
    for (Shape* pShape : m_shapes)
    {
        if (!pShape)
            continue;
        pShape->SetSelected(true);
        if (selected.insert(pShape).second)
        {
            m_selection.push_back(pShape);
            m_shapesOnTop = true;
        }
    }
    Refresh();
}

void HexlumeCanvas::Unselect(Shape* obj)
{
    if (obj)
    {
        obj->SetSelected(false);
        m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), obj),
                          m_selection.end());
        Refresh();
        return;
    }
    for (Shape* pShape : m_shapes)
        if (pShape)
            pShape->SetSelected(false);
    for (Cluster* pCluster : m_clusters)
    {
        if (!pCluster)
            continue;
        pCluster->SetSelected(false);
        for (Shape* pMember : pCluster->m_members)
            if (pMember)
                pMember->SetSelected(false);
    }
    for (Arrow* pArrow : m_arrows)
        if (pArrow)
            pArrow->SetSelected(false);
    m_selection.clear();
    Refresh();
}

void HexlumeCanvas::BringToFront(Shape* obj)
{
    if (!obj || obj->m_isClustered)
        return;
    if (obj->m_objName == "CLUSTER")
    {
        auto it = std::find(m_clusters.begin(), m_clusters.end(), obj);
        if (it != m_clusters.end())
            std::rotate(it, it + 1, m_clusters.end());
        m_shapesOnTop = false;
        return;
    }
    m_shapesOnTop = true;
    auto it = std::find(m_shapes.begin(), m_shapes.end(), obj);
    if (it != m_shapes.end())
        std::rotate(it, it + 1, m_shapes.end());
}

void HexlumeCanvas::SelectInRect(const wxRect& rect)
{
    m_selection.clear();
    std::unordered_set<const Shape*> picked;
    for (Shape* pShape : m_shapes)
    {
        if (!pShape)
            continue;
        bool inside;
        if (pShape->m_objName == "LINE")
        {
            const Line* pLine = static_cast<const Line*>(pShape);
            inside = rect.Contains(pLine->m_start) && rect.Contains(pLine->m_end);
        }
        else
        {
            inside = rect.Contains(pShape->m_rect);
        }
        if (inside && picked.insert(pShape).second)
        {
            pShape->SetSelected(true);
            m_selection.push_back(pShape);
        }
    }
    const size_t shapeCount = m_selection.size();
    for (Cluster* pCluster : m_clusters)
    {
        if (pCluster && rect.Contains(pCluster->m_rect) && picked.insert(pCluster).second)
        {
            pCluster->SetSelected(true);
            m_selection.push_back(pCluster);
        }
    }
    // Brought to the front in selection order: the picked objects move, in
    // their order, behind the others of their list. The last one brought to
    // the front (a cluster when there is one) decides the painting order.
    auto notPicked = [&picked](const Shape* pObject) { return picked.count(pObject) == 0; };
    if (shapeCount > 0)
    {
        std::stable_partition(m_shapes.begin(), m_shapes.end(), notPicked);
        m_shapesOnTop = true;
    }
    if (m_selection.size() > shapeCount)
    {
        std::stable_partition(m_clusters.begin(), m_clusters.end(), notPicked);
        m_shapesOnTop = false;
    }
    Refresh();
}

namespace
{
// A new shape of a creation tool: it joins the page last, numbered.
template <class T> T* Numbered(T* pShape, HexlumeCanvas* canvas)
{
    pShape->m_canvas = canvas;
    pShape->m_number = ++canvas->m_lastNumber;
    pShape->m_fontSize = canvas->m_shapeFontSize;
    canvas->m_shapes.push_back(pShape);
    canvas->Refresh();
    canvas->m_modified = true;
    return pShape;
}
} // namespace

Hex* HexlumeCanvas::AddHexagon(int x, int y)
{
    return Numbered(new Hex(wxPoint(x, y), 0, this), this);
}

Hex* HexlumeCanvas::AddFlatHexagon(int x, int y)
{
    return Numbered(new Hex(wxPoint(x, y), 1, this), this);
}

Circle* HexlumeCanvas::AddCircle(int x, int y)
{
    return Numbered(new Circle(wxPoint(x, y), this), this);
}

Shape* HexlumeCanvas::AddRectangle(int x, int y, int style)
{
    return Numbered(new Shape(wxPoint(x, y), style, this), this);
}

void HexlumeCanvas::AddTitle(const wxString& text)
{
    auto* pTitle = new Title(text, m_clickPoint, this);
    pTitle->m_canvas = this;
    pTitle->m_fontSize = m_titleFontSize;
    m_shapes.push_back(pTitle);
    if (m_frame)
        m_frame->ReleaseTitleTool();
    SetTool(ID_SELECTION);
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::ClickOnShape(const wxPoint& pt, Shape* obj)
{
    if (!obj)
        return;
    m_clickPoint = pt;
    if (wxGetKeyState(WXK_ALT))
    {
        if (std::find(m_selection.begin(), m_selection.end(), obj) == m_selection.end())
        {
            m_selection.push_back(obj);
            obj->SetSelected(true);
            m_shapesOnTop = true;
        }
    }
    else
    {
        Unselect(nullptr);
    }

    switch (m_tool)
    {
    case ID_FREE_TITLE:
        StartTextEdit(obj);
        break;
    case ID_SELECTION:
        Select(obj);
        BringToFront(obj);
        m_draggedShape = obj;
        CaptureMouseOnce();
        if (obj->m_objName == "LINE")
        {
            Line* pLine = static_cast<Line*>(obj);
            if (pLine->HitTestStartHandle(pt))
                m_lineHandle = 1;
            else if (pLine->HitTestEndHandle(pt))
                m_lineHandle = 2;
        }
        m_dragging = true;
        m_lastPoint = pt;
        break;
    case ID_DELETE:
        if (m_draggedShape == obj)
            m_draggedShape = nullptr;
        DeleteShape(obj);
        m_modified = true;
        break;
    case ID_LINK:
        MakeLast(obj);
        AddLink();
        break;
    case ID_BREAK_LINK:
        MakeLast(obj);
        BreakLink();
        break;
    case ID_ADD_NOTE:
        if (obj->m_objName != "TITLE")
        {
            MakeLast(obj);
            EditNote();
        }
        break;
    case ID_ERASE_NOTE:
        MakeLast(obj);
        EraseNote();
        break;
    case ID_UNCLUSTER:
        // The uncluster tool dissolves the clicked cluster, as the command
        // does: its members become free shapes (they are not deleted).
        if (obj->m_objName == "CLUSTER")
        {
            DissolveCluster(static_cast<Cluster*>(obj));
            m_draggedShape = nullptr;
            m_modified = true;
        }
        break;
    case ID_SHAPE_COLOUR:
    case ID_TEXT_COLOUR:
        // The selection holds obj now: its colour changes with one undo step.
        MakeLast(obj);
        if (m_tool == ID_SHAPE_COLOUR)
            ApplyFillColour();
        else
            ApplyTextColour();
        // A new colour is a change to save like any other.
        m_modified = true;
        break;
    case ID_STAIRS_ARROW:
    case ID_CURVED_ARROW:
    case ID_STRAIGHT_ARROW:
    case ID_LINE:
        // An arrow starts and ends on an outlined object only.
        if (m_tool != ID_LINE && !CanEndArrow(obj))
            break;
        m_draggedShape = obj;
        CaptureMouseOnce();
        m_dragging = true;
        m_lastPoint = pt;
        break;
    default:
        Select(obj);
        break;
    }
}

void HexlumeCanvas::ClickOnBackground(const wxPoint& pt)
{
    m_clickPoint = pt;
    Unselect(nullptr);
    switch (m_tool)
    {
    case ID_CIRCLE:
        PushUndo();
        AddCircle(pt.x, pt.y);
        break;
    case ID_RECTANGLE:
        PushUndo();
        AddRectangle(pt.x, pt.y, 0);
        break;
    case ID_HEXAGON:
        PushUndo();
        AddHexagon(pt.x, pt.y);
        break;
    case ID_FLAT_HEXAGON:
        PushUndo();
        AddFlatHexagon(pt.x, pt.y);
        break;
    case ID_ROUNDED_RECTANGLE:
        PushUndo();
        AddRectangle(pt.x, pt.y, 2);
        break;
    case ID_FREE_TITLE:
        PushUndo();
        StartTitleEntry();
        break;
    case ID_SELECTION:
        SetCursor(wxCursor(wxCURSOR_CROSS));
        CaptureMouseOnce();
        m_rubberBand = true;
        m_lastPoint = pt;
        break;
    case ID_PANNING:
    {
        m_panning = true;
        wxPoint windowPt = pt;
        LogicalToDevice(windowPt);
        m_panStart = windowPt;
        int viewX = 0;
        int viewY = 0;
        GetViewStart(&viewX, &viewY);
        m_panViewStart = wxPoint(viewX, viewY);
        CaptureMouseOnce();
        break;
    }
    case ID_LINE:
        CaptureMouseOnce();
        SetStatus("Press SHIFT and drag mouse to get Horizontal or vertical line");
        m_dragging = true;
        m_lastPoint = pt;
        break;
    default:
        break;
    }
    Refresh();
}

void HexlumeCanvas::SetStatus(const wxString& text)
{
    if (!m_frame)
        return;
    // Hovering writes at every motion: only a change repaints the bar.
    if (m_frame->GetStatusText(0) != text)
        m_frame->SetStatusText(text, 0);
}

void HexlumeCanvas::CaptureMouseOnce()
{
    // A page that is not on screen has no pointer to grab; its interaction
    // states work all the same.
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
}

void HexlumeCanvas::ReleaseMouseIfHeld()
{
    if (HasCapture())
        ReleaseMouse();
}

void HexlumeCanvas::AbandonDrag()
{
    m_dragging = false;
    m_rubberBand = false;
    m_lineHandle = 0;
    m_draggedShape = nullptr;
    m_dragOffset = wxPoint();
    ReleaseMouseIfHeld();
}

void HexlumeCanvas::MakeLast(Shape* obj)
{
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), obj), m_selection.end());
    m_selection.push_back(obj);
}

void HexlumeCanvas::Hover(const wxPoint& pt)
{
    Shape* pObj = HitTest(pt);
    if (pObj && pObj->HitTestLinkIcon(pt))
    {
        SetCursor(m_cursors[11]);
        SetStatus(pObj->m_fileName.empty() ? pObj->m_url : pObj->m_fileName);
        return;
    }
    if (pObj && pObj->HitTestNoteIcon(pt))
    {
        // The note itself pops up once notes are shown on the page.
        SetCursor(m_cursors[11]);
        return;
    }
    if (pObj && pObj->m_objName == "LINE")
    {
        Line* pLine = static_cast<Line*>(pObj);
        if (pLine->HitTestStart(pt) || pLine->HitTestEnd(pt))
        {
            SetCursor(m_cursors[11]);
            SetStatus("Click and drag to move the end or start of the line");
        }
        else
        {
            SetCursor(m_cursors[10]);
            SetStatus("You can Click and drag the start or the end of the line");
        }
        return;
    }
    if (pObj)
    {
        SetCursor(m_cursors[10]);
        SetStatus(pObj->m_text);
        return;
    }
    if (m_editingText)
        return;
    UpdateCursor();
    SetStatus(wxEmptyString);
}

void HexlumeCanvas::DragStep(const wxPoint& pt, const wxMouseEvent& event)
{
    const bool leftDrag = event.Dragging() && event.LeftIsDown();
    if (m_dragging && leftDrag)
    {
        // Whatever went away meanwhile (a command, an undo) is not moved.
        if (m_draggedShape && !IsInModel(m_draggedShape))
        {
            m_draggedShape = nullptr;
            m_lineHandle = 0;
        }
        m_dragOffset = pt - m_lastPoint;
        // Drawing a line or an arrow moves nothing, even with Alt-selected
        // objects.
        if (!IsConnectorTool(m_tool))
        {
            if (m_selection.size() == 1)
            {
                if (Shape* pShape = m_draggedShape)
                {
                    if (pShape->m_objName == "LINE" && m_lineHandle == 1)
                        static_cast<Line*>(pShape)->m_start = pt;
                    else if (pShape->m_objName == "LINE" && m_lineHandle == 2)
                        static_cast<Line*>(pShape)->m_end = pt;
                    else
                        pShape->Move(m_dragOffset);
                    if (m_magnet && pShape->m_objName == "HEX")
                        SnapHexagon(static_cast<Hex*>(pShape), GetHexEdgeIndex(m_dragOffset), 50);
                    else if (m_magnet && pShape->m_objName == "FLATHEX")
                        SnapFlatHexagon(static_cast<Hex*>(pShape),
                                        GetFlatHexEdgeIndex(m_dragOffset), 50);
                }
            }
            else
            {
                for (Shape* pShape : m_selection)
                    if (pShape)
                        pShape->Move(m_dragOffset);
            }
        }
        m_modified = true;
    }
    if (m_panning && leftDrag)
    {
        const int unitX = PixelsPerUnitX();
        const int unitY = PixelsPerUnitY();
        const int dx = (event.GetX() - m_panStart.x) / unitX;
        const int dy = (event.GetY() - m_panStart.y) / unitY;
        const wxSize virtualSize = GetVirtualSize();
        const wxSize client = GetClientSize();
        const int maxX = (unitX + std::max(0, virtualSize.x - client.x) - 1) / unitX;
        const int maxY = (unitY + std::max(0, virtualSize.y - client.y) - 1) / unitY;
        const int x = std::min(std::max(m_panViewStart.x - dx, 0), maxX);
        const int y = std::min(std::max(m_panViewStart.y - dy, 0), maxY);
        Scroll(x, y);
        Refresh(false);
    }
    UpdateCursor();
    m_lastPoint = pt;
    // Only an interaction in progress changes the picture.
    if (m_dragging || m_panning || m_rubberBand)
        Refresh();
}

void HexlumeCanvas::DropDraggedShape(const wxPoint& pt)
{
    Shape* pDragged = m_draggedShape;
    if (pDragged->m_isClustered)
    {
        RemoveShapeFromCluster(pDragged);
        // Re-packing the cluster forgets the dragged object; the drop below
        // still concerns it.
        if (!IsInModel(pDragged))
            return;
        m_draggedShape = pDragged;
    }
    Shape* pTarget = HitTest(pt);
    if (!pTarget || pTarget == pDragged)
        return;
    Cluster* pCluster = nullptr;
    if (pTarget->m_objName == "CLUSTER")
        pCluster = static_cast<Cluster*>(pTarget);
    else if (pTarget->m_isClustered)
        pCluster = pTarget->m_cluster;
    if (pCluster && CanJoinCluster(pDragged))
    {
        Cluster* pOld = pDragged->m_isClustered ? pDragged->m_cluster : nullptr;
        // AddMember takes the shape out of its old cluster and the free list.
        pCluster->AddMember(pDragged);
        m_shapes.erase(std::remove(m_shapes.begin(), m_shapes.end(), pDragged), m_shapes.end());
        if (pOld && pOld != pCluster && !pOld->m_members.empty())
            RelayoutCluster(pOld);
        RelayoutCluster(pCluster);
        m_modified = true;
    }
    Unselect(nullptr);
}

// ---------------------------------------------------------------- keyboard and in-place text

bool HexlumeCanvas::CreateTextCtrl(int fontSize, bool multiline, bool bold)
{
    RetireTextCtrl();
    long style =
        wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_NO_VSCROLL | wxBORDER_NONE | wxTRANSPARENT_WINDOW;
    if (multiline)
        style |= wxTE_MULTILINE | wxTE_CENTRE;
    auto* pCtrl = new wxTextCtrl;
    // Created hidden: it shows once it is placed.
    pCtrl->Hide();
    if (!pCtrl->Create(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style,
                       wxDefaultValidator, "text"))
    {
        delete pCtrl;
        return false;
    }
    m_textCtrl = pCtrl;
    // The smallest font stands in for a size that rounds to nothing.
    const wxFont font(std::max(1, int(fontSize * m_zoom)), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, wxEmptyString);
    if (!pCtrl->SetFont(font))
        wxLogMessage("Error in SetFont");
    pCtrl->Bind(wxEVT_KILL_FOCUS, &HexlumeCanvas::OnTextKillFocus, this);
    pCtrl->Bind(wxEVT_TEXT, &HexlumeCanvas::OnTextChanged, this);
    pCtrl->Bind(wxEVT_KEY_DOWN, &HexlumeCanvas::OnTextKeyDown, this);
    return true;
}

void HexlumeCanvas::StartTitleEntry()
{
    // An edit still open keeps what was typed in it.
    if (m_textCtrl)
        EndTextEdit();
    if (!CreateTextCtrl(m_titleFontSize, false, true))
        return;
    const wxPoint corner = ScreenToClient(wxGetMousePosition());
    m_textCtrl->SetBackgroundColour(*wxWHITE);
    m_textCtrl->SetValue(wxEmptyString);
    wxClientDC dc(this);
    dc.SetFont(m_textCtrl->GetFont());
    const int height = dc.GetTextExtent("Hg").y + 6;
    m_textCtrl->SetSize(corner.x, corner.y, 400, height, wxSIZE_ALLOW_MINUS_ONE);
    m_textCtrl->Show();
    m_textCtrl->SetFocus();
    m_editingText = true;
    SetStatus("Press \"Enter\" to stop editing");
}

void HexlumeCanvas::StartTextEdit(Shape* obj)
{
    if (!obj)
        return;
    // An edit still open keeps what was typed in it.
    if (m_textCtrl)
        EndTextEdit();
    PushUndo();
    m_editingText = true;
    m_editedShape = obj;
    obj->CalcTextRect();
    const wxRect textRect = obj->m_textRect;
    wxPoint corner = textRect.GetTopLeft();
    LogicalToDevice(corner);
    int width = int(textRect.width * m_zoom);
    const int fontSize = obj->m_fontSize;

    bool created;
    if (obj->m_objName == "CLUSTER")
    {
        // An untitled cluster makes room for its title above its members.
        if (obj->m_text.empty())
        {
            const wxRect& rect = obj->m_rect;
            obj->SetRect(rect.x, rect.y - int(std::floor(30 * m_zoom)), rect.width, rect.height);
        }
        created = CreateTextCtrl(fontSize, true, true);
        obj->CalcTextRect();
        corner.y += int(std::floor(20 * m_zoom));
    }
    else if (obj->m_objName == "TITLE")
    {
        created = CreateTextCtrl(fontSize, false, true);
    }
    else
    {
        created = CreateTextCtrl(fontSize, true, false);
        width -= int(std::floor(10 * m_zoom));
    }
    if (!created)
    {
        m_editingText = false;
        m_editedShape = nullptr;
        return;
    }

    m_textCtrl->SetBackgroundColour(obj->m_objName == "ARROW" ? *wxWHITE : obj->m_fillColour);
    m_textCtrl->SetForegroundColour(obj->m_textColour);
    m_textCtrl->SetSize(corner.x, corner.y, std::max(1, width),
                        std::max(1, int(textRect.height * m_zoom)), wxSIZE_ALLOW_MINUS_ONE);
    // Raises the text event: the control grows to the text at once.
    m_textCtrl->SetValue(obj->m_text);
    obj->m_text.clear();
    obj->SetSelected(false);

    m_textCtrl->Refresh();
    Refresh();
    m_textCtrl->Show();
    m_textCtrl->SetFocus();
    m_textCtrl->SetInsertionPointEnd();
    SetStatus("Press \"Enter\" to stop editing and \"CTRL + Enter\" for a new line");
}

void HexlumeCanvas::EndTextEdit()
{
    if (!m_textCtrl)
        return;
    PushUndo();
    if (m_editingText)
    {
        wxString text = m_textCtrl->GetValue();
        if (m_editedShape)
        {
            if (!text.empty() && text.Last() == '\n')
                text.RemoveLast();
            // An object that went away meanwhile takes no text.
            if (IsInModel(m_editedShape))
            {
                m_editedShape->m_text = text;
                m_editedShape->CalcTextRect();
            }
            m_editedShape = nullptr;
        }
        else
        {
            AddTitle(text);
        }
    }
    RetireTextCtrl();
    m_editingText = false;
    SetStatus(wxEmptyString);
    SetTool(ID_SELECTION);
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::RetireTextCtrl()
{
    wxTextCtrl* pCtrl = m_textCtrl;
    if (!pCtrl)
        return;
    m_textCtrl = nullptr;
    const bool hadFocus = wxWindow::FindFocus() == pCtrl;
    pCtrl->Unbind(wxEVT_KILL_FOCUS, &HexlumeCanvas::OnTextKillFocus, this);
    pCtrl->Unbind(wxEVT_TEXT, &HexlumeCanvas::OnTextChanged, this);
    pCtrl->Unbind(wxEVT_KEY_DOWN, &HexlumeCanvas::OnTextKeyDown, this);
    pCtrl->Hide();
    pCtrl->ChangeValue(wxEmptyString);
    // The edit may end inside one of the control's own handlers (Return,
    // Enter): it is destroyed once that handler has returned. Pending calls
    // die with the page, which destroys its children itself.
    wxWeakRef<wxTextCtrl> retired(pCtrl);
    CallAfter(
        [this, retired, hadFocus]
        {
            if (retired)
                retired->Destroy();
            // The keys come back to the page they were typed on.
            if (hadFocus)
                SetFocus();
        });
}

void HexlumeCanvas::OnTextKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN)
    {
        event.Skip();
        return;
    }
    if (!event.ControlDown())
    {
        EndTextEdit();
        return;
    }
    // The page's texts break lines at line feeds.
    if (m_textCtrl)
        m_textCtrl->WriteText("\n");
}

void HexlumeCanvas::OnTextChanged(wxCommandEvent& event)
{
    event.Skip();
    wxTextCtrl* pCtrl = m_textCtrl;
    if (!pCtrl || event.GetEventObject() != pCtrl)
        return;
    const wxSize size = pCtrl->GetSize();
    const wxPoint pos = pCtrl->GetPosition();
    if (m_editedShape && m_editedShape->m_objName != "TITLE")
    {
        const int lines = pCtrl->GetNumberOfLines();
        const int charHeight = pCtrl->GetCharHeight();
        if (lines > 1 && lines * charHeight + 10 > size.y)
            pCtrl->SetSize(pos.x, pos.y - charHeight / 2, size.x, lines * charHeight + 10,
                           wxSIZE_ALLOW_MINUS_ONE);
    }
    else
    {
        const int textWidth = GetTextSize(pCtrl->GetValue(), m_titleFontSize).x;
        if (textWidth + 20 >= size.x)
            pCtrl->SetSize(size.x + 50, size.y);
    }
}

void HexlumeCanvas::OnTextKillFocus(wxFocusEvent& event)
{
    // Losing the focus does not end the edit.
    event.Skip();
}

// ---------------------------------------------------------------- editing commands

namespace
{

// Removes every occurrence of obj; tells whether there was one. Only pointers
// are compared, so obj may already be gone.
template <class T> bool EraseAll(std::vector<T*>& list, const Shape* obj)
{
    const auto oldSize = list.size();
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    return list.size() != oldSize;
}

template <class T> bool Holds(const std::vector<T*>& list, const Shape* obj)
{
    return std::find(list.begin(), list.end(), obj) != list.end();
}

// Keeps the first occurrence of every pointer, in order: a list walked to
// delete its objects must not name one twice.
void RemoveDuplicates(std::vector<Shape*>& shapes)
{
    std::unordered_set<const Shape*> seen;
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                [&seen](const Shape* pShape)
                                { return !seen.insert(pShape).second; }),
                 shapes.end());
}

// Gives every object of a list the colour in one of its colour fields.
void SetColourOf(const std::vector<Shape*>& objects, wxColour Shape::*slot, const wxColour& colour)
{
    for (Shape* pShape : objects)
        if (pShape)
            pShape->*slot = colour;
}

} // namespace

void HexlumeCanvas::SetFillColour(const wxColour& colour)
{
    m_fillColour = colour;
    SetColourOf(m_selection, &Shape::m_fillColour, colour);
    Refresh();
}

void HexlumeCanvas::SetTextColour(const wxColour& colour)
{
    m_textColour = colour;
    SetColourOf(m_selection, &Shape::m_textColour, colour);
    Refresh();
}

void HexlumeCanvas::SetClusterColour(const wxColour& colour)
{
    m_clusterColour = colour;
    for (Shape* pShape : m_selection)
        if (pShape && pShape->m_objName == "CLUSTER")
            pShape->m_fillColour = colour;
    Refresh();
}

void HexlumeCanvas::ApplyFillColour()
{
    ApplyColour(ID_SHAPE_COLOUR, &Shape::m_fillColour, m_fillColour);
}

void HexlumeCanvas::ApplyTextColour()
{
    ApplyColour(ID_TEXT_COLOUR, &Shape::m_textColour, m_textColour);
}

void HexlumeCanvas::ApplyColour(int tool, wxColour Shape::*slot, const wxColour& colour)
{
    if (m_selection.empty())
    {
        SetTool(tool);
    }
    else
    {
        PushUndo();
        SetColourOf(m_selection, slot, colour);
    }
    Refresh();
}

bool HexlumeCanvas::IsInModel(const Shape* obj) const
{
    if (!obj)
        return false;
    if (Holds(m_shapes, obj) || Holds(m_clusters, obj) || Holds(m_arrows, obj))
        return true;
    for (const Cluster* pCluster : m_clusters)
        if (pCluster && Holds(pCluster->m_members, obj))
            return true;
    return false;
}

void HexlumeCanvas::ForgetObject(const Shape* obj)
{
    EraseAll(m_selection, obj);
    if (m_draggedShape == obj)
        m_draggedShape = nullptr;
    if (m_editedShape == obj)
        m_editedShape = nullptr;
}

void HexlumeCanvas::ForgetCluster(const Cluster* cluster)
{
    std::unordered_set<const Shape*> gone(cluster->m_members.begin(), cluster->m_members.end());
    gone.insert(cluster);
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [&gone](const Shape* pShape) { return gone.count(pShape); }),
                      m_selection.end());
    if (gone.count(m_draggedShape))
        m_draggedShape = nullptr;
    if (gone.count(m_editedShape))
        m_editedShape = nullptr;
}

void HexlumeCanvas::DeleteShape(Shape* obj)
{
    // A text edit names the object it writes into: close it first.
    if (m_editingText || m_editedShape)
        EndTextEdit();

    if (!obj)
    {
        PushUndo();
        DeleteObjects(m_selection);
        m_selection.clear();
        Refresh();
        m_modified = true;
        return;
    }
    // Only an object of this page is deleted here, and only once.
    if (!IsInModel(obj))
        return;

    if (obj->m_objName == "CLUSTER" && Holds(m_clusters, obj))
    {
        auto* pCluster = static_cast<Cluster*>(obj);
        PushUndo();
        EraseAll(m_clusters, obj);
        EraseAll(m_selection, obj);
        DeleteCluster(pCluster);
    }
    else
    {
        PushUndo();
        DeleteObjects({obj});
        Refresh();
    }
    m_modified = true;
}

void HexlumeCanvas::DeleteObjects(std::vector<Shape*> objects)
{
    // The walk goes over its own list: deleting changes the selection (an
    // arrow leaves it as it goes) and can take objects of the list with it
    // (the members of a cluster, the arrows of a shape). What is still alive
    // is known from the page's own lists, by pointer alone, before an object
    // is touched.
    RemoveDuplicates(objects);
    std::unordered_set<const Shape*> freeShapes(m_shapes.begin(), m_shapes.end());
    std::unordered_set<const Shape*> clusters(m_clusters.begin(), m_clusters.end());
    std::unordered_set<const Shape*> arrows(m_arrows.begin(), m_arrows.end());
    std::unordered_map<const Shape*, Cluster*> memberOf;
    for (Cluster* pCluster : m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    memberOf.emplace(pMember, pCluster);
    // Clusters that lost members, laid out again once each after the walk.
    std::vector<Cluster*> shrunk;

    // Destroying an object destroys its arrows through DeleteArrow; the set
    // of live arrows follows.
    auto syncArrows = [this, &arrows]
    {
        if (arrows.size() != m_arrows.size())
            arrows = std::unordered_set<const Shape*>(m_arrows.begin(), m_arrows.end());
    };

    for (Shape* obj : objects)
    {
        if (arrows.count(obj))
        {
            auto* pArrow = static_cast<Arrow*>(obj);
            pArrow->Detach();
            // Also takes it out of the selection and the dragged and edited
            // objects at once.
            DeleteArrow(pArrow);
            arrows.erase(obj);
        }
        else if (clusters.count(obj))
        {
            auto* pCluster = static_cast<Cluster*>(obj);
            for (Shape* pMember : pCluster->m_members)
                memberOf.erase(pMember);
            clusters.erase(obj);
            shrunk.erase(std::remove(shrunk.begin(), shrunk.end(), pCluster), shrunk.end());
            DestroyCluster(pCluster);
        }
        else if (auto member = memberOf.find(obj); member != memberOf.end())
        {
            Cluster* pCluster = member->second;
            memberOf.erase(member);
            ForgetObject(obj);
            pCluster->DeleteMember(obj);
            if (!Holds(shrunk, pCluster))
                shrunk.push_back(pCluster);
        }
        else if (freeShapes.count(obj))
        {
            freeShapes.erase(obj);
            EraseAll(m_shapes, obj);
            ForgetObject(obj);
            obj->m_deleting = true;
            delete obj;
        }
        else
        {
            // Not (or no longer) an object of this page.
            continue;
        }
        syncArrows();
    }

    for (Cluster* pCluster : shrunk)
        RelayoutCluster(pCluster);
}

wxPoint HexlumeCanvas::FindFreeSpot(const wxRect& rect, const Shape* skip)
{
    std::vector<wxRect> obstacles;
    obstacles.reserve(m_shapes.size() + m_clusters.size());
    for (const Shape* pShape : m_shapes)
        if (pShape && pShape != skip)
            obstacles.push_back(pShape->m_rect);
    for (const Cluster* pCluster : m_clusters)
        if (pCluster && pCluster != skip)
            obstacles.push_back(pCluster->m_rect);
    return FindFreeSpotAmong(obstacles, GetVirtualSize(), rect.GetSize());
}

void HexlumeCanvas::Copy()
{
    PushUndo();
    g_shapeClipboard.CopyShapes(m_selection);
}

void HexlumeCanvas::Paste()
{
    if (g_shapeClipboard.IsEmpty())
        return;
    PushUndo();
    // The copies are made for this page: they point to no other.
    const std::vector<Shape*> copies = g_shapeClipboard.CloneShapes(this);
    for (Shape* pCopy : copies)
    {
        if (!pCopy)
            continue;
        // The kinds that can join a cluster are the numbered ones, pasted as
        // free shapes.
        const bool numbered = CanJoinCluster(pCopy);
        auto* pCluster = pCopy->m_objName == "CLUSTER" ? dynamic_cast<Cluster*>(pCopy) : nullptr;
        if (!numbered && !pCluster)
        {
            // Lines are not pasted.
            pCopy->m_deleting = true;
            delete pCopy;
            continue;
        }
        const wxRect r = pCopy->m_rect;
        const wxPoint spot = FindFreeSpot(r, pCopy);
        if (spot != wxPoint(-1, -1))
            pCopy->Move(spot + wxPoint(r.width / 2, r.height / 2) - r.GetTopLeft());
        if (numbered)
        {
            pCopy->m_number = ++m_lastNumber;
            pCopy->m_isClustered = false;
            pCopy->m_cluster = nullptr;
            // A copied member of a collapsed cluster was hidden; a free shape
            // nobody can see or click would be lost.
            pCopy->m_isVisible = true;
            m_shapes.push_back(pCopy);
        }
        else
        {
            for (Shape* pMember : pCluster->m_members)
                pMember->m_isClustered = true;
            m_clusters.push_back(pCluster);
        }
    }
    Refresh();
    m_modified = true;
    SetTool(ID_SELECTION);
}

void HexlumeCanvas::Cut()
{
    if (m_editingText || m_editedShape)
        EndTextEdit();
    if (m_selection.empty())
        return;
    PushUndo();
    g_shapeClipboard.CopyShapes(m_selection);
    DeleteObjects(m_selection);
    m_selection.clear();
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::ShowShapeMenu(Shape* obj, const wxPoint& pos)
{
    Select(obj);
    // The chosen command travels up to the main window as a menu event.
    wxMenu menu;
    menu.Append(wxID_COPY, "Copy");
    menu.Append(wxID_CUT, "Cut");
    menu.Append(ID_DELETE, "Delete");
    menu.AppendSeparator();
    menu.Append(ID_LINK, "Add a link");
    menu.Append(ID_BREAK_LINK, "Break a link");
    menu.Append(ID_ADD_NOTE, "Add a note");
    menu.Append(ID_ERASE_NOTE, "Erase a note");
    menu.AppendSeparator();
    menu.Append(ID_EDIT_PROPERTIES, "Edit properties...");
    PopupMenu(&menu, pos);
    SetTool(ID_SELECTION);
}

void HexlumeCanvas::ShowCanvasMenu(const wxMouseEvent& event)
{
    wxMenu menu;
    menu.Append(wxID_PASTE, "Paste");
    menu.AppendSeparator();
    PopupMenu(&menu, event.GetPosition());
    SetTool(ID_SELECTION);
}

void HexlumeCanvas::AddShapes(const wxArrayString& texts, int kind, bool select)
{
    if (texts.empty())
        return;
    PushUndo();
    for (const wxString& text : texts)
    {
        if (text.empty())
            continue;
        Shape* pShape = nullptr;
        switch (kind)
        {
        case 1:
            pShape = AddHexagon(50, 150);
            break;
        case 2:
            pShape = AddFlatHexagon(50, 100);
            break;
        case 3:
            pShape = AddRectangle(50, 100, 0);
            break;
        case 4:
            pShape = AddRectangle(50, 100, 2);
            break;
        case 5:
            pShape = AddCircle(50, 100);
            break;
        default:
            // No such kind: nothing is made.
            break;
        }
        if (!pShape)
            continue;
        const wxRect r = pShape->m_rect;
        const wxPoint spot = FindFreeSpot(r, pShape);
        // A move by the point, not to it: the shapes line up in rows with gaps.
        if (spot != wxPoint(-1, -1))
            pShape->Move(wxPoint(spot.x + r.width / 2, spot.y));
        pShape->m_text = text;
        pShape->m_canvas = this;
        if (select)
        {
            pShape->SetSelected(true);
            m_selection.push_back(pShape);
        }
    }
    Refresh();
}

void HexlumeCanvas::SetAllFillColour(const wxColour& colour)
{
    PushUndo();
    for (Shape* pShape : m_shapes)
        if (pShape)
            pShape->m_fillColour = colour;
    for (Cluster* pCluster : m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    pMember->m_fillColour = colour;
}

void HexlumeCanvas::SetAllFontSize(int size)
{
    PushUndo();
    for (Shape* pShape : m_shapes)
        if (pShape && pShape->m_objName != "TITLE")
            pShape->m_fontSize = size;
    for (Cluster* pCluster : m_clusters)
        if (pCluster)
            for (Shape* pMember : pCluster->m_members)
                if (pMember)
                    pMember->m_fontSize = size;
}

// ---------------------------------------------------------------- clusters on the page

namespace
{

// The smallest rectangle holding the rectangles of the shapes.
wxRect BoundsOf(const std::vector<Shape*>& shapes)
{
    bool any = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    for (const Shape* pShape : shapes)
    {
        if (!pShape)
            continue;
        const wxRect& r = pShape->m_rect;
        if (!any)
        {
            left = r.x;
            top = r.y;
            right = r.x + r.width;
            bottom = r.y + r.height;
            any = true;
            continue;
        }
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return any ? wxRect(left, top, right - left, bottom - top) : wxRect();
}

// Moves a shape with its own Move so that its top-left corner lands on pt.
void MoveTo(Shape* pShape, const wxPoint& pt)
{
    pShape->Move(pt - pShape->m_rect.GetTopLeft());
}

// A place of the honeycomb of pointy hexagons: a * w + b * (w / 2) across and
// c * (3h / 4) down from the first hexagon.
struct HoneyPlace
{
    int a;
    int b;
    int c;
};

// The fixed honeycombs of two to fourteen hexagons: the places of the second,
// third, ... hexagon.
// clang-format off
const std::vector<HoneyPlace> kHoneycombs[15] = {
    {},
    {},
    {{1, 0, 0}},
    {{0, 1, -1}, {0, 2, 0}},
    {{0, 1, -1}, {0, 2, 0}, {0, 1, 1}},
    {{1, 0, 0}, {2, 0, 0}, {1, -1, 1}, {2, -1, 1}},
    {{1, 0, 0}, {2, 0, 0}, {1, -1, 1}, {2, -1, 1}, {2, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {1, -2, 2}, {2, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {1, -2, 2}, {2, -2, 2}, {2, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {2, -2, 2}, {3, -2, 2}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {2, -2, 2}, {3, -2, 2},
     {3, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {1, -2, 2}, {2, -2, 2},
     {3, -2, 2}, {4, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {0, -2, 2}, {1, -2, 2}, {2, -2, 2}, {3, -2, 2},
     {1, -3, 3}, {2, -3, 3}, {3, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {1, -2, 2}, {2, -2, 2},
     {3, -2, 2}, {2, -3, 3}, {3, -3, 3}, {4, -3, 3}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {0, -2, 2}, {1, -2, 2}, {2, -2, 2}, {3, -2, 2},
     {1, -3, 3}, {2, -3, 3}, {3, -3, 3}, {2, -4, 4}, {3, -4, 4}},
};
// clang-format on

// Beyond fourteen: rows of three, each shifted half a width against the one
// above (k counts from 0, the first hexagon).
HoneyPlace HoneycombRowPlace(int k)
{
    const int row = k / 3;
    const int place = k % 3;
    const int shift = (row + 1) / 2;
    return {shift + place, -row, row};
}

// A place of the flat honeycomb: t * (3w / 4) + a * w + b * (w / 2) across and
// c * (h / 2) + d * h down from the first hexagon.
struct FlatPlace
{
    int t;
    int a;
    int b;
    int c;
    int d;
};

// The places of the second to the fourteenth flat hexagon.
// clang-format off
const FlatPlace kFlatHoneycomb[] = {
    {1, 0, 0, -1, 0}, {2, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 0, 2, 0}, {2, 0, 0, 2, 0},
    {1, 0, 0, 3, 0}, {0, 0, 0, 4, 0}, {1, 0, 0, 5, 0}, {2, 0, 0, 4, 0},
    {2, -1, -1, 4, 1}, {2, 0, 0, 4, 1}, {3, 0, 0, 3, 1}, {4, 0, 0, 2, 1},
};
// clang-format on

// The kinds that can be members of a cluster.
bool CanJoinCluster(const Shape* pShape)
{
    const wxString& kind = pShape->m_objName;
    return kind == "RECTANGLE" || kind == "HEX" || kind == "FLATHEX" || kind == "CIRCLE" ||
           kind == "TITLE";
}

constexpr int kEllipseCluster = 4;

// The page's clusters among the selected objects, each once, in selection order.
std::vector<Cluster*> SelectedClusters(const std::vector<Shape*>& selection,
                                       const std::vector<Cluster*>& clusters)
{
    std::vector<Cluster*> selected;
    for (Shape* pShape : selection)
        if (pShape && pShape->m_objName == "CLUSTER" && Holds(clusters, pShape) &&
            !Holds(selected, pShape))
            selected.push_back(static_cast<Cluster*>(pShape));
    return selected;
}

} // namespace

bool HexlumeCanvas::CanGroupSelection()
{
    if (m_selection.size() == 1)
        return true;
    if (m_selection.empty())
        return false;
    std::vector<Shape*> titles;
    for (Shape* pShape : m_selection)
        if (pShape && pShape->m_objName == "TITLE")
            titles.push_back(pShape);
    for (Shape* pTitle : titles)
        Unselect(pTitle);
    if (m_selection.empty())
        return false;
    const Shape* pFirst = m_selection.front();
    return std::all_of(m_selection.begin(), m_selection.end(),
                       [pFirst](const Shape* pShape)
                       { return pShape && pFirst && pShape->m_objName == pFirst->m_objName; });
}

wxRect HexlumeCanvas::ArrangeSelection()
{
    if (m_selection.empty())
    {
        wxMessageBox("No shapes selected !", "Information", wxOK | wxICON_INFORMATION, nullptr);
        return wxRect();
    }
    if (m_selection.size() == 1)
        return m_selection.front() ? m_selection.front()->m_rect : wxRect();
    if (!CanGroupSelection())
    {
        wxMessageBox(_("Objects should have the same shape to allow grouping!"), _("Error"),
                     wxOK | wxCENTRE);
        return wxRect();
    }
    PushUndo();
    const wxString kind = m_selection.front()->m_objName;
    if (kind == "HEX")
        return ArrangeHoneycomb();
    if (kind == "FLATHEX")
    {
        wxRect r = ArrangeFlatHoneycomb();
        r.y -= 50;
        r.height += 100;
        return r;
    }
    if (kind == "RECTANGLE" || kind == "CIRCLE")
        return ArrangeGrid();
    Refresh();
    return wxRect();
}

wxRect HexlumeCanvas::ArrangeGrid()
{
    if (m_selection.empty() || !m_selection.front())
        return BoundsOf(m_selection);
    const wxRect first = m_selection.front()->m_rect;
    const size_t count = m_selection.size();
    for (size_t k = 1; k < count; ++k)
    {
        Shape* pShape = m_selection[k];
        if (!pShape)
            continue;
        // Up to four make a two-by-two block; more leave the first alone in
        // its column and fill rows of three beside it.
        const int column = count <= 4 ? int(k % 2) : 1 + int(k - 1) % 3;
        const int row = count <= 4 ? int(k / 2) : int(k - 1) / 3;
        pShape->SetRect(first.x + column * first.width, first.y + row * first.height, first.width,
                        first.height);
        // SetRect leaves the arrows where they were: they follow the shape.
        pShape->RecomputeArrows();
    }
    return BoundsOf(m_selection);
}

wxRect HexlumeCanvas::ArrangeHoneycomb()
{
    if (m_selection.empty() || !m_selection.front())
        return BoundsOf(m_selection);
    const wxRect first = m_selection.front()->m_rect;
    const int w = first.width;
    const int hw = w / 2;
    const int q = (3 * first.height) / 4;
    const size_t count = m_selection.size();
    for (size_t k = 1; k < count; ++k)
    {
        Shape* pShape = m_selection[k];
        if (!pShape)
            continue;
        const HoneyPlace place =
            count < std::size(kHoneycombs) ? kHoneycombs[count][k - 1] : HoneycombRowPlace(int(k));
        MoveTo(pShape, wxPoint(first.x + place.a * w + place.b * hw, first.y + place.c * q));
    }
    return BoundsOf(m_selection);
}

wxRect HexlumeCanvas::ArrangeFlatHoneycomb()
{
    if (m_selection.empty() || !m_selection.front())
        return BoundsOf(m_selection);
    const wxRect first = m_selection.front()->m_rect;
    const int w = first.width;
    const int h = first.height;
    const int tw = (3 * w) / 4;
    const int hh = h / 2;
    const int hw = w / 2;
    // Flat hexagons past the fourteenth stay where they are.
    const size_t count = std::min(m_selection.size(), std::size(kFlatHoneycomb) + 1);
    for (size_t k = 1; k < count; ++k)
    {
        Shape* pShape = m_selection[k];
        if (!pShape)
            continue;
        const FlatPlace& place = kFlatHoneycomb[k - 1];
        MoveTo(pShape, wxPoint(first.x + place.t * tw + place.a * w + place.b * hw,
                               first.y + place.c * hh + place.d * h));
    }
    return BoundsOf(m_selection);
}

void HexlumeCanvas::CreateCluster(int clusterShape)
{
    // Arrows, lines and clusters never become members: they leave the
    // selection, as titles do when shapes are grouped.
    std::vector<Shape*> refused;
    for (Shape* pShape : m_selection)
        if (pShape && !CanJoinCluster(pShape))
            refused.push_back(pShape);
    for (Shape* pShape : refused)
        Unselect(pShape);

    PushUndo();
    wxRect r = ArrangeSelection();
    if (r.width > 100 && r.height > 100)
    {
        r = wxRect(r.x - 50, r.y - 70, r.width + 100, r.height + 140);
        auto* pCluster = new Cluster(r.GetTopLeft(), clusterShape, nullptr);
        pCluster->SetRect(r.x, r.y, r.width, r.height);
        pCluster->m_canvas = this;
        pCluster->m_fontSize = m_clusterFontSize;
        pCluster->InitDefaults();

        // A member of another cluster leaves it first (AddMember sees to
        // that); its old cluster is fitted to what it keeps.
        std::vector<Cluster*> leftBehind;
        const std::vector<Shape*> joining = m_selection;
        for (Shape* pShape : joining)
        {
            if (!pShape)
                continue;
            if (pShape->m_isClustered && pShape->m_cluster && !Holds(leftBehind, pShape->m_cluster))
                leftBehind.push_back(pShape->m_cluster);
            pCluster->AddMember(pShape);
        }
        Unselect(nullptr);
        m_clusters.push_back(pCluster);
        for (Cluster* pOld : leftBehind)
            if (Holds(m_clusters, pOld) && !pOld->m_members.empty())
                RelayoutCluster(pOld);
        m_selection.clear();

        const wxPoint spot = FindFreeSpot(pCluster->m_rect, pCluster);
        if (spot != wxPoint(-1, -1))
            pCluster->Move(wxPoint(spot.x, spot.y + 20) - pCluster->m_rect.GetTopLeft());
        m_shapesOnTop = false;
        Refresh();

        const wxString title = wxGetTextFromUser(
            "Enter a meaningfull title for your newly created cluster :", "Cluster Title",
            wxEmptyString, nullptr, wxDefaultCoord, wxDefaultCoord, true);
        if (!title.empty())
        {
            pCluster->m_text = title;
            pCluster->m_rect.y -= 20;
        }
    }
    m_draggedShape = nullptr;
    Refresh();
    m_modified = true;
}

bool HexlumeCanvas::PackCluster(Cluster* cluster, bool titleSpace)
{
    m_selection.assign(cluster->m_members.begin(), cluster->m_members.end());
    wxRect r = ArrangeSelection();
    // Members that cannot be packed leave the cluster as it was.
    if (r.width <= 0 || r.height <= 0)
        return false;
    const int margin = cluster->m_style == kEllipseCluster ? 100 : 60;
    r.Inflate(margin, margin);
    if (titleSpace && !cluster->m_text.empty())
        r.y -= 20;
    cluster->SetRect(r.x, r.y, r.width, r.height);
    return true;
}

void HexlumeCanvas::RelayoutCluster(Cluster* cluster)
{
    if (cluster)
    {
        if (!PackCluster(cluster, true))
            return;
    }
    else
    {
        for (Cluster* pCluster : SelectedClusters(m_selection, m_clusters))
            PackCluster(pCluster, false);
    }
    m_draggedShape = nullptr;
    for (Arrow* pArrow : m_arrows)
        if (pArrow)
            pArrow->Recompute();
    Refresh();
}

void HexlumeCanvas::RemoveShapeFromCluster(Shape* shape)
{
    if (!shape || !shape->m_isClustered || !shape->m_cluster)
        return;
    Cluster* pCluster = shape->m_cluster;
    if (!Holds(m_clusters, pCluster) || pCluster->m_rect.Contains(shape->m_rect))
        return;
    pCluster->RemoveMember(shape);
    m_shapes.push_back(shape);
    RelayoutCluster(pCluster);
}

void HexlumeCanvas::Uncluster()
{
    SetTool(ID_UNCLUSTER);
    for (Cluster* pCluster : SelectedClusters(m_selection, m_clusters))
        DissolveCluster(pCluster);
    m_draggedShape = nullptr;
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::DissolveCluster(Cluster* cluster)
{
    PushUndo();
    cluster->Ungroup(nullptr);
    DestroyCluster(cluster);
}

void HexlumeCanvas::DeleteCluster(Cluster* cluster)
{
    if (!cluster)
        return;
    PushUndo();
    DestroyCluster(cluster);
    m_modified = true;
}

void HexlumeCanvas::DestroyCluster(Cluster* cluster)
{
    // Neither the cluster nor its members may stay reachable once they go.
    ForgetCluster(cluster);
    EraseAll(m_clusters, cluster);
    cluster->DeleteMember(nullptr);
    cluster->m_deleting = true;
    delete cluster;
}

void HexlumeCanvas::CollapseAllClusters()
{
    for (Cluster* pCluster : m_clusters)
        if (pCluster)
            pCluster->Collapse();
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::ExpandAllClusters()
{
    for (Cluster* pCluster : m_clusters)
        if (pCluster)
            pCluster->Expand();
    Refresh();
    m_modified = true;
}

void HexlumeCanvas::UngroupSelection()
{
    Refresh();
}

// ---------------------------------------------------------------- model file

namespace
{

const char kModelVersion[] = "1.6.10";

// Numbers are stored with a point as the decimal separator whatever the
// user's locale: read them in the C locale.
double ReadCNumber(const wxString& text, bool* ok)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* begin = utf8.data() ? utf8.data() : "";
    char* end = nullptr;
    const double value = cLocale ? strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
    *ok = end != begin;
    return value;
}

// A decimal number from the start of the text, truncated toward zero; 0 when
// the text does not start with one, the nearest int when it is out of range.
int ReadTruncated(const wxString& text)
{
    bool ok = false;
    const double value = ReadCNumber(text, &ok);
    if (!ok || std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

wxString IntText(int value)
{
    return wxString::Format("%d", value);
}

// Finds the object under a stored arrow end as the reader must: the first
// cluster whose hit test accepts the point, else the first free shape that
// does. The objects are bucketed by area, so that a file with many arrows
// does not test every object for every arrow; objects read after the last
// search are taken in before the next one.
class ArrowEndFinder
{
public:
    ArrowEndFinder(const std::vector<Cluster*>& clusters, const std::vector<Shape*>& shapes)
        : m_clusters(clusters), m_shapes(shapes)
    {
    }

    Shape* Find(const wxPoint& pt)
    {
        m_clusterIndex.Extend(m_clusters);
        m_shapeIndex.Extend(m_shapes);
        if (Shape* pFound = m_clusterIndex.Find(m_clusters, pt))
            return pFound;
        return m_shapeIndex.Find(m_shapes, pt);
    }

private:
    class Index
    {
    public:
        template <class T> void Extend(const std::vector<T*>& objects)
        {
            for (; m_count < objects.size(); ++m_count)
                Add(m_count, objects[m_count]);
        }

        // The first object, in list order, whose hit test accepts pt.
        template <class T> Shape* Find(const std::vector<T*>& objects, const wxPoint& pt)
        {
            static const std::vector<size_t> kNone;
            const auto cell = m_cells.find(Key(CellOf(pt.x), CellOf(pt.y)));
            const std::vector<size_t>& local = cell == m_cells.end() ? kNone : cell->second;
            // Both lists are in list order: walk them as one.
            size_t a = 0;
            size_t b = 0;
            while (a < local.size() || b < m_everywhere.size())
            {
                size_t next;
                if (b >= m_everywhere.size() || (a < local.size() && local[a] < m_everywhere[b]))
                    next = local[a++];
                else
                    next = m_everywhere[b++];
                Shape* pObject = objects[next];
                if (pObject && pObject->Contains(pt))
                    return pObject;
            }
            return nullptr;
        }

    private:
        static constexpr int kCellSize = 256;
        // An object spanning more cells than this is tried for every point.
        static constexpr long long kMaxCells = 64;

        static int CellOf(int v) { return int(std::floor(double(v) / kCellSize)); }
        // Both cell numbers go in as their bit patterns: shifting a negative
        // number left is undefined, and objects left of or above the origin
        // have negative cells.
        static unsigned long long Key(int cx, int cy)
        {
            return (static_cast<unsigned long long>(static_cast<unsigned int>(cx)) << 32) |
                   static_cast<unsigned int>(cy);
        }

        void Add(size_t index, Shape* pObject)
        {
            if (!pObject)
                return;
            wxRect box;
            if (auto* pLine = dynamic_cast<Line*>(pObject))
            {
                // A line answers within a few pixels of its segment; its
                // rectangle says nothing about where it lies.
                box = wxRect(pLine->m_start, pLine->m_end);
                box.Inflate(8, 8);
            }
            else
            {
                // Every other kind answers only inside its rectangle.
                box = pObject->m_rect;
                if (box.width <= 0 || box.height <= 0)
                    return;
            }
            const int x0 = CellOf(box.x);
            const int y0 = CellOf(box.y);
            const int x1 = CellOf(box.x + box.width - 1);
            const int y1 = CellOf(box.y + box.height - 1);
            if ((static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1) >
                kMaxCells)
            {
                m_everywhere.push_back(index);
                return;
            }
            for (int cx = x0; cx <= x1; ++cx)
                for (int cy = y0; cy <= y1; ++cy)
                    m_cells[Key(cx, cy)].push_back(index);
        }

        size_t m_count = 0;
        std::unordered_map<unsigned long long, std::vector<size_t>> m_cells;
        std::vector<size_t> m_everywhere;
    };

    const std::vector<Cluster*>& m_clusters;
    const std::vector<Shape*>& m_shapes;
    Index m_clusterIndex;
    Index m_shapeIndex;
};

// Collects what the XML writer writes, growing geometrically (the toolkit's
// memory stream grows by each write's size and copies the whole buffer).
class StringOutputStream : public wxOutputStream
{
public:
    explicit StringOutputStream(std::string& out) : m_out(out) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_out.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_out.size()); }

private:
    std::string& m_out;
};

// Characters that XML 1.0 cannot carry, not even as references: written as
// they are, they would make the whole file unreadable. Their bytes never occur
// inside other characters' UTF-8 sequences.
void DropCharactersXmlCannotHold(std::string& bytes)
{
    bytes.erase(std::remove_if(bytes.begin(), bytes.end(),
                               [](char c)
                               {
                                   const auto u = static_cast<unsigned char>(c);
                                   return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
                               }),
                bytes.end());
}

} // namespace

wxString HexlumeCanvas::FormatZoom(double zoom)
{
    // Neither printf nor the toolkit's "C" formatting ignores a comma locale.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, zoom, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? wxString(text, result.ptr - text) : wxString("1.000000");
}

double HexlumeCanvas::ParseZoom(const wxString& text)
{
    bool ok = false;
    const double zoom = ReadCNumber(text, &ok);
    // A page at zoom 0 or below draws nothing and cannot map the mouse.
    if (!ok || !(zoom > 0))
        return 1.0;
    return ClampZoom(zoom);
}

bool HexlumeCanvas::SaveModel(wxString& path)
{
    wxXmlDocument doc;
    auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "HexlumeModel");
    doc.SetRoot(pRoot);
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    pRoot->AddAttribute("version", kModelVersion);
    pRoot->AddAttribute("zoom", FormatZoom(m_zoom));
    pRoot->AddAttribute("scrollposV", IntText(viewY));
    pRoot->AddAttribute("scrollposH", IntText(viewX));
    pRoot->AddAttribute("solidColor", IntText(m_solidColour ? 1 : 0));
    pRoot->AddAttribute("defaultClusterShape", IntText(m_frame ? m_frame->GetClusterShape() : 2));
    pRoot->AddAttribute("lastnumber", IntText(m_lastNumber));

    // Appending after the last child keeps a big model linear.
    wxXmlNode* pLast = nullptr;
    auto append = [&](const char* element, Shape* pObject)
    {
        if (!pObject)
            return;
        auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, element);
        pObject->SaveToXml(pNode);
        if (pLast)
            pRoot->InsertChildAfter(pNode, pLast);
        else
            pRoot->AddChild(pNode);
        pLast = pNode;
    };
    for (Cluster* pCluster : m_clusters)
        append("Cluster", pCluster);
    for (Shape* pShape : m_shapes)
        append("Shape", pShape);
    for (Arrow* pArrow : m_arrows)
        append("Arrow", pArrow);

    if (path.empty())
        path = m_fileName;

    // The whole document is made in memory first: the file is replaced only
    // by a complete one.
    std::string bytes;
    StringOutputStream stream(bytes);
    bool written = doc.Save(stream, 2);
    if (written)
    {
        DropCharactersXmlCannotHold(bytes);
        wxString reason;
        written = AtomicFile::Write(path, bytes, &reason);
        if (!written)
            wxLogDebug("Writing %s failed: %s", path, reason);
    }
    if (!written)
    {
        // The old file is untouched and the page still holds unsaved changes.
        wxMessageBox(wxString::Format("Error writing : %s", path), "Error", wxOK | wxICON_ERROR);
        return false;
    }
    m_fileName = path;
    m_modified = false;
    return true;
}

bool HexlumeCanvas::LoadModel(const wxString& path, bool showError)
{
    std::string bytes;
    bool opened = false;
    {
        wxLogNull quiet; // the box below says it
        wxFile file;
        if (wxFileName::FileExists(path) && file.Open(path, wxFile::read))
        {
            opened = true;
            const wxFileOffset length = file.Length();
            if (length > 0)
            {
                bytes.resize(static_cast<size_t>(length));
                const ssize_t got = file.Read(bytes.data(), bytes.size());
                bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
            }
        }
    }
    if (!opened)
    {
        if (showError)
            wxMessageBox(wxString::Format("Error opening : %s", path), "Error",
                         wxOK | wxICON_ERROR);
        return false;
    }

    ClearModel();

    wxXmlDocument doc;
    bool parsed;
    {
        wxLogNull quiet; // the parser's own message would be a second box
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        parsed = doc.Load(stream, "UTF-8") && doc.GetRoot();
    }
    if (!parsed)
    {
        wxMessageBox(wxString::Format("Error reading : %s", path), "Error", wxOK | wxICON_ERROR);
        // The page is empty now: tied to that file, a later save would replace
        // the user's file with an empty model.
        m_fileName.clear();
    }
    else
    {
        wxXmlNode* pRoot = doc.GetRoot();
        ApplyZoom(ParseZoom(pRoot->GetAttribute("zoom", "")));
        const int scrollV = std::max(0, ReadTruncated(pRoot->GetAttribute("scrollposV", "")));
        const int scrollH = std::max(0, ReadTruncated(pRoot->GetAttribute("scrollposH", "")));
        SetScrollPos(wxVERTICAL, scrollV, true);
        SetScrollPos(wxHORIZONTAL, scrollH, true);
        Scroll(scrollH, scrollV);
        m_solidColour = wxAtoi(pRoot->GetAttribute("solidColor", "")) != 0;
        if (m_frame)
            m_frame->SetSolidColour(m_solidColour);
        const int clusterShape = wxAtoi(pRoot->GetAttribute("defaultClusterShape", ""));
        if (m_frame)
            m_frame->SetClusterShape(clusterShape >= 1 && clusterShape <= 4 ? clusterShape : 2);
        m_lastNumber = wxAtoi(pRoot->GetAttribute("lastnumber", ""));

        ArrowEndFinder ends(m_clusters, m_shapes);
        for (wxXmlNode* pNode = pRoot->GetChildren(); pNode; pNode = pNode->GetNext())
        {
            if (pNode->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString element = pNode->GetName();
            const wxString objName = pNode->GetAttribute("ObjName", "");
            if (element == "Shape" && ShapeFactory::IsFreeShapeKind(objName))
            {
                Shape* pShape = ShapeFactory::CreateFromElement(pNode, this);
                if (!pShape)
                    continue;
                // A free shape belongs to no cluster, whatever a damaged file says.
                pShape->m_isClustered = false;
                pShape->m_cluster = nullptr;
                m_shapes.push_back(pShape);
            }
            else if (element == "Cluster" && objName == "CLUSTER")
            {
                auto* pCluster = new Cluster(wxPoint(wxAtoi(pNode->GetAttribute("x", "")),
                                                     wxAtoi(pNode->GetAttribute("y", ""))),
                                             0, nullptr);
                pCluster->m_canvas = this;
                pCluster->InitDefaults();
                pCluster->LoadFromXml(pNode);
                pCluster->m_isClustered = false;
                pCluster->m_cluster = nullptr;
                m_clusters.push_back(pCluster);
            }
            else if (element == "Arrow" && objName == "ARROW")
            {
                const wxPoint headPt(wxAtoi(pNode->GetAttribute("headX", "")),
                                     wxAtoi(pNode->GetAttribute("headY", "")));
                const wxPoint tailPt(wxAtoi(pNode->GetAttribute("tailX", "")),
                                     wxAtoi(pNode->GetAttribute("tailY", "")));
                Shape* pHead = ends.Find(headPt);
                Shape* pTail = pHead ? ends.Find(tailPt) : nullptr;
                if (!pHead || !pTail)
                    continue;
                auto* pArrow = new Arrow(pTail, pHead, wxAtoi(pNode->GetAttribute("style", "")));
                pArrow->m_text = pNode->GetAttribute("text", "");
                pArrow->m_canvas = this;
                m_arrows.push_back(pArrow);
            }
        }
        m_fileName = path;
    }

    ApplyZoom(m_zoom);
    WriteZoomStatus();
    Refresh();
    return true;
}

void HexlumeCanvas::ClearModel()
{
    m_zoomTimer.Stop();
    m_fitting = false;
    // The text being typed goes with the model: it is not given to anything.
    m_editingText = false;
    RetireTextCtrl();
    DropModelPointers();
    ReleaseMouseIfHeld();

    DeleteAll(m_shapes);
    DeleteAll(m_clusters);
    DeleteAll(m_arrows);
    m_selection.clear();

    SetVirtualSize(2000, 2000);
    SetScrollRate(20, 20);
    m_dragging = false;
    m_rubberBand = false;
    m_panning = false;
    ApplyZoom(1.0);
    SetTool(ID_SELECTION);
    Refresh();
}

HexlumeCanvas::SaveAnswer HexlumeCanvas::AskToSave()
{
    if (!m_modified)
        return SaveAnswer::NotModified;
    const int answer = wxMessageBox("Do you want to save your modifications ?", "Model has changed",
                                    wxYES_NO | wxICON_QUESTION);
    if (answer == wxNO)
        return SaveAnswer::Discarded;
    // Only a No throws the changes away; a box closed without an answer
    // keeps them.
    if (answer != wxYES)
        return SaveAnswer::NotSaved;

    wxString path = m_fileName;
    if (path.empty())
    {
        const std::optional<wxString> chosen =
            ChooseFile(this, "Save the current model", wxEmptyString, "Hexlume Model (*.hxm)|*.hxm",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (!chosen)
            return SaveAnswer::NotSaved;
        path = *chosen;
    }
    return SaveModel(path) ? SaveAnswer::Saved : SaveAnswer::NotSaved;
}

bool HexlumeCanvas::AskSaveIfModified()
{
    const bool hasFile = !m_fileName.empty();
    return AskToSave() == SaveAnswer::Saved && hasFile;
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
    m_history.Record(PageModel{m_shapes, m_clusters, m_arrows, this});
}

void HexlumeCanvas::Undo()
{
    if (m_history.CanUndo())
    {
        DropModelPointers();
        PageModel page{m_shapes, m_clusters, m_arrows, this};
        m_history.Undo(page);
    }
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
    return Snapshot::CloneShapeList(shapes);
}

std::vector<Cluster*> HexlumeCanvas::CloneClusterList(const std::vector<Cluster*>& clusters)
{
    return Snapshot::CloneClusterList(clusters);
}

void HexlumeCanvas::DropModelPointers()
{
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
