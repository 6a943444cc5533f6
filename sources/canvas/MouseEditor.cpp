#include "canvas/MouseEditor.h"

#include <wx/cursor.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

#include "canvas/ClusterCommands.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/LinkOpener.h"
#include "canvas/NoteFrame.h"
#include "canvas/PageEdge.h"
#include "canvas/StillObjects.h"
#include "canvas/ToolCursors.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/ShapeLists.h"

bool MouseEditor::IsArrowTool(int tool)
{
    return tool == ID_STAIRS_ARROW || tool == ID_CURVED_ARROW || tool == ID_STRAIGHT_ARROW;
}

bool MouseEditor::IsConnectorTool(int tool)
{
    return IsArrowTool(tool) || tool == ID_LINE;
}

bool MouseEditor::CanEndArrow(const Shape* shape)
{
    return shape->m_objName != "LINE" && shape->m_objName != "ARROW";
}

wxPoint MouseEditor::ConstrainedEnd(const wxPoint& start, const wxPoint& end)
{
    const int dx = std::abs(end.x - start.x);
    const int dy = std::abs(end.y - start.y);
    return dy < dx ? wxPoint(end.x, start.y) : wxPoint(start.x, end.y);
}

void MouseEditor::Release(wxMouseEvent& event)
{
    wxPoint pt = event.GetPosition();
    m_page.DeviceToLogical(pt);
    // A move of the pointer that came with the release rather than before it
    // (the window system merges motions) is not lost: a move, a pan or a
    // rubber band ends where the pointer ends.
    const bool following = (m_page.m_dragging && !IsConnectorTool(m_page.m_tool)) ||
                           m_page.m_panning || m_page.m_rubberBand;
    if (following && pt != m_page.m_lastPoint)
    {
        wxMouseEvent last(wxEVT_MOTION);
        last.SetPosition(event.GetPosition());
        last.m_leftDown = true;
        DragStep(pt, last);
    }
    // A move was recorded at its press; its drop may still take the shape out
    // of its cluster or put it into one and re-pack them. Recorded now, the
    // page half done (a member outside its cluster) would be the first step
    // Undo goes back to: the move records the page once it is dropped.
    const bool moving = m_page.m_dragging && !IsConnectorTool(m_page.m_tool) && !m_page.m_panning;
    if (!moving)
        m_page.PushUndo();

    if (m_page.m_panning)
    {
        m_page.m_panning = false;
        m_page.m_dragging = false;
        ReleaseMouseIfHeld();
    }

    if (m_page.m_dragging)
    {
        if (m_page.m_draggedShape && !m_page.IsInModel(m_page.m_draggedShape))
            m_page.m_draggedShape = nullptr;
        if (m_page.m_tool == ID_LINE)
        {
            const wxPoint end =
                event.ShiftDown() ? ConstrainedEnd(m_page.m_clickPoint, m_page.m_lastPoint) : pt;
            ReleaseMouseIfHeld();
            m_page.m_dragging = false;
            m_page.m_rubberBand = false;
            m_page.m_shapes.push_back(new Line(m_page.m_clickPoint, end, &m_page));
            // Also a line drawn without moving in between is a change to save.
            m_page.m_modified = true;
            m_page.Refresh();
            m_page.m_draggedShape = nullptr;
            m_page.m_lineHandle = 0;
        }
        else if (IsArrowTool(m_page.m_tool))
        {
            ReleaseMouseIfHeld();
            m_page.m_dragging = false;
            m_page.m_rubberBand = false;
            Shape* pTarget = m_page.HitTest(pt);
            if (pTarget && m_page.m_draggedShape && CanEndArrow(pTarget) &&
                CanEndArrow(m_page.m_draggedShape))
            {
                const int style = m_page.m_tool == ID_STRAIGHT_ARROW
                                      ? 1
                                      : (m_page.m_tool == ID_STAIRS_ARROW ? 2 : 4);
                m_page.PushUndo();
                auto* pArrow = new Arrow(m_page.m_draggedShape, pTarget, style);
                pArrow->m_canvas = &m_page;
                m_page.m_arrows.push_back(pArrow);
                m_page.m_modified = true;
            }
            // The dashed preview goes, arrow or not.
            m_page.Refresh();
            m_page.m_draggedShape = nullptr;
            return;
        }
        else
        {
            ReleaseMouseIfHeld();
            m_page.m_lineHandle = 0;
            if (m_page.m_draggedShape && m_page.m_draggedShape->m_objName == "CLUSTER")
            {
                AbandonDrag();
                m_page.PushUndo();
                m_page.UpdateScrollRange();
                return;
            }
            if (m_page.m_draggedShape)
                DropDraggedShape(pt);
            AbandonDrag();
            m_page.PushUndo();
        }
    }
    else if (m_page.m_rubberBand)
    {
        ReleaseMouseIfHeld();
        // wxRect of two corners: normalised, both corners included.
        m_page.SelectInRect(wxRect(m_page.m_clickPoint, m_page.m_lastPoint));
        m_page.m_rubberBand = false;
        // The band goes.
        m_page.RefreshModelArea(PreviewArea());
        m_page.m_draggedShape = nullptr;
        m_page.m_clickPoint = wxPoint();
        m_page.m_lastPoint = wxPoint();
    }
    // During the drag the range only grew with what moved.
    m_page.UpdateScrollRange();
    m_page.UpdateCursor();
    event.Skip();
}

