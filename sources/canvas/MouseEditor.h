// Editing a page with the mouse: what a left press does with the current
// tool on an object or on the empty page, the drag that follows (moving the
// selection or a line's end, drawing a line or an arrow, a rubber band,
// panning), what the release makes of it, the cursor, hints and note pop-up
// while the mouse only hovers, and the double-click on an object.
//
// Ownership: the page owns its MouseEditor, which keeps the drag's state in
// the page's fields (m_dragging, m_draggedShape, m_lineHandle, m_dragOffset,
// m_clickPoint, m_lastPoint, m_rubberBand, m_panning, m_panStart,
// m_panViewStart) and holds the page's mouse capture while a drag runs.
// m_draggedShape only points into the model; a drag step or a release whose
// object went away meanwhile forgets it first.
#pragma once

#include <wx/gdicmn.h>

#include <unordered_set>

#include "canvas/MovingSelection.h"

class HexlumeCanvas;
class Shape;
class wxMouseEvent;

class MouseEditor
{
public:
    explicit MouseEditor(HexlumeCanvas& page) : m_page(page) {}
    MouseEditor(const MouseEditor&) = delete;
    MouseEditor& operator=(const MouseEditor&) = delete;

    static bool IsArrowTool(int tool);
    // The tools that draw a line or an arrow from the pressed point.
    static bool IsConnectorTool(int tool);
    // An arrow runs between outlined objects: never from or to a line or an
    // arrow.
    static bool CanEndArrow(const Shape* shape);
    // The end of a line drawn with Shift: horizontal when the drag went
    // further across than down, else vertical.
    static wxPoint ConstrainedEnd(const wxPoint& start, const wxPoint& end);

    // A left press at the model point pt, on obj or on the empty page, with
    // the current tool.
    void ClickOnShape(const wxPoint& pt, Shape* obj);
    void ClickOnBackground(const wxPoint& pt);
    // The mouse moved to pt with no interaction in progress.
    void Hover(const wxPoint& pt);
    // The mouse moved to pt during an interaction.
    void DragStep(const wxPoint& pt, const wxMouseEvent& event);
    // The left button went up: ends the interaction in progress.
    void Release(wxMouseEvent& event);
    // A double-click at pt: on a link icon opens the link, on a note icon
    // edits the note, elsewhere on an object edits its text.
    void DoubleClick(const wxPoint& pt);
    // Ends a move, a line or arrow drawing and a rubber band in progress,
    // forgetting the dragged object (before it may be deleted).
    void AbandonDrag();
    void ReleaseMouseIfHeld();
    // Moves the selection by delta (an arrow key's step), refreshing where
    // the picture changed.
    void MoveSelection(const wxPoint& delta);
    // Forgets what it found of the selection's moving (the page's objects
    // are being replaced).
    void ForgetMoving() { m_movingSelection.Forget(); }

private:
    void CaptureMouseOnce();
    // obj becomes the last entry of the selection, once, selected flag untouched.
    void MakeLast(Shape* obj);
    void DropDraggedShape(const wxPoint& pt);
    // The model area that the moved objects and their arrows paint; or any
    // area that holds shown, once it is found to.
    static wxRect MovingArea(const std::unordered_set<Shape*>& moved, const wxRect& shown);
    // Shows obj's note in a pop-up at the model point pt, unless one is open.
    void PopUpNote(Shape* obj, const wxPoint& pt);
    // Refreshes the model area changed, the whole page when it holds shown.
    void RefreshChanged(const wxRect& changed, const wxRect& shown);
    // The model area that a preview from the click point to the last point
    // (a rubber band, a line or an arrow being drawn) paints.
    wxRect PreviewArea() const;

    HexlumeCanvas& m_page;
    MovingSelection m_movingSelection{m_page};
};
