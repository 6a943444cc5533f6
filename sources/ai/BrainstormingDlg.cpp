/*
 * Implements the brainstorming dialog. CreateControls lays out the theme field, the shape-kind
 * radios, the idea field with its list, and the buttons. Enter in the idea field appends the text
 * to the list. Both "now" buttons and OK go through TakeIdeas, which reads the kind and theme and
 * empties the list into m_ideas. The handler then hands that batch to the page and clears it, so
 * no idea is added twice. OK also places the theme as a title on the page. Run owns the dialog's
 * lifetime and restores the selection tool afterwards.
 */
#include "ai/BrainstormingDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "platform/DialogSteps.h"
#include "canvas/CanvasHost.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/ShapeKindPictures.h"
#include "shapes/Title.h"

namespace
{

// Where the theme's title goes: its top-left corner, in model pixels.
const wxPoint kThemeTitlePos(500, 10);

} // namespace

BrainstormingDlg::BrainstormingDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, "Brainstorming mode", pos, size, style);
}

BrainstormingDlg::~BrainstormingDlg() = default;

// The inner block destroys the dialog before the tool is changed on the page.
void BrainstormingDlg::Run(wxWindow* parent, HexlumeCanvas* page)
{
    {
        BrainstormingDlg dlg(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
        // The page is set after construction but before the dialog is shown; every handler that
        // writes to the page checks it for null.
        dlg.m_canvas = page;
        dlg.ShowModal();
    }
    if (page)
        page->SetTool(ID_SELECTION);
}

bool BrainstormingDlg::IsEmptyPage(const HexlumeCanvas* page)
{
    // A null page counts as not empty, so it never qualifies.
    return page && page->m_shapes.empty() && page->m_clusters.empty();
}

bool BrainstormingDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                              const wxPoint& pos, const wxSize& size, long style)
{
    return CreateDialogWindow(this, parent, id, title, pos, size, style);
}

void BrainstormingDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* themeBox = new wxStaticBoxSizer(wxHORIZONTAL, this,
                                          "FIRST : Write down what you want to brainstorm :");
    // This field is read only through TransferDataFromWindow; no handler is bound to its Enter
    // event here.
    m_themeCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 30),
                                 wxTE_CENTRE | wxTE_PROCESS_ENTER);
    themeBox->Add(m_themeCtrl, 0, wxEXPAND | wxALL, 10);
    top->Add(themeBox, 0, wxEXPAND | wxALL, 5);

    auto* kindBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "SECOND : Choose a shape :");
    kindBox->Add(CreateShapeKindRadios(this, m_shapeRadios), 1, wxEXPAND | wxALL, 10);
    top->Add(kindBox, 1, wxEXPAND | wxALL, 10);

    auto* ideaBox = new wxStaticBoxSizer(
        wxHORIZONTAL, this,
        "THIRD : Enter your ideas as they come. Press \"Return\" to enter a new idea.");
    m_ideaCtrl = new wxTextCtrl(this, ID_IDEA_TEXT, wxEmptyString, wxDefaultPosition,
                                wxSize(400, 30), wxTE_CENTRE | wxTE_PROCESS_ENTER);
    // Enter is the only way an idea reaches the list; the field is cleared only when something was
    // added.
    m_ideaCtrl->Bind(wxEVT_TEXT_ENTER, &BrainstormingDlg::OnIdeaEnter, this);
    ideaBox->Add(m_ideaCtrl, 0, wxEXPAND | wxALL, 10);
    // The idea box is centred rather than stretched, so the field keeps its 400-pixel width.
    top->Add(ideaBox, 0, wxALIGN_CENTRE | wxALL, 10);

    m_ideaList = new wxListBox(this, ID_IDEA_LIST, wxDefaultPosition, wxSize(400, 200));
    top->Add(m_ideaList, 0, wxEXPAND | wxALL, 10);

    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* nowSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* shapesNow = new wxButton(this, ID_CREATE_SHAPES_NOW, "Create shapes now",
                                   wxDefaultPosition, wxSize(150, 30));
    shapesNow->Bind(wxEVT_BUTTON, &BrainstormingDlg::OnCreateShapesNow, this);
    nowSizer->Add(shapesNow, 0, 0, 0);
    nowSizer->AddSpacer(10);
    auto* clusterNow = new wxButton(this, ID_CREATE_CLUSTER_NOW, "Create a cluster now",
                                    wxDefaultPosition, wxSize(150, 30));
    clusterNow->Bind(wxEVT_BUTTON, &BrainstormingDlg::OnCreateClusterNow, this);
    nowSizer->Add(clusterNow, 0, 0, 0);
    top->Add(nowSizer, 0, wxALIGN_CENTRE | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok =
        new wxButton(this, wxID_OK, "OK (Create shapes)", wxDefaultPosition, wxSize(150, 30));
    ok->Bind(wxEVT_BUTTON, &BrainstormingDlg::OnOK, this);
    buttons->AddButton(ok);
    buttons->AddButton(
        new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxSize(150, 30)));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);

    SetSizerAndFit(top);
    // Focus starts on the theme, the dialog's first step.
    m_themeCtrl->SetFocus();
}