void MouseEditor::ClickOnShape(const wxPoint& pt, Shape* obj)
{
    if (!obj)
        return;
    m_page.m_clickPoint = pt;
    // Selecting an object changes the picture only where the selection was
    // and is, unless free shapes and clusters change places in the drawing
    // order: on a big model seen whole, a click would repaint every object.
    const bool selecting = m_page.m_tool == ID_SELECTION;
    const bool shapesOnTop = m_page.m_shapesOnTop;
    if (wxGetKeyState(WXK_ALT))
    {
        if (!Holds(m_page.m_selection, obj))
        {
            m_page.m_selection.push_back(obj);
            obj->SetSelected(true);
            m_page.m_shapesOnTop = true;
        }
    }
    else
    {
        m_page.Unselect(nullptr, !selecting);
    }

    switch (m_page.m_tool)
    {
    case ID_FREE_TITLE:
        m_page.StartTextEdit(obj);
        break;
    case ID_SELECTION:
        // The drag steps move without recording: the page as the press found
        // it, before the object comes to the front, is the step that undoing
        // the click or the drag goes back to (the release records only the
        // page as it leaves it).
        m_page.PushUndo();
        m_page.Select(obj, false);
        m_page.BringToFront(obj);
        if (m_page.m_shapesOnTop != shapesOnTop)
            m_page.Refresh();
        m_page.m_draggedShape = obj;
        CaptureMouseOnce();
        if (obj->m_objName == "LINE")
        {
            Line* pLine = static_cast<Line*>(obj);
            if (pLine->HitTestStartHandle(pt))
                m_page.m_lineHandle = 1;
            else if (pLine->HitTestEndHandle(pt))
                m_page.m_lineHandle = 2;
        }
        m_page.m_dragging = true;
        m_page.m_lastPoint = pt;
        break;
    case ID_DELETE:
        if (m_page.m_draggedShape == obj)
            m_page.m_draggedShape = nullptr;
        m_page.DeleteShape(obj);
        m_page.m_modified = true;
        break;
    case ID_LINK:
        MakeLast(obj);
        m_page.AddLink();
        break;
    case ID_BREAK_LINK:
        MakeLast(obj);
        m_page.BreakLink();
        break;
    case ID_ADD_NOTE:
        if (obj->m_objName != "TITLE")
        {
            MakeLast(obj);
            m_page.EditNote();
        }
        break;
    case ID_ERASE_NOTE:
        MakeLast(obj);
        m_page.EraseNote();
        break;
    case ID_UNCLUSTER:
        // The uncluster tool dissolves the clicked cluster, as the command
        // does: its members become free shapes (they are not deleted).
        if (obj->m_objName == "CLUSTER")
        {
            m_page.m_clusterCommands.DissolveCluster(static_cast<Cluster*>(obj));
            m_page.m_draggedShape = nullptr;
            m_page.m_modified = true;
        }
        break;
    case ID_SHAPE_COLOUR:
    case ID_TEXT_COLOUR:
        // The selection holds obj now: its colour changes with one undo step.
        MakeLast(obj);
        if (m_page.m_tool == ID_SHAPE_COLOUR)
            m_page.ApplyFillColour();
        else
            m_page.ApplyTextColour();
        // A new colour is a change to save like any other.
        m_page.m_modified = true;
        break;
    case ID_STAIRS_ARROW:
    case ID_CURVED_ARROW:
    case ID_STRAIGHT_ARROW:
    case ID_LINE:
        // An arrow starts and ends on an outlined object only.
        if (m_page.m_tool != ID_LINE && !CanEndArrow(obj))
            break;
        m_page.m_draggedShape = obj;
        CaptureMouseOnce();
        m_page.m_dragging = true;
        m_page.m_lastPoint = pt;
        break;
    default:
        m_page.Select(obj);
        break;
    }
}

