/*
 * Edits a note in a dialog: a multi-line text box above a separator and OK and Cancel buttons. The
 * text travels through m_note, which is copied into the box when data goes to the window and read
 * back from it when data is taken from the window.
 */
#include "canvas/NoteDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "canvas/CommandIds.h"

NoteDlg::NoteDlg(wxWindow* parent)
    : wxDialog(parent, ID_NOTE_DLG, "Add an explanation note", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "dialog")
{
    // Return starts a new line of the note; Escape cancels.
    m_noteText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 100),
                                wxTE_MULTILINE, wxDefaultValidator, "text");
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(m_noteText, 0, wxALL, 5);
    pTop->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                               "staticLine"),
              0, wxEXPAND | wxALL, 5);
    pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(pTop);
    // The note is typed at once.
    m_noteText->SetFocus();
}

bool NoteDlg::TransferDataToWindow()
{
    if (!m_noteText)
        return false;
    // ChangeValue sets the text without sending a text-changed event.
    m_noteText->ChangeValue(m_note);
    // The caret goes to the end, so typing adds to the existing note.
    m_noteText->SetInsertionPointEnd();
    return true;
}

bool NoteDlg::TransferDataFromWindow()
{
    if (!m_noteText)
        return false;
    m_note = m_noteText->GetValue();
    return true;
}
