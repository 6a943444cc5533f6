#include "canvas/HexlumeCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "canvas/CommandIds.h"
#include "canvas/Distiller.h"
#include "canvas/EditingCommands.h"
#include "canvas/FreeSpot.h"
#include "canvas/HexMagnet.h"
#include "canvas/LinkCommands.h"
#include "canvas/LinkOpener.h"
#include "canvas/ModelFile.h"
#include "canvas/MouseEditor.h"
#include "canvas/NoteFrame.h"
#include "canvas/OneFileOnePage.h"
#include "canvas/PagePicture.h"
#include "canvas/ShapeProperties.h"
#include "canvas/Snapshot.h"
#include "canvas/ToolCursors.h"
#include "canvas/WorkingPanel.h"
#include "platform/ClassicScrollbars.h"
#include "platform/FileDialogPath.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"
#include "shapes/ShapeLists.h"
#include "shapes/Title.h"

namespace
{

// Pixels per scroll unit of a page that was cleared or opened from a file.
// A file holds its scroll position in these units: the reader applies it so.
constexpr int kModelScrollUnit = 20;

// A view start in the page's own scroll units, as the file holds it.
int ToModelScrollUnits(int viewStart, int pixelsPerUnit)
{
    return static_cast<int>(std::lround(double(viewStart) * pixelsPerUnit / kModelScrollUnit));
}

// A line's rectangle is the box about its start point: it says nothing about
// where the line is drawn.
bool HasStaleRect(const Shape* pShape)
{
    return pShape->m_objName == "LINE";
}

} // namespace

HexlumeCanvas::HexlumeCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxWANTS_CHARS, "panel"),
      m_zoomTimer(this)
{
    SetSize(1400, 1000);
    UseClassicScrollbars(this);
    SetVirtualSize(m_scrollRange.Size());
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
    NoteFrame::DismissAll(this);
    // The objects go with the page: no status to take back from the window.
    m_statusObject = nullptr;
    // The arrows first, all at once: each object would hand its own to
    // DeleteArrow one by one.
    DeleteArrows(std::vector<Arrow*>(m_arrows));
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
    EraseAll(m_arrows, arrow);
    EraseAll(m_shapes, arrow);
    ForgetObject(arrow);
    arrow->m_deleting = true;
    delete arrow;
}

void HexlumeCanvas::DeleteArrows(const std::vector<Arrow*>& arrows)
{
    std::vector<Arrow*> doomed;
    std::unordered_set<const Shape*> gone;
    for (Arrow* pArrow : arrows)
        if (pArrow && !pArrow->m_deleting && gone.insert(pArrow).second)
            doomed.push_back(pArrow);
    if (doomed.empty())
        return;
    auto isGone = [&gone](const Shape* pObject) { return gone.count(pObject) != 0; };
    m_arrows.erase(std::remove_if(m_arrows.begin(), m_arrows.end(), isGone), m_arrows.end());
    m_shapes.erase(std::remove_if(m_shapes.begin(), m_shapes.end(), isGone), m_shapes.end());
    ForgetObjects(gone);
    // Off their ends first, each other's included: no arrow that goes finds
    // another that goes on its own list.
    Shape::DetachArrows(doomed);
    for (Arrow* pArrow : doomed)
    {
        pArrow->m_deleting = true;
        delete pArrow;
    }
}

void HexlumeCanvas::DeleteArrowsOf(const std::vector<Shape*>& objects)
{
    // Only what the objects' destructors would hand to this page.
    std::vector<Arrow*> attached;
    auto take = [this, &attached](const Shape* pObject)
    {
        if (pObject && pObject->m_canvas == this)
            attached.insert(attached.end(), pObject->m_arrows.begin(), pObject->m_arrows.end());
    };
    for (const Shape* pObject : objects)
    {
        take(pObject);
        if (pObject && pObject->m_objName == "CLUSTER")
            for (const Shape* pMember : static_cast<const Cluster*>(pObject)->m_members)
                take(pMember);
    }
    DeleteArrows(attached);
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
    return ToolCursors::Picture(slot);
}

