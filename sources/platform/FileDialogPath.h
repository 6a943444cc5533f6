// The file that a file dialog was closed on.
#pragma once

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <optional>

// GTK fills in GetPath only for a dialog that was really shown; the folder and
// the file name are kept in either case (a dialog answered without being
// shown, as the tests answer them, has only these).
inline wxString GetChosenPath(const wxFileDialog& dialog)
{
    const wxString path = dialog.GetPath();
    if (!path.empty() || dialog.GetFilename().empty())
        return path;
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

// Asks for a file in a file dialog opened on folder; nothing when the dialog
// is cancelled.
inline std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                          const wxString& folder, const wxString& wildcard,
                                          long style)
{
    wxFileDialog dialog(parent, message, folder, wxEmptyString, wildcard, style, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return GetChosenPath(dialog);
}
