// The second of the two steps in which every dialog is built: its window,
// then its controls, laid out by their sizer, fitted and centred. The first
// step is the dialog's constructor, which clears its fields and calls its
// Create, which calls this.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>

template <class Dialog>
bool CreateDialogWindow(Dialog* pDialog, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style)
{
    if (!pDialog->wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    pDialog->CreateControls();
    pDialog->GetSizer()->Fit(pDialog);
    pDialog->GetSizer()->SetSizeHints(pDialog);
    pDialog->Centre(wxBOTH);
    return true;
}