void HexlumeCanvas::CreateCursors()
{
    m_cursors = ToolCursors::Build();
}

HexlumeCanvas::ToolCursor HexlumeCanvas::GetToolCursor(int tool)
{
    return ToolCursors::ForTool(tool);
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
    const ScrollRangeBatch batch(*this);
    const bool endsTextEdit = m_editingText || m_editedShape;
    const wxPoint pt = StartClick(event);
    Shape* pObj = HitTest(pt);
    if (pObj)
        ClickOnShape(pt, pObj);
    else
        ClickOnBackground(pt);
    // Selecting an object, or a press on the empty page, refreshes where
    // the selection changed.
    if ((pObj && m_tool != ID_SELECTION) || endsTextEdit)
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
    const ScrollRangeBatch batch(*this);
    wxPoint pt = event.GetPosition();
    DeviceToLogical(pt);
    // The capture spans every interaction: without one in progress, the
    // selection tool only shows what lies under the mouse.
    const bool interacting = m_dragging || m_panning || m_rubberBand;
    if (!interacting && !HasCapture() && m_tool == ID_SELECTION)
    {
        m_mouseEditor.Hover(pt);
        return;
    }
    m_mouseEditor.DragStep(pt, event);
    event.Skip();
}

void HexlumeCanvas::OnLeftUp(wxMouseEvent& event)
{
    const ScrollRangeBatch batch(*this);
    m_mouseEditor.Release(event);
}

void HexlumeCanvas::OnLeftDClick(wxMouseEvent& event)
{
    wxPoint pt = event.GetPosition();
    DeviceToLogical(pt);
    m_mouseEditor.DoubleClick(pt);
}

void HexlumeCanvas::OnTextEnter(wxCommandEvent&)
{
    if (m_textCtrl)
        EndTextEdit();
}

void HexlumeCanvas::OnSize(wxSizeEvent& event)
{
    // Only the view changed: the kept picture shows until the new one is
    // drawn.
    m_scrollRange.UpdateOrDefer();
    wxScrolledWindow::Refresh();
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
        m_mouseEditor.AbandonDrag();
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
    const ScrollRangeBatch batch(*this);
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
        m_mouseEditor.MoveSelection(step);
        m_modified = true;
        handled = true;
    }

    const int letter = key & ~32;
    // Ctrl+X is the key the shape menu shows beside "Cut" (GTK's key for
    // the stock item); no other item takes it.
    if (event.ControlDown() && (letter == 'A' || letter == 'C' || letter == 'V' || letter == 'X'))
    {
        if (letter == 'A')
        {
            Select(nullptr);
        }
        else if (letter == 'C')
        {
            Copy();
        }
        else if (letter == 'X')
        {
            // As for Delete: no drag may outlive the objects it moves.
            m_mouseEditor.AbandonDrag();
            Cut();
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
            m_mouseEditor.AbandonDrag();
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
    // Each command refreshed what it changed: on a big model seen whole, a
    // repaint of everything at every key would keep the window busy.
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
    m_mouseEditor.AbandonDrag();
    m_panning = false;
    Refresh();
}

// ---------------------------------------------------------------- painting

void HexlumeCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    m_painter.PaintAsked(dc);
}

void HexlumeCanvas::Refresh(bool, const wxRect* rect)
{
    m_scrollRange.UpdateOrDefer();
    // The page paints with no background erased; the painter asks for the
    // paints once the change is drawn.
    m_painter.Invalidate(rect);
}