void MouseEditor::ClickOnBackground(const wxPoint& pt)
{
    m_page.m_clickPoint = pt;
    m_page.Unselect(nullptr, false);
    switch (m_page.m_tool)
    {
    case ID_CIRCLE:
        m_page.PushUndo();
        KeepOnPage(m_page.AddCircle(pt.x, pt.y));
        break;
    case ID_RECTANGLE:
        m_page.PushUndo();
        KeepOnPage(m_page.AddRectangle(pt.x, pt.y, 0));
        break;
    case ID_HEXAGON:
        m_page.PushUndo();
        KeepOnPage(m_page.AddHexagon(pt.x, pt.y));
        break;
    case ID_FLAT_HEXAGON:
        m_page.PushUndo();
        KeepOnPage(m_page.AddFlatHexagon(pt.x, pt.y));
        break;
    case ID_ROUNDED_RECTANGLE:
        m_page.PushUndo();
        KeepOnPage(m_page.AddRectangle(pt.x, pt.y, 2));
        break;
    case ID_FREE_TITLE:
        m_page.PushUndo();
        m_page.StartTitleEntry();
        break;
    case ID_SELECTION:
        m_page.SetCursor(wxCursor(wxCURSOR_CROSS));
        CaptureMouseOnce();
        m_page.m_rubberBand = true;
        m_page.m_lastPoint = pt;
        // The rubber band starts as a dot.
        m_page.RefreshModelArea(PreviewArea());
        return;
    case ID_PANNING:
    {
        m_page.m_panning = true;
        wxPoint windowPt = pt;
        m_page.LogicalToDevice(windowPt);
        m_page.m_panStart = windowPt;
        int viewX = 0;
        int viewY = 0;
        m_page.GetViewStart(&viewX, &viewY);
        m_page.m_panViewStart = wxPoint(viewX, viewY);
        CaptureMouseOnce();
        return;
    }
    case ID_LINE:
        CaptureMouseOnce();
        m_page.SetStatus("Press SHIFT and drag mouse to get Horizontal or vertical line");
        m_page.m_dragging = true;
        m_page.m_lastPoint = pt;
        break;
    default:
        break;
    }
    m_page.Refresh();
}

void MouseEditor::CaptureMouseOnce()
{
    // A page that is not on screen has no pointer to grab; its interaction
    // states work all the same.
    if (!m_page.HasCapture() && m_page.IsShownOnScreen())
        m_page.CaptureMouse();
}

