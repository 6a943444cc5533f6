/*
 * Builds the dialog that asks for a cluster's title, in two steps: a default-constructed dialog
 * gets its window from Create, which adds a prompt, a text box, a rule and OK and Cancel buttons,
 * then sizes and centres it. The typed title is read back with GetClusterTitle once the dialog is
 * shown.
 */
#include "canvas/ClusterTitleDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "canvas/CommandIds.h"

ClusterTitleDlg::ClusterTitleDlg(wxWindow* parent)
{
    // Create's result is not kept; if it fails, m_titleText stays null.
    Create(parent);
}

bool ClusterTitleDlg::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, "Cluster Title", wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE))
        return false;
    CreateControls();
    // Fit comes before SetSizeHints, so the dialog first takes its contents' size, with the
    // 400-pixel text box, and that size then becomes its minimum.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void ClusterTitleDlg::CreateControls()
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, wxID_ANY,
                                 "Please, Enter a MEANINGFUL TITLE for this newly created cluster"),
                0, wxALL, 5);
    m_titleText = new wxTextCtrl(this, ID_CLUSTER_TITLE_TEXT, wxEmptyString, wxDefaultPosition,
                                 wxSize(400, -1));
    pSizer->Add(m_titleText, 0, wxALL | wxEXPAND, 5);
    pSizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);
    auto* pButtons = new wxStdDialogButtonSizer;
    pButtons->AddButton(new wxButton(this, wxID_OK));
    pButtons->AddButton(new wxButton(this, wxID_CANCEL));
    pButtons->Realize();
    pSizer->Add(pButtons, 0, wxALL | wxALIGN_RIGHT, 5);
    SetSizer(pSizer);
}

wxString ClusterTitleDlg::GetClusterTitle() const
{
    // An empty string when the controls were never made.
    return m_titleText ? m_titleText->GetValue() : wxString();
}
