/*
 * Builds and runs the link dialog. Two radio buttons choose between a file picker and an address
 * field, and only one of the two is visible at a time. wxDialog calls TransferDataToWindow when
 * the dialog is shown, which loads m_linkType, m_url and m_fileName into the controls. On OK it
 * calls TransferDataFromWindow, which checks the typed path and writes both fields and the type
 * back; returning false keeps the dialog open. The radio handlers swap the visible field and redo
 * the layout.
 */
#include "canvas/LinkDlg.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "canvas/CommandIds.h"

LinkDlg::LinkDlg(wxWindow* parent)
    : wxDialog(parent, ID_LINK_DLG, "Link to a local file or an external web site",
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER,
               "dialog")
{
    CreateControls();
    // Centring is only the initial placement; LinkCommands moves the dialog again before showing
    // it.
    Centre(wxBOTH);
    // Fitted with both fields present, the dialog keeps that size whichever
    // one shows.
    m_urlText->Hide();
}

void LinkDlg::CreateControls()
{
    // wxRB_GROUP starts a group, so checking one of the two buttons unchecks the other.
    m_localFileRadio =
        new wxRadioButton(this, wxID_ANY, "Link to a local file", wxDefaultPosition, wxDefaultSize,
                          wxRB_GROUP, wxDefaultValidator, "radioButton");
    m_webSiteRadio = new wxRadioButton(this, wxID_ANY, "Link to a web site", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "radioButton");
    // Both fields get the same 400-pixel width, with -1 keeping the default height, so swapping
    // them leaves the width unchanged.
    m_urlText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), 0,
                               wxDefaultValidator, "text");
    m_filePicker = new wxFilePickerCtrl(this, ID_LINK_FILE_PICKER, wxEmptyString, "Select a file",
                                        "*.*", wxDefaultPosition, wxSize(400, -1),
                                        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL,
                                        wxDefaultValidator, "filepicker");

    m_localFileRadio->Bind(wxEVT_RADIOBUTTON, &LinkDlg::OnLocalFileRadio, this);
    m_webSiteRadio->Bind(wxEVT_RADIOBUTTON, &LinkDlg::OnWebSiteRadio, this);

    auto* pTop = new wxBoxSizer(wxVERTICAL);
    auto* pRadios = new wxBoxSizer(wxHORIZONTAL);
    pRadios->Add(m_localFileRadio, 0, wxALL, 5);
    pRadios->Add(m_webSiteRadio, 0, wxALL, 5);
    pTop->Add(pRadios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    auto* pFields = new wxBoxSizer(wxVERTICAL);
    pFields->Add(m_urlText, 0, wxEXPAND | wxALL, 10);
    pFields->Add(m_filePicker, 1, wxEXPAND | wxALL, 10);
    pTop->Add(pFields, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    pTop->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                               "staticLine"),
              0, wxEXPAND | wxALL, 5);
    // OK is the default button: Return in the address field confirms, and
    // Escape cancels.
    pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // SetSizerAndFit also sets the fitted size as the minimum, so resizing cannot shrink the
    // dialog below it.
    SetSizerAndFit(pTop);
}

void LinkDlg::OnLocalFileRadio(wxCommandEvent&)
{
    m_urlText->Hide();
    m_filePicker->Show();
    // Show and Hide alone do not reflow the sizer; without Layout the remaining field would keep
    // its old place and leave a gap.
    Layout();
}

void LinkDlg::OnWebSiteRadio(wxCommandEvent&)
{
    m_urlText->Show();
    m_filePicker->Hide();
    Layout();
    // Focus moves to the address so that typing goes straight into it.
    m_urlText->SetFocus();
}

bool LinkDlg::TransferDataToWindow()
{
    if (m_linkType == 2)
        m_webSiteRadio->SetValue(true);
    else
        m_localFileRadio->SetValue(true);
    // ChangeValue fills the field without sending a text-change event.
    m_urlText->ChangeValue(m_url);
    m_filePicker->SetPath(m_fileName);
    return true;
}

bool LinkDlg::TransferDataFromWindow()
{
    // The picker's browse dialog takes only an existing file, but its text
    // field takes whatever is typed. An empty field is no file: it clears
    // the file link.
    const wxString path = m_filePicker->GetPath();
    // The check runs only for a local-file link. A typed path to a file that does not exist shows
    // the box, puts focus back on the picker and returns false.
    if (m_localFileRadio->GetValue() && !path.empty() && !wxFileExists(path))
    {
        wxMessageBox(wxString::Format("Fichier introuvable : %s", path), "Erreur",
                     wxOK | wxICON_ERROR, this);
        m_filePicker->SetFocus();
        return false;
    }
    // Both fields are read back whichever button is checked; the caller uses m_linkType to pick
    // which one to store.
    m_url = m_urlText->GetValue();
    m_fileName = path;
    // If neither button were checked, m_linkType would keep its previous value.
    if (m_localFileRadio->GetValue())
        m_linkType = 1;
    else if (m_webSiteRadio->GetValue())
        m_linkType = 2;
    return true;
}