void MouseEditor::ReleaseMouseIfHeld()
{
    if (m_page.HasCapture())
        m_page.ReleaseMouse();
}

void MouseEditor::AbandonDrag()
{
    m_movingSelection.Forget();
    m_page.m_dragging = false;
    m_page.m_rubberBand = false;
    m_page.m_lineHandle = 0;
    m_page.m_draggedShape = nullptr;
    m_page.m_dragOffset = wxPoint();
    ReleaseMouseIfHeld();
}

void MouseEditor::MakeLast(Shape* obj)
{
    EraseAll(m_page.m_selection, obj);
    m_page.m_selection.push_back(obj);
}

void MouseEditor::Hover(const wxPoint& pt)
{
    Shape* pObj = m_page.HitTest(pt);
    if (pObj && pObj->HitTestLinkIcon(pt))
    {
        m_page.SetCursor(m_page.m_cursors[ToolCursors::kHandSlot]);
        m_page.SetStatusOf(pObj, pObj->m_fileName.empty() ? pObj->m_url : pObj->m_fileName);
        return;
    }
    if (pObj && pObj->HitTestNoteIcon(pt))
    {
        m_page.SetCursor(m_page.m_cursors[ToolCursors::kHandSlot]);
        PopUpNote(pObj, pt);
        return;
    }
    if (pObj && pObj->m_objName == "LINE")
    {
        Line* pLine = static_cast<Line*>(pObj);
        if (pLine->HitTestStart(pt) || pLine->HitTestEnd(pt))
        {
            m_page.SetCursor(m_page.m_cursors[ToolCursors::kHandSlot]);
            m_page.SetStatusOf(pObj, "Click and drag to move the end or start of the line");
        }
        else
        {
            m_page.SetCursor(m_page.m_cursors[ToolCursors::kMoveSlot]);
            m_page.SetStatusOf(pObj, "You can Click and drag the start or the end of the line");
        }
        return;
    }
    if (pObj)
    {
        m_page.SetCursor(m_page.m_cursors[ToolCursors::kMoveSlot]);
        m_page.SetStatusOf(pObj, pObj->m_text);
        return;
    }
    if (m_page.m_editingText)
        return;
    m_page.UpdateCursor();
    m_page.SetStatus(wxEmptyString);
}

void MouseEditor::PopUpNote(Shape* obj, const wxPoint& pt)
{
    // One pop-up per shape: the next opens once this one has closed. The open
    // pop-up itself is asked, not the shape's flag, which an undo snapshot or
    // a copy taken while a pop-up was open carries along.
    if (NoteFrame::FindFor(&m_page, obj))
        return;
    obj->m_noteShown = true;
    wxPoint windowPt = pt;
    m_page.LogicalToDevice(windowPt);
    HexlumeCanvas& page = m_page;
    auto* pPopup = new NoteFrame(&m_page, obj, m_page.ClientToScreen(windowPt),
                                 [&page](Shape* shape) { page.EditNoteOf(shape); });
    // The page keeps the keyboard.
    pPopup->ShowWithoutActivating();
}

void MouseEditor::DoubleClick(const wxPoint& pt)
{
    // The press before it started a drag: a dialog must not open while the
    // page holds the pointer.
    AbandonDrag();
    m_page.m_clickPoint = pt;
    Shape* pObj = m_page.HitTest(pt);
    if (!pObj)
        return;
    if (pObj->HitTestLinkIcon(pt))
    {
        LinkOpener::Open(pObj->m_url, pObj->m_fileName, m_page.m_frame);
    }
    else if (pObj->HitTestNoteIcon(pt))
    {
        MakeLast(pObj);
        m_page.EditNote();
    }
    else
    {
        m_page.StartTextEdit(pObj);
    }
}

