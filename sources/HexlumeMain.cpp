#include "HexlumeMain.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "HexlumeApp.h"
#include "HexlumeCanvas.h"

HexlumeFrame::HexlumeFrame(wxWindow* parent, wxWindowID id)
    : m_shapeColour(0, 255, 255), m_clusterColour(147, 112, 219), m_textColour(*wxBLACK),
      m_lineColour(*wxBLACK)
{
    if (!Create(parent, id, wxGetApp().GetAppName(), wxDefaultPosition, wxSize(1200, 900),
                wxDEFAULT_FRAME_STYLE, "id"))
        return;
    SetupStatusBar();
    m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(1200, 1000),
                                   wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    HexlumeCanvas* canvas = CreateCanvas();
    m_notebook->AddPage(canvas, wxString::Format("Hexlume Model % d", m_modelCounter++), false);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(m_notebook, 1, wxEXPAND);
    SetSizerAndFit(m_mainSizer);
    m_currentCanvas = canvas;
    m_notebook->SetSelection(0);
}

HexlumeFrame::~HexlumeFrame() = default;

HexlumeCanvas* HexlumeFrame::GetCurrentCanvas()
{
    if (!m_notebook)
        return nullptr;
    int sel = m_notebook->GetSelection();
    if (sel == wxNOT_FOUND)
        return nullptr;
    return dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(sel));
}

HexlumeCanvas* HexlumeFrame::CreateCanvas()
{
    auto* canvas = new HexlumeCanvas(m_notebook);
    canvas->m_frame = this;
    canvas->ApplyPreferences();
    return canvas;
}

bool HexlumeFrame::SetupStatusBar()
{
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE, "ID_STATUSBAR");
    const int widths[] = {-1, 200, 200};
    m_statusBar->SetFieldsCount(3, widths);
    m_statusBar->SetStatusText("Ready", 0);
    m_statusBar->SetStatusText("State : OK", 1);
    m_statusBar->SetStatusText("Zoom level : 100%", 2);
    SetStatusBar(m_statusBar);
    return true;
}

void HexlumeFrame::SetSolidColour(bool solid)
{
    m_solidColour = solid;
}
