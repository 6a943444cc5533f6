// The dialog that edits a shape's note. The caller writes m_note, runs the
// dialog and reads m_note after OK; Cancel leaves it as it was. The caller
// places the dialog.
//
// Ownership: the text control is a child window, owned and destroyed by the
// toolkit with the dialog.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class NoteDlg : public wxDialog
{
public:
    explicit NoteDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString m_note;
    wxTextCtrl* m_noteText = nullptr;
};