void HexlumeCanvas::RefreshModelArea(const wxRect& modelArea)
{
    if (modelArea.IsEmpty())
        return;
    const wxPoint origin = ViewOrigin();
    const double offsetX = origin.x;
    const double offsetY = origin.y;
    const double zoom = m_zoom > 0 ? m_zoom : 1.0;
    // Clamped to the window before it is made whole pixels: far out of view,
    // a big model's coordinates times the zoom would not fit an int.
    const wxSize client = GetClientSize();
    auto clampX = [&](double x) { return std::clamp(x, -2.0, double(client.x) + 2); };
    auto clampY = [&](double y) { return std::clamp(y, -2.0, double(client.y) + 2); };
    const int left = int(std::floor(clampX(modelArea.x * zoom - offsetX))) - 1;
    const int top = int(std::floor(clampY(modelArea.y * zoom - offsetY))) - 1;
    const int right =
        int(std::ceil(clampX((double(modelArea.x) + modelArea.width) * zoom - offsetX))) + 1;
    const int bottom =
        int(std::ceil(clampY((double(modelArea.y) + modelArea.height) * zoom - offsetY))) + 1;
    if (right <= left || bottom <= top)
        return;
    RefreshRect(wxRect(left, top, right - left, bottom - top), false);
}

void HexlumeCanvas::PaintWindow(wxDC& dc, const wxRect& windowArea)
{
    m_painter.PaintWindow(dc, windowArea);
}

void HexlumeCanvas::PaintPage(wxDC& dc, const wxRect& windowArea)
{
    m_painter.PaintPage(dc, windowArea);
}

wxPoint HexlumeCanvas::ViewOrigin() const
{
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    return wxPoint(viewX * PixelsPerUnitX(), viewY * PixelsPerUnitY());
}