wxRect MouseEditor::MovingArea(const std::unordered_set<Shape*>& moved, const wxRect& shown)
{
    // Many objects spread out soon cover what the window shows: the rest
    // need not be asked.
    wxRect area;
    for (Shape* pShape : moved)
    {
        area.Union(pShape->GetPaintRect());
        for (Arrow* pArrow : pShape->m_arrows)
            if (pArrow)
                area.Union(pArrow->GetPaintRect());
        if (area.Contains(shown))
            break;
    }
    return area;
}

void MouseEditor::RefreshChanged(const wxRect& changed, const wxRect& shown)
{
    if (changed.Contains(shown))
        m_page.Refresh();
    else
        m_page.RefreshModelArea(changed);
}

wxRect MouseEditor::PreviewArea() const
{
    // The preview's pen is 4 pixels of the model wide.
    wxRect area(m_page.m_clickPoint, m_page.m_lastPoint);
    return area.Inflate(4, 4);
}

void MouseEditor::MoveSelection(const wxPoint& delta)
{
    const wxRect shown = m_page.WindowToModel(wxRect(m_page.GetClientSize()));
    RefreshChanged(m_movingSelection.Move(delta, shown), shown);
    // A key's step is a move of its own: what it kept of the page's arrows
    // is not kept until a later one.
    m_movingSelection.Forget();
}

void MouseEditor::DragStep(const wxPoint& pt, const wxMouseEvent& event)
{
    const bool leftDrag = event.Dragging() && event.LeftIsDown();
    // A step that moves objects changes the picture only where they (and
    // their arrows) were and are: on a big model seen whole, a repaint of
    // the whole window would cost as much as every object's drawing.
    bool movesObjects = false;
    wxRect shown;
    wxRect changed;
    if (m_page.m_dragging && leftDrag)
    {
        // Whatever went away meanwhile (a command, an undo) is not moved.
        if (m_page.m_draggedShape && !m_page.IsInModel(m_page.m_draggedShape))
        {
            m_page.m_draggedShape = nullptr;
            m_page.m_lineHandle = 0;
        }
        movesObjects = !IsConnectorTool(m_page.m_tool) && !m_page.m_panning && !m_page.m_rubberBand;
        if (movesObjects)
            shown = m_page.WindowToModel(wxRect(m_page.GetClientSize()));
        m_page.m_dragOffset = pt - m_page.m_lastPoint;
        // Drawing a line or an arrow moves nothing, even with Alt-selected
        // objects.
        if (!IsConnectorTool(m_page.m_tool))
        {
            if (m_page.m_selection.size() == 1)
            {
                std::unordered_set<Shape*> moved;
                if (movesObjects)
                {
                    moved = StillObjects::MovedBy(m_page.m_selection, m_page.m_draggedShape);
                    changed = MovingArea(moved, shown);
                }
                if (Shape* pShape = m_page.m_draggedShape)
                {
                    if (pShape->m_objName == "LINE" && m_page.m_lineHandle == 1)
                        static_cast<Line*>(pShape)->MoveStartTo(pt);
                    else if (pShape->m_objName == "LINE" && m_page.m_lineHandle == 2)
                        static_cast<Line*>(pShape)->m_end = pt;
                    else
                        pShape->Move(m_page.m_dragOffset);
                    if (m_page.m_magnet && pShape->m_objName == "HEX")
                        m_page.SnapHexagon(static_cast<Hex*>(pShape),
                                           m_page.GetHexEdgeIndex(m_page.m_dragOffset), 50);
                    else if (m_page.m_magnet && pShape->m_objName == "FLATHEX")
                        m_page.SnapFlatHexagon(static_cast<Hex*>(pShape),
                                               m_page.GetFlatHexEdgeIndex(m_page.m_dragOffset), 50);
                }
                if (movesObjects && !changed.Contains(shown))
                    changed.Union(MovingArea(moved, shown));
            }
            else if (movesObjects)
            {
                changed = m_movingSelection.Move(m_page.m_dragOffset, shown);
            }
            else
            {
                for (Shape* pShape : m_page.m_selection)
                    if (pShape)
                        pShape->Move(m_page.m_dragOffset);
            }
        }
        m_page.m_modified = true;
    }
    if (m_page.m_panning && leftDrag)
    {
        const int unitX = m_page.PixelsPerUnitX();
        const int unitY = m_page.PixelsPerUnitY();
        const int dx = (event.GetX() - m_page.m_panStart.x) / unitX;
        const int dy = (event.GetY() - m_page.m_panStart.y) / unitY;
        const wxSize virtualSize = m_page.GetVirtualSize();
        const wxSize client = m_page.GetClientSize();
        const int maxX = (unitX + std::max(0, virtualSize.x - client.x) - 1) / unitX;
        const int maxY = (unitY + std::max(0, virtualSize.y - client.y) - 1) / unitY;
        const int x = std::min(std::max(m_page.m_panViewStart.x - dx, 0), maxX);
        const int y = std::min(std::max(m_page.m_panViewStart.y - dy, 0), maxY);
        m_page.Scroll(x, y);
        // Only the view changed: the kept picture, moved, shows until the
        // new one is drawn.
        m_page.wxScrolledWindow::Refresh(false);
    }
    m_page.UpdateCursor();
    // A preview changes where it was and where it is.
    const bool previewing =
        (m_page.m_dragging && IsConnectorTool(m_page.m_tool)) || m_page.m_rubberBand;
    wxRect preview = previewing ? PreviewArea() : wxRect();
    m_page.m_lastPoint = pt;
    if (previewing)
        preview.Union(PreviewArea());
    // Only an interaction in progress changes the picture.
    if (movesObjects)
        RefreshChanged(changed, shown);
    else if (previewing)
        m_page.RefreshModelArea(preview);
    else if (m_page.m_dragging)
        m_page.Refresh();
}

