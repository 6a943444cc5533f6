// One page of the main window's notebook: the editing sheet of one model.
//
// The page keeps the members and fields the rest of the program and its tests
// use; most of the work behind them is done by classes of their own, owned by
// the page and working on its fields: MouseEditor (presses, drags, hovering),
// TextEditor (the in-place text control), EditingCommands (colours, deleting,
// the clipboard, pop-up menus), ClusterCommands (grouping and packing, with
// the tables of ClusterLayout), ZoomAnimation and PagePainter (painting,
// with the kept picture of PageBacking). ModelFile reads and writes
// the model's document, ToolCursors and WorkingPanel build the cursors and
// the "Working..." panel.
//
// Ownership: the canvas owns every object in m_shapes, m_clusters and
// m_arrows (a cluster owns its members), and the snapshots of its undo
// history. m_selection, m_editedShape and m_draggedShape only point into the
// model; every operation that deletes or replaces objects clears them.
// m_frame is the owning main window, seen only as a CanvasHost (null in tests
// that use a page alone), set right after construction; every use of it
// checks for null. The "Working..." panel, its animation and label and the
// in-place text control are child windows, owned and destroyed by the toolkit
// with the canvas. A text control whose edit ends is hidden at once and
// destroyed after the running event handler (possibly its own) has returned;
// m_textCtrl is null from that moment (TextEditor.h). Note pop-ups
// (NoteFrame.h) are child windows too and point to their shapes: whatever
// makes the page forget objects (ForgetObject, ForgetCluster,
// DropModelPointers, the destructor) dismisses their pop-ups first.
//
// Teardown: the arrows go first, all at once (DeleteArrows), then the free
// shapes, then the clusters with their members, then any arrow left, and the
// selection last; see the destructor.
#pragma once

#include <wx/animate.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "canvas/CanvasHost.h"
#include "canvas/ClusterCommands.h"
#include "canvas/EditingCommands.h"
#include "canvas/MouseEditor.h"
#include "canvas/PageBacking.h"
#include "canvas/PagePainter.h"
#include "canvas/PageSelection.h"
#include "canvas/ScrollRange.h"
#include "canvas/TextEditor.h"
#include "canvas/ToolCursors.h"
#include "canvas/UndoHistory.h"
#include "canvas/ZoomAnimation.h"
#include "shapes/ShapeHost.h"

class Arrow;
class Circle;
class Cluster;
class FreeSpotSearch;
class Hex;
class Shape;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class HexlumeCanvas : public wxScrolledWindow, public ShapeHost
{
public:
    // Zoom bounds of the zoom buttons and keys: beyond them the window
    // coordinates computed from model coordinates stop being exact.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 10.0;
    // Zoom to fit goes below kMinZoom as far as a big model needs, down to
    // this; the keys then zoom on from there.
    static constexpr double kMinFitZoom = 0.01;
    // The page's own size in window pixels, the least the scroll range
    // covers and the area where free spots are looked for first.
    static constexpr int kPageSize = 2000;
    // Zoom factor of one zoom command or key.
    static constexpr double kZoomFactor = 1.2;
    static double ClampZoom(double zoom) { return std::min(kMaxZoom, std::max(kMinZoom, zoom)); }
    // Number of cursor slots (slot 6 is never built).
    static constexpr int kCursorCount = ToolCursors::kCount;

    explicit HexlumeCanvas(wxWindow* parent);
    ~HexlumeCanvas() override;

    // ShapeHost: what the shape model reads of its page.
    double GetZoom() const override { return m_zoom; }
    wxColour GetDefaultFillColour() const override { return m_fillColour; }
    wxColour GetDefaultClusterColour() const override { return m_clusterColour; }
    wxColour GetDefaultTextColour() const override { return m_textColour; }
    int GetShapeFontSize() const override { return m_shapeFontSize; }
    int GetClusterFontSize() const override { return m_clusterFontSize; }
    int GetTitleFontSize() const override { return m_titleFontSize; }
    int GetNumberFontSize() const override { return m_numberFontSize; }
    bool GetShowIcons() const override { return m_showIcons; }
    bool GetShowNumbers() const override { return m_showNumbers; }
    bool GetSolidColour() const override { return m_solidColour; }
    std::vector<Shape*>& GetFreeShapes() override { return m_shapes; }
    void DeleteArrow(Arrow* arrow) override;
    // What Detach and DeleteArrow do to each of the arrows (null ones, those
    // being deleted and repeats left out), in one pass over each list of the
    // page and of the arrows' ends rather than a search of them per arrow.
    void DeleteArrows(const std::vector<Arrow*>& arrows);
    // Deletes at once the arrows attached to the objects (and to a cluster's
    // members) that destroying the objects would hand to DeleteArrow one by
    // one; the objects are left without arrows.
    void DeleteArrowsOf(const std::vector<Shape*>& objects);
    int GetLineWidth() const override;
    wxColour GetLineColour() const override;