wxRect HexlumeCanvas::WindowToModel(const wxRect& windowArea) const
{
    const wxPoint origin = ViewOrigin();
    const double offsetX = origin.x;
    const double offsetY = origin.y;
    const double zoom = m_zoom > 0 ? m_zoom : 1.0;
    const int left = int(std::floor((windowArea.x + offsetX) / zoom));
    const int top = int(std::floor((windowArea.y + offsetY) / zoom));
    const int right = int(std::ceil((windowArea.x + windowArea.width + offsetX) / zoom));
    const int bottom = int(std::ceil((windowArea.y + windowArea.height + offsetY) / zoom));
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

void HexlumeCanvas::DrawModel(wxDC* dc, const wxRect& rect)
{
    if (!dc || !dc->IsOk())
        return;
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    // The sheet shows what the page shows: what a file made invisible, the
    // page neither draws nor finds.
    for (Cluster* pCluster : m_clusters)
        if (pCluster->m_isVisible && pCluster->m_rect.Intersects(rect))
            pCluster->DrawPlain(*dc);
    for (Shape* pShape : m_shapes)
        if (pShape->m_isVisible && !pShape->m_isClustered &&
            (pShape->m_rect.Intersects(rect) || HasStaleRect(pShape)))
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
    // The view is scrolled next: the range must already fit the new zoom.
    UpdateScrollRange();
}

void HexlumeCanvas::UpdateScrollRange()
{
    m_scrollRange.Update();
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

void HexlumeCanvas::ZoomIn()
{
    if (m_zoomTimer.IsRunning() || m_zoom >= kMaxZoom)
        return;
    m_zoomAnimation.StartAboutMouse(ClampZoom(m_zoom * kZoomFactor));
}

void HexlumeCanvas::ZoomOut()
{
    if (m_zoomTimer.IsRunning() || m_zoom <= kMinZoom)
        return;
    m_zoomAnimation.StartAboutMouse(ClampZoom(m_zoom / kZoomFactor));
}

void HexlumeCanvas::ZoomToFit()
{
    m_zoomAnimation.StartFit();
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
    // Within the bounds, or where zoom to fit went beyond them: a key never
    // zooms the other way than it says.
    zoom = std::clamp(zoom, std::min(kMinZoom, m_zoom), std::max(kMaxZoom, m_zoom));
    if (zoom == m_zoom)
        return;
    ZoomAbout(zoom, MouseInClient());
    WriteZoomStatus();
    // Only the view changed: the kept picture, moved and scaled, shows until
    // the new one is drawn.
    wxScrolledWindow::Refresh();
}

void HexlumeCanvas::OnTimer(wxTimerEvent&)
{
    m_zoomAnimation.Step();
}

// ---------------------------------------------------------------- "Working..." panel

void HexlumeCanvas::CreateAnim()
{
    if (m_animReady)
        return;
    m_animReady = WorkingPanel::CanLoad();
}

void HexlumeCanvas::StartAnim()
{
    if (!m_animReady)
        return;
    if (!m_animPanel)
        m_animPanel = WorkingPanel::Make(this, &m_animCtrl, &m_animText);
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
    m_animPanel->Destroy();
    m_animPanel = nullptr;
    m_animCtrl = nullptr;
    m_animText = nullptr;
    Refresh();
}

// ---------------------------------------------------------------- selection and mouse editing

Shape* HexlumeCanvas::HitTest(const wxPoint& pt)
{
    // Arrows are painted over everything, their icons too: an icon is found
    // before the object it stands on.
    for (Arrow* pArrow : m_arrows)
        if (pArrow && (pArrow->HitTestLinkIcon(pt) || pArrow->HitTestNoteIcon(pt)))
            return pArrow;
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

void HexlumeCanvas::Select(Shape* obj, bool wholePage)
{
    m_pageSelection.Select(obj, wholePage);
}

void HexlumeCanvas::Unselect(Shape* obj, bool wholePage)
{
    m_pageSelection.Unselect(obj, wholePage);
}

void HexlumeCanvas::BringToFront(Shape* obj)
{
    m_pageSelection.BringToFront(obj);
}

void HexlumeCanvas::SelectInRect(const wxRect& rect)
{
    m_pageSelection.SelectInRect(rect);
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
    m_mouseEditor.ClickOnShape(pt, obj);
}

void HexlumeCanvas::ClickOnBackground(const wxPoint& pt)
{
    m_mouseEditor.ClickOnBackground(pt);
}

void HexlumeCanvas::SetStatus(const wxString& text)
{
    m_statusObject = nullptr;
    if (!m_frame)
        return;
    // Hovering writes at every motion: only a change repaints the bar.
    if (m_frame->GetStatusText(0) != text)
        m_frame->SetStatusText(text, 0);
}

void HexlumeCanvas::SetStatusOf(const Shape* obj, const wxString& text)
{
    SetStatus(text);
    m_statusObject = obj;
}

// ---------------------------------------------------------------- in-place text

bool HexlumeCanvas::CreateTextCtrl(int fontSize, bool multiline, bool bold)
{
    return m_textEditor.CreateControl(fontSize, multiline, bold);
}

void HexlumeCanvas::StartTitleEntry()
{
    m_textEditor.StartTitleEntry();
}

void HexlumeCanvas::StartTextEdit(Shape* obj)
{
    m_textEditor.StartEdit(obj);
}

void HexlumeCanvas::EndTextEdit()
{
    m_textEditor.EndEdit();
}

// ---------------------------------------------------------------- editing commands

void HexlumeCanvas::SetFillColour(const wxColour& colour)
{
    m_editingCommands.SetFillColour(colour);
}

void HexlumeCanvas::SetTextColour(const wxColour& colour)
{
    m_editingCommands.SetTextColour(colour);
}

void HexlumeCanvas::SetClusterColour(const wxColour& colour)
{
    m_editingCommands.SetClusterColour(colour);
}

void HexlumeCanvas::ApplyFillColour()
{
    m_editingCommands.ApplyFillColour();
}

void HexlumeCanvas::ApplyTextColour()
{
    m_editingCommands.ApplyTextColour();
}

void HexlumeCanvas::DeleteShape(Shape* obj)
{
    m_editingCommands.DeleteShape(obj);
}

void HexlumeCanvas::Copy()
{
    m_editingCommands.Copy();
}

void HexlumeCanvas::Paste()
{
    m_editingCommands.Paste();
}

void HexlumeCanvas::Cut()
{
    m_editingCommands.Cut();
}

void HexlumeCanvas::ShowShapeMenu(Shape* obj, const wxPoint& pos)
{
    m_editingCommands.ShowShapeMenu(obj, pos);
}

void HexlumeCanvas::ShowCanvasMenu(const wxMouseEvent& event)
{
    m_editingCommands.ShowCanvasMenu(event);
}

void HexlumeCanvas::AddShapes(const wxArrayString& texts, int kind, bool select)
{
    m_editingCommands.AddShapes(texts, kind, select);
}

void HexlumeCanvas::SetAllFillColour(const wxColour& colour)
{
    m_editingCommands.SetAllFillColour(colour);
}

void HexlumeCanvas::SetAllFontSize(int size)
{
    m_editingCommands.SetAllFontSize(size);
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
    NoteFrame::DismissIf(this, [obj](const Shape* pShape) { return pShape == obj; });
    EraseAll(m_selection, obj);
    if (m_draggedShape == obj)
        m_draggedShape = nullptr;
    if (m_editedShape == obj)
        m_editedShape = nullptr;
    if (m_statusObject == obj)
        SetStatus(wxEmptyString);
}

void HexlumeCanvas::ForgetCluster(const Cluster* cluster)
{
    std::unordered_set<const Shape*> gone(cluster->m_members.begin(), cluster->m_members.end());
    gone.insert(cluster);
    ForgetObjects(gone);
}

void HexlumeCanvas::ForgetObjects(const std::unordered_set<const Shape*>& gone)
{
    if (gone.empty())
        return;
    NoteFrame::DismissIf(this, [&gone](const Shape* pShape) { return gone.count(pShape) != 0; });
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [&gone](const Shape* pShape) { return gone.count(pShape); }),
                      m_selection.end());
    if (gone.count(m_draggedShape))
        m_draggedShape = nullptr;
    if (gone.count(m_editedShape))
        m_editedShape = nullptr;
    if (gone.count(m_statusObject))
        SetStatus(wxEmptyString);
}

wxPoint HexlumeCanvas::FindFreeSpot(const wxRect& rect, const Shape* skip)
{
    return FreeSpots(skip).Find(rect.GetSize());
}

FreeSpotSearch HexlumeCanvas::FreeSpots(const Shape* skip)
{
    std::vector<wxRect> obstacles;
    obstacles.reserve(m_shapes.size() + m_clusters.size());
    for (const Shape* pShape : m_shapes)
        if (pShape && pShape != skip)
            obstacles.push_back(pShape->m_rect);
    for (const Cluster* pCluster : m_clusters)
        if (pCluster && pCluster != skip)
            obstacles.push_back(pCluster->m_rect);
    // The page's own width, whatever the scroll range grew to for the model;
    // rows down to where a model file still keeps a place.
    return FreeSpotSearch(obstacles, std::max(kPageSize, GetClientSize().x),
                          ModelNumbers::kMaxCoordinate);
}

// ---------------------------------------------------------------- clusters on the page

bool HexlumeCanvas::CanGroupSelection()
{
    return m_clusterCommands.CanGroupSelection();
}

wxRect HexlumeCanvas::ArrangeSelection()
{
    return m_clusterCommands.ArrangeSelection();
}

wxRect HexlumeCanvas::ArrangeGrid()
{
    return m_clusterCommands.ArrangeGrid();
}

wxRect HexlumeCanvas::ArrangeHoneycomb()
{
    return m_clusterCommands.ArrangeHoneycomb();
}

wxRect HexlumeCanvas::ArrangeFlatHoneycomb()
{
    return m_clusterCommands.ArrangeFlatHoneycomb();
}

void HexlumeCanvas::CreateCluster(int clusterShape)
{
    m_clusterCommands.CreateCluster(clusterShape);
}

void HexlumeCanvas::RelayoutCluster(Cluster* cluster)
{
    m_clusterCommands.RelayoutCluster(cluster);
}

void HexlumeCanvas::RemoveShapeFromCluster(Shape* shape)
{
    m_clusterCommands.RemoveShapeFromCluster(shape);
}

void HexlumeCanvas::Uncluster()
{
    m_clusterCommands.Uncluster();
}

void HexlumeCanvas::DeleteCluster(Cluster* cluster)
{
    m_clusterCommands.DeleteCluster(cluster);
}

void HexlumeCanvas::CollapseAllClusters()
{
    m_clusterCommands.CollapseAllClusters();
}

void HexlumeCanvas::ExpandAllClusters()
{
    m_clusterCommands.ExpandAllClusters();
}

void HexlumeCanvas::UngroupSelection()
{
    Refresh();
}

// ---------------------------------------------------------------- model file

wxString HexlumeCanvas::FormatZoom(double zoom)
{
    return ModelFile::FormatZoom(zoom);
}

double HexlumeCanvas::ParseZoom(const wxString& text)
{
    return ClampZoom(ModelFile::ParseZoom(text));
}

bool HexlumeCanvas::SaveModel(wxString& path)
{
    // The text being typed belongs in the file: while it is edited, the
    // object itself holds none.
    EndTextEdit();
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    ModelFile::Settings settings;
    settings.zoom = m_zoom;
    // A new page scrolls in smaller units than the reader applies.
    settings.scrollH = ToModelScrollUnits(viewX, PixelsPerUnitX());
    settings.scrollV = ToModelScrollUnits(viewY, PixelsPerUnitY());
    settings.solidColour = m_solidColour;
    settings.clusterShape = m_frame ? m_frame->GetClusterShape() : 2;
    settings.lastNumber = m_lastNumber;

    if (path.empty())
        path = m_fileName;
    wxString reason;
    if (!ModelFile::Write(path, settings, m_clusters, m_shapes, m_arrows, &reason))
    {
        // The old file is untouched and the page still holds unsaved changes.
        wxMessageBox(wxString::Format("Error writing : %s\n%s", path, reason), "Error",
                     wxOK | wxICON_ERROR);
        return false;
    }
    m_fileName = path;
    m_modified = false;
    return true;
}

bool HexlumeCanvas::LoadModel(const wxString& path, bool showError)
{
    EndTextEdit();
    std::string bytes;
    if (!ModelFile::ReadFile(path, bytes))
    {
        if (showError)
            wxMessageBox(wxString::Format("Error opening : %s", path), "Error",
                         wxOK | wxICON_ERROR);
        return false;
    }

    ClearModel();

    ModelFile::Settings settings;
    if (!ModelFile::Read(bytes, this, m_clusters, m_shapes, m_arrows, settings))
    {
        wxMessageBox(wxString::Format("Error reading : %s", path), "Error", wxOK | wxICON_ERROR);
        // The page is empty now: tied to that file, a later save would replace
        // the user's file with an empty model.
        m_fileName.clear();
    }
    else
    {
        ApplyZoom(ClampZoom(settings.zoom));
        m_solidColour = settings.solidColour;
        if (m_frame)
            m_frame->SetSolidColour(m_solidColour);
        if (m_frame)
            m_frame->SetClusterShape(settings.clusterShape);
        m_lastNumber = settings.lastNumber;
        // The stored view lies within the model read: the range covers it
        // before the page scrolls there.
        UpdateScrollRange();
        SetScrollPos(wxVERTICAL, settings.scrollV, true);
        SetScrollPos(wxHORIZONTAL, settings.scrollH, true);
        Scroll(settings.scrollH, settings.scrollV);
        m_fileName = path;
        // Steps are recorded after each change: the page as opened is the
        // step the first change goes back to.
        PushUndo();
    }

    ApplyZoom(m_zoom);
    WriteZoomStatus();
    Refresh();
    return true;
}

void HexlumeCanvas::ClearModel()
{
    m_zoomAnimation.Stop();
    // The text being typed goes with the model: it is not given to anything.
    m_editingText = false;
    m_textEditor.RetireControl();
    DropModelPointers();
    m_mouseEditor.ReleaseMouseIfHeld();

    DeleteArrows(std::vector<Arrow*>(m_arrows));
    DeleteAll(m_shapes);
    DeleteAll(m_clusters);
    DeleteAll(m_arrows);
    m_selection.clear();

    m_scrollRange.Reset();
    SetScrollRate(kModelScrollUnit, kModelScrollUnit);
    m_dragging = false;
    m_rubberBand = false;
    m_panning = false;
    ApplyZoom(1.0);
    SetTool(ID_SELECTION);
    Refresh();
}

HexlumeCanvas::SaveAnswer HexlumeCanvas::AskToSave()
{
    // Closing keeps the text being typed: the edit ends first (and counts as
    // a change to save).
    EndTextEdit();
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
        if (!chosen || !OneFileOnePage::MaySaveAs(m_frame, this, *chosen))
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

// ---------------------------------------------------------------- magnet, links and the rest

bool HexlumeCanvas::SnapHexagon(Hex* hex, int edge, double maxDistance)
{
    return HexMagnet::Snap(m_shapes, hex, edge, maxDistance, "HEX");
}

bool HexlumeCanvas::SnapFlatHexagon(Hex* hex, int edge, double maxDistance)
{
    return HexMagnet::Snap(m_shapes, hex, edge, maxDistance, "FLATHEX");
}

int HexlumeCanvas::GetHexEdgeIndex(const wxPoint& delta)
{
    return HexMagnet::GetHexEdgeIndex(delta);
}

int HexlumeCanvas::GetFlatHexEdgeIndex(const wxPoint& delta)
{
    return HexMagnet::GetFlatHexEdgeIndex(delta);
}

void HexlumeCanvas::AddLink()
{
    LinkCommands::AddLink(*this);
}

void HexlumeCanvas::BreakLink()
{
    LinkCommands::BreakLink(*this);
}

void HexlumeCanvas::EditNote()
{
    LinkCommands::EditNote(*this);
}

void HexlumeCanvas::EraseNote()
{
    LinkCommands::EraseNote(*this);
}

bool HexlumeCanvas::OpenLink(const wxString& path)
{
    return LinkOpener::OpenFile(path);
}

void HexlumeCanvas::EditNoteOf(Shape* obj)
{
    if (!IsInModel(obj))
        return;
    EraseAll(m_selection, obj);
    m_selection.push_back(obj);
    EditNote();
}

void HexlumeCanvas::EditProperties()
{
    ShapeProperties::Edit(*this);
}

void HexlumeCanvas::Distill()
{
    Distiller::Distill(*this);
}

void HexlumeCanvas::SaveAsPicture(int type)
{
    PagePicture::Save(*this, type);
}

// ---------------------------------------------------------------- undo and redo

void HexlumeCanvas::PushUndo()
{
    if (!m_undoPaused)
        m_history.Record(PageModel{m_shapes, m_clusters, m_arrows, this});
    ++m_recordedChanges;
}

void HexlumeCanvas::Undo()
{
    StepThroughHistory(true);
}

void HexlumeCanvas::Redo()
{
    StepThroughHistory(false);
}

void HexlumeCanvas::StepThroughHistory(bool back)
{
    // The text being typed is a change of its own, made before going back.
    EndTextEdit();
    const ScrollRangeBatch batch(*this);
    PageModel page{m_shapes, m_clusters, m_arrows, this};
    PageChange changed;
    auto dropPointers = [this] { DropModelPointers(); };
    if (!(back ? m_history.Undo(page, dropPointers, &changed)
               : m_history.Redo(page, dropPointers, &changed)))
        return;
    // A change like any other: made after a save, it is one to save.
    m_modified = true;
    // The objects kept as they were need no new picture.
    if (changed.anywhere)
        Refresh();
    else
        RefreshModelArea(changed.area);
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
    ++m_recordedChanges;
    m_painter.DropKeptAnswers();
    m_mouseEditor.ForgetMoving();
    if (m_editingText)
        EndTextEdit();
    m_selection.clear();
    m_editedShape = nullptr;
    m_draggedShape = nullptr;
    m_lineHandle = 0;
    if (m_statusObject)
        SetStatus(wxEmptyString);
    if (m_dragging)
    {
        m_dragging = false;
        if (HasCapture())
            ReleaseMouse();
    }
    NoteFrame::DismissAll(this);
}
