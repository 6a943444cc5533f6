// One page of the main window's notebook: the editing sheet of one model.
//
// Ownership: the canvas owns every object in m_shapes, m_clusters and
// m_arrows (a cluster owns its members), and its undo history's snapshots. m_selection, m_editedShape and
// m_draggedShape only point into the model; every operation that deletes or
// replaces objects clears them. m_frame is the owning main window (null in
// tests that use a page alone), set right after construction.
#pragma once

#include <wx/animate.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <vector>

#include "ShapeHost.h"
#include "UndoHistory.h"

class Arrow;
class Cluster;
class HexlumeFrame;
class Shape;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class HexlumeCanvas : public wxScrolledWindow, public ShapeHost
{
public:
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

    // Painting and zoom
    void CreateAnim();
    void StartAnim();
    void StopAnim();
    void DrawModel(wxDC* dc, const wxRect& rect);
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();

    // Used by the main window; filled in by the editing code.
    void EndTextEdit();
    bool AskSaveIfModified();

    // Undo and redo (UndoHistory.h): one step is the whole page. Undo and Redo
    // replace every object, so they first drop every pointer into the page
    // (DropModelPointers); a new pointer field into the model belongs there.
    void PushUndo();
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
    std::vector<wxCursor> m_cursors;
    HexlumeFrame* m_frame = nullptr;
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
};