    // Core
    void ApplyPreferences();
    void CreateCursors();
    void UpdateCursor();
    void SetTool(int id);
    void SetPanningTool();
    void SetShowIcons(bool show);
    void DeviceToLogical(wxPoint& pt);
    void LogicalToDevice(wxPoint& pt);
    void UpdateStatus();
    wxSize GetTextSize(const wxString& text, int pointSize);

    // The cursor a tool shows and the pictures of the slots (ToolCursors.h).
    using ToolCursor = ::ToolCursor;
    static ToolCursor GetToolCursor(int tool);
    static wxImage GetCursorPicture(int slot);

    // Deletes every object of a vector of owned pointers (null entries are
    // skipped) and empties it. Each object is marked as being deleted right
    // before it goes; the vector is emptied first, so that no destructor sees
    // a pointer to an object already gone.
    template <class T> static void DeleteAll(std::vector<T*>& objects)
    {
        std::vector<T*> doomed;
        doomed.swap(objects);
        for (T* pObject : doomed)
        {
            if (!pObject)
                continue;
            pObject->m_deleting = true;
            delete pObject;
        }
    }

    // Painting and zoom. The "Working..." panel exists only while it is
    // shown: a hidden child would be moved along by every scroll of the page,
    // which GTK reports as critical. CreateAnim checks once that the
    // animation loads; StartAnim builds and shows the panel, StopAnim
    // destroys it (m_animPanel, m_animCtrl and m_animText are null again).
    void CreateAnim();
    void StartAnim();
    void StopAnim();
    bool IsWorking() const { return m_animPanel != nullptr; }
    void DrawModel(wxDC* dc, const wxRect& rect);
    wxRect GetModelBoundingBox() const;
    // Sets the scroll range (see ScrollRange).
    void UpdateScrollRange();
    using ScrollRangeBatch = ScrollRange::Batch;
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    void ZoomInAtMouse();
    void ZoomOutAtMouse();

    // Paints the page into dc exactly as the paint handler does (background,
    // drag previews, then the model), drawing only the objects that meet
    // windowArea, given in window pixels; tests and benchmarks pass a memory
    // context.
    void PaintPage(wxDC& dc, const wxRect& windowArea);
    // What the paint handler does, which passes each rectangle the window
    // system asks for: copies windowArea from the page's kept picture, drawn
    // again (PaintPage) where the page changed since, within the budget of a
    // step; a frame of an animated zoom before its last shows that picture
    // scaled.
    void PaintWindow(wxDC& dc, const wxRect& windowArea);
    // The picture the paint handler keeps (whether it is still being drawn).
    const PageBacking& KeptPicture() const { return m_painter.KeptPicture(); }
    // Whether the kept picture is drawn and the window system was asked to
    // show every change of it: once it has painted, the window shows the
    // model.
    bool IsPictureSettled() const { return m_painter.IsSettled(); }
    // Where the view starts on the page, in window pixels at the zoom.
    wxPoint ViewOrigin() const;
    // Every change of what the page shows comes through here (RefreshRect
    // too): the scroll range is set, and the kept picture is stale there.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Refreshes the window where it shows modelArea (with a pixel of room
    // for antialiasing).
    void RefreshModelArea(const wxRect& modelArea);

    // Selection, hit testing and mouse editing.
    Shape* HitTest(const wxPoint& pt);
    // Select(nullptr) selects every free shape and refreshes the whole page;
    // Unselect(nullptr) unselects every object. Both refresh the whole page,
    // or with wholePage false only where an object's selection changed (the
    // caller refreshes for anything else it changes).
    void Select(Shape* obj, bool wholePage = true);
    void Unselect(Shape* obj, bool wholePage = true);
    void BringToFront(Shape* obj);
    void SelectInRect(const wxRect& rect);
    Hex* AddHexagon(int x, int y);
    Hex* AddFlatHexagon(int x, int y);
    Circle* AddCircle(int x, int y);
    Shape* AddRectangle(int x, int y, int style);
    void AddTitle(const wxString& text);
    void ClickOnShape(const wxPoint& pt, Shape* obj);
    void ClickOnBackground(const wxPoint& pt);

    // Keyboard and in-place text editing.
    bool CreateTextCtrl(int fontSize, bool multiline, bool bold);
    void StartTextEdit(Shape* obj);
    void StartTitleEntry();
    void EndTextEdit();