void MouseEditor::DropDraggedShape(const wxPoint& pt)
{
    // The release recorded the page before the drop: taking the shape out of
    // its cluster, putting it into one and re-packing both are that one step,
    // with no steps of a page half re-packed.
    const HexlumeCanvas::UndoPause pause(m_page);
    Shape* pDragged = m_page.m_draggedShape;
    if (pDragged->m_isClustered)
    {
        m_page.RemoveShapeFromCluster(pDragged);
        // Re-packing the cluster forgets the dragged object; the drop below
        // still concerns it.
        if (!m_page.IsInModel(pDragged))
            return;
        m_page.m_draggedShape = pDragged;
    }
    Shape* pTarget = m_page.HitTest(pt);
    if (!pTarget || pTarget == pDragged)
        return;
    Cluster* pCluster = nullptr;
    if (pTarget->m_objName == "CLUSTER")
        pCluster = static_cast<Cluster*>(pTarget);
    else if (pTarget->m_isClustered)
        pCluster = pTarget->m_cluster;
    // A shape the cluster cannot pack with its members stays where it was
    // dropped, and the cluster as it was.
    const bool joins = pCluster && ClusterCommands::CanJoin(pCluster, pDragged);
    const bool refused = pCluster && ClusterCommands::CanJoinCluster(pDragged) && !joins;
    if (joins)
    {
        Cluster* pOld = pDragged->m_isClustered ? pDragged->m_cluster : nullptr;
        // AddMember takes the shape out of its old cluster and the free list.
        pCluster->AddMember(pDragged);
        EraseAll(m_page.m_shapes, pDragged);
        if (pOld && pOld != pCluster)
            m_page.m_clusterCommands.FitOrRemove(pOld);
        m_page.m_clusterCommands.FitOrRemove(pCluster);
        m_page.m_modified = true;
    }
    // Unselecting repaints the whole page.
    m_page.Unselect(nullptr);
    if (refused)
        ClusterCommands::ShowKindRefusal();
}
