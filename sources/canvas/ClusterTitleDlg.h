// A small dialog asking for the title of a new cluster. The page asks with
// the toolkit's text-entry box instead; this one is kept for callers that
// want a dialog of their own.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class ClusterTitleDlg : public wxDialog
{
public:
    ClusterTitleDlg() = default;
    explicit ClusterTitleDlg(wxWindow* parent);

    bool Create(wxWindow* parent);
    void CreateControls();

    // The text typed, as it stands.
    wxString GetClusterTitle() const;

    // Owned by the dialog (a child window).
    wxTextCtrl* m_titleText = nullptr;
};