    // Editing commands.
    void SetFillColour(const wxColour& colour);
    void SetTextColour(const wxColour& colour);
    void SetClusterColour(const wxColour& colour);
    void ApplyFillColour();
    void ApplyTextColour();
    void DeleteShape(Shape* obj);
    // The first free place of the rectangle's size on the page's area, or in
    // the rows below it when the area has none (FreeSpot.h); skip is no
    // obstacle.
    wxPoint FindFreeSpot(const wxRect& rect, const Shape* skip);
    // The same search for a batch of additions, which adds each object it
    // places as an obstacle.
    FreeSpotSearch FreeSpots(const Shape* skip);
    void Copy();
    void Paste();
    void Cut();
    void ShowShapeMenu(Shape* obj, const wxPoint& pos);
    void ShowCanvasMenu(const wxMouseEvent& event);
    void AddShapes(const wxArrayString& texts, int kind, bool select);
    void SetAllFillColour(const wxColour& colour);
    void SetAllFontSize(int size);

    // Clusters on the page.
    bool CanGroupSelection();
    wxRect ArrangeSelection();
    wxRect ArrangeGrid();
    wxRect ArrangeHoneycomb();
    wxRect ArrangeFlatHoneycomb();
    void CreateCluster(int clusterShape);
    void RelayoutCluster(Cluster* cluster);
    void RemoveShapeFromCluster(Shape* shape);
    void Uncluster();
    void DeleteCluster(Cluster* cluster);
    void CollapseAllClusters();
    void ExpandAllClusters();
    void UngroupSelection();

    // The model file. SaveModel writes through AtomicFile: when it fails it
    // says so and why in a box, leaves the file as it was and the page
    // modified, and returns false. LoadModel leaves the page without a file
    // name when the file is no readable model.
    bool SaveModel(wxString& path);
    bool LoadModel(const wxString& path, bool showError);
    void ClearModel();
    bool AskSaveIfModified();
    // The save question as closing needs it: may the page go (nothing was
    // modified, the user said No, or the save succeeded) or must it stay
    // (a Yes whose save was cancelled or failed, or no answer at all)?
    enum class SaveAnswer
    {
        NotModified,
        Discarded,
        Saved,
        NotSaved
    };
    SaveAnswer AskToSave();
    static bool MayClose(SaveAnswer answer) { return answer != SaveAnswer::NotSaved; }
    // The zoom as the file stores it ("%f" with a point whatever the locale)
    // and as it reads it back: 1.0 for a missing, unreadable, zero or negative
    // value, others kept within kMinZoom to kMaxZoom (ModelFile.h).
    static wxString FormatZoom(double zoom);
    static double ParseZoom(const wxString& text);

    // The hexagon magnet (HexMagnet.h): the edge of a pointy or flat hexagon
    // that a drag step's movement chooses, and the snap of a hexagon dragged
    // alone onto the nearest free hexagon of its kind; true when it moved.
    bool SnapHexagon(Hex* hex, int edge, double maxDistance);
    bool SnapFlatHexagon(Hex* hex, int edge, double maxDistance);
    int GetHexEdgeIndex(const wxPoint& delta);
    int GetFlatHexEdgeIndex(const wxPoint& delta);
    // Links and notes of the current object, the last entry of the selection
    // (LinkCommands.h); opening links (LinkOpener.h).
    void AddLink();
    void BreakLink();
    void EditNote();
    void EraseNote();
    // Hands a linked file that is no model to the desktop's opener; false
    // when the opener did not start.
    bool OpenLink(const wxString& path);
    // obj's note in the note dialog, obj becoming the current object; nothing
    // when obj has left the page meanwhile (a pop-up's click is handled late).
    void EditNoteOf(Shape* obj);
    // The properties dialog of the first selected object (ShapeProperties.h),
    // distilling into a new page (Distiller.h) and a picture of the visible
    // page (PagePicture.h).
    void EditProperties();
    void Distill();
    void SaveAsPicture(int type);

    // Undo and redo (UndoHistory.h): one step is the whole page. Undo and Redo
    // may replace any object, so they first drop every pointer into the page
    // (DropModelPointers); a new pointer field into the model belongs there.
    void PushUndo();
    // While one lives, PushUndo keeps no step (m_undoPaused): the parts of a
    // command that recorded the page before it started add none of their own.
    class UndoPause
    {
    public:
        explicit UndoPause(HexlumeCanvas& page) : m_page(page), m_was(page.m_undoPaused)
        {
            m_page.m_undoPaused = true;
        }
        ~UndoPause() { m_page.m_undoPaused = m_was; }
        UndoPause(const UndoPause&) = delete;
        UndoPause& operator=(const UndoPause&) = delete;

    private:
        HexlumeCanvas& m_page;
        bool m_was;
    };
    // Both repaint only where the page changed.
    void Undo();
    void Redo();
    std::vector<Shape*> CloneShapeList(const std::vector<Shape*>& shapes);
    std::vector<Cluster*> CloneClusterList(const std::vector<Cluster*>& clusters);
    void DropModelPointers();

