#include "HexlumeCanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>

#include "Arrow.h"
#include "HexlumeMain.h"
#include "Snapshot.h"

HexlumeCanvas::HexlumeCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxWANTS_CHARS, "panel"),
      m_zoomTimer(this)
{
    SetSize(1400, 1000);
    SetVirtualSize(2000, 2000);
    SetScrollRate(16, 16);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT,
         [this](wxPaintEvent&)
         {
             wxPaintDC dc(this);
             dc.Clear();
         });
}

HexlumeCanvas::~HexlumeCanvas() = default;

void HexlumeCanvas::DeleteArrow(Arrow* arrow)
{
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

void HexlumeCanvas::ApplyPreferences()
{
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

void HexlumeCanvas::CreateCursors() {}
void HexlumeCanvas::UpdateCursor() {}
void HexlumeCanvas::SetTool(int id)
{
    m_tool = id;
}
void HexlumeCanvas::SetPanningTool() {}
void HexlumeCanvas::SetShowIcons(bool show)
{
    m_showIcons = show;
}
void HexlumeCanvas::DeviceToLogical(wxPoint&) {}
void HexlumeCanvas::LogicalToDevice(wxPoint&) {}
void HexlumeCanvas::UpdateStatus() {}
wxSize HexlumeCanvas::GetTextSize(const wxString&, int)
{
    return wxSize();
}
void HexlumeCanvas::CreateAnim() {}
void HexlumeCanvas::StartAnim() {}
void HexlumeCanvas::StopAnim() {}
void HexlumeCanvas::DrawModel(wxDC*, const wxRect&) {}
void HexlumeCanvas::ZoomIn() {}
void HexlumeCanvas::ZoomOut() {}
void HexlumeCanvas::ZoomToFit() {}
void HexlumeCanvas::EndTextEdit() {}
bool HexlumeCanvas::AskSaveIfModified()
{
    return false;
}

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
        if (auto* pPopup = wxDynamicCast(pChild, wxFrame))
        {
            pPopup->Bind(wxEVT_TIMER, [](wxTimerEvent&) {});
            pPopup->Hide();
            pPopup->Destroy();
        }
    }
}