void BrainstormingDlg::GetSelectedShapeKind()
{
    // Radio i maps to kind i + 1. The first one found on wins. When none is on, m_shapeKind keeps
    // its previous value, which is 0 at the start.
    for (size_t i = 0; i < m_shapeRadios.size(); ++i)
    {
        if (m_shapeRadios[i] && m_shapeRadios[i]->GetValue())
        {
            m_shapeKind = static_cast<int>(i) + 1;
            return;
        }
    }
}

// This always returns true; it only copies the kind and the theme into members for the handlers.
bool BrainstormingDlg::TransferDataFromWindow()
{
    GetSelectedShapeKind();
    m_theme = m_themeCtrl->GetValue();
    return true;
}

void BrainstormingDlg::OnIdeaEnter(wxCommandEvent& event)
{
    const wxString idea = m_ideaCtrl->GetValue();
    if (!idea.empty())
    {
        m_ideaList->Append(idea);
        m_ideaCtrl->SetValue(wxEmptyString);
    }
    // Skip lets the event continue to any other handler after the list is updated.
    event.Skip();
}

bool BrainstormingDlg::TakeIdeas()
{
    // Without a page the list is left as it is, so nothing typed is lost.
    if (!m_canvas)
        return false;
    TransferDataFromWindow();
    for (const wxString& idea : m_ideaList->GetStrings())
        if (!idea.empty())
            m_ideas.Add(idea);
    // Clearing the list means a later button press only sees ideas typed since then.
    m_ideaList->Clear();
    return true;
}

void BrainstormingDlg::OnCreateShapesNow(wxCommandEvent&)
{
    if (!TakeIdeas())
        return;
    // The batch is a copy, so clearing m_ideas afterwards cannot affect what the page received.
    const wxArrayString batch = m_ideas;
    m_canvas->AddShapes(batch, m_shapeKind, false);
    m_ideas.Clear();
}

void BrainstormingDlg::OnCreateClusterNow(wxCommandEvent&)
{
    if (!TakeIdeas())
        return;
    const wxArrayString batch = m_ideas;
    m_canvas->AddShapes(batch, m_shapeKind, true);
    // The cluster shape comes from the page's frame, or is 2 when the page has none.
    m_canvas->CreateCluster(m_canvas->m_frame ? m_canvas->m_frame->GetClusterShape() : 2);
    m_ideas.Clear();
}

void BrainstormingDlg::OnOK(wxCommandEvent& event)
{
    // OK first turns the ideas still listed into shapes, exactly as "Create shapes now" does.
    OnCreateShapesNow(event);
    if (!m_theme.empty() && m_canvas)
    {
        // The title is placed at kThemeTitlePos with the page's title font size, and the page's
        // shape list holds the pointer.
        auto* pTitle = new Title(m_theme, kThemeTitlePos, m_canvas);
        pTitle->m_fontSize = m_canvas->m_titleFontSize;
        pTitle->m_canvas = m_canvas;
        m_canvas->m_shapes.push_back(pTitle);
        // The title is part of the model: closing the page must ask to keep it.
        m_canvas->m_modified = true;
        m_canvas->Refresh();
    }
    // EndModal applies only when shown modally; otherwise the return code is set and the dialog is
    // hidden.
    if (IsModal())
    {
        EndModal(wxID_OK);
    }
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