    // Fields, in declaration order.
    int m_lineHandle = 0;
    bool m_dragging = false;
    bool m_panning = false;
    bool m_modified = false;
    bool m_magnet = false;
    bool m_shapesOnTop = false;
    bool m_rubberBand = false;
    bool m_editingText = false;
    bool m_showIcons = true;
    bool m_showNumbers = false;
    int m_tool = 0;
    wxColour m_fillColour;
    wxColour m_clusterColour;
    wxColour m_textColour;
    int m_shapeFontSize = 0;
    int m_clusterFontSize = 0;
    int m_titleFontSize = 0;
    int m_numberFontSize = 0;
    int m_lastNumber = 0;
    bool m_solidColour = false;
    std::vector<Shape*> m_shapes;
    std::vector<Cluster*> m_clusters;
    std::vector<Arrow*> m_arrows;
    std::vector<Shape*> m_selection;
    wxString m_fileName;
    double m_zoomTarget = 1.0;
    double m_zoomStart = 1.0;
    int m_zoomSteps = 10;
    int m_zoomStep = 0;
    wxPoint m_animStartView;
    wxPoint m_animTargetView;
    wxPoint m_zoomAnchor;
    wxTimer m_zoomTimer;
    wxAnimationCtrl* m_animCtrl = nullptr;
    wxStaticText* m_animText = nullptr;
    wxPanel* m_animPanel = nullptr;
    // The animation loaded when the page was made: a panel can be shown.
    bool m_animReady = false;
    std::vector<wxCursor> m_cursors;
    CanvasHost* m_frame = nullptr;
    wxTextCtrl* m_textCtrl = nullptr;
    Shape* m_editedShape = nullptr;
    Shape* m_draggedShape = nullptr;
    wxPoint m_dragOffset;
    wxPoint m_clickPoint;
    wxPoint m_lastPoint;
    double m_zoom = 1.0;
    wxPoint m_panStart;
    wxPoint m_panViewStart;
    UndoHistory m_history;
    // Counts the changes recorded in the history, undone ones included.
    std::uint64_t m_recordedChanges = 0;
    // While set, PushUndo keeps no step: a change made of several commands
    // (a drop re-packing clusters) is one step, recorded before it starts.
    bool m_undoPaused = false;

private:
    // Event handlers, bound in the constructor in this order.
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDownSetFocus(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // Undo (back) or Redo.
    void StepThroughHistory(bool back);
    // What a press does first: takes the focus, ends a text edit and keeps
    // the model point pressed as the click point, which it returns.
    wxPoint StartClick(const wxMouseEvent& event);
    // Writes a hint into the status bar's first field, when it changes.
    void SetStatus(const wxString& text);
    // Writes what the status bar shows of obj (its text, its link, a line's
    // hint): when obj goes, the hint goes with it.
    void SetStatusOf(const Shape* obj, const wxString& text);

    // Sets the zoom factor and the scrolled window's drawing scale together.
    void ApplyZoom(double zoom);
    // Immediate zoom to z, keeping the model point under the window point
    // anchor where it is (as far as whole scroll units allow).
    void ZoomAbout(double zoom, const wxPoint& anchor);
    // Zooms to zoom (kept within the limits) about the mouse.
    void ZoomAtMouse(double zoom);
    void WriteZoomStatus();

    // Whether obj is an object of this page (a free shape, cluster, member or
    // arrow), by pointer alone: obj is never read.
    bool IsInModel(const Shape* obj) const;
    // Drop every pointer to an object that goes (the selection, the dragged
    // and the edited object); for a cluster, to its members too; for a set
    // of objects, to each of them.
    void ForgetObject(const Shape* obj);
    void ForgetCluster(const Cluster* cluster);
    void ForgetObjects(const std::unordered_set<const Shape*>& gone);
    wxPoint MouseInClient() const;
    int PixelsPerUnitX() const;
    int PixelsPerUnitY() const;
    // The part of the model shown in a rectangle of window pixels.
    wxRect WindowToModel(const wxRect& windowArea) const;

    // The object whose text or link the status bar shows; only points.
    const Shape* m_statusObject = nullptr;
    // The scroll range last set, in window pixels.
    ScrollRange m_scrollRange{*this};

    // The parts of the page's work that have classes of their own. They work
    // on the fields above, so they are declared last and go first.
    friend class ClusterCommands;
    friend class EditingCommands;
    friend class MouseEditor;
    friend class PagePainter;
    friend class PageSelection;
    friend class ScrollRange;
    friend class TextEditor;
    friend class ZoomAnimation;
    ClusterCommands m_clusterCommands{*this};
    PageSelection m_pageSelection{*this};
    EditingCommands m_editingCommands{*this};
    MouseEditor m_mouseEditor{*this};
    TextEditor m_textEditor{*this};
    ZoomAnimation m_zoomAnimation{*this};
    PagePainter m_painter{*this};
};
