// The file that a file dialog was closed on.
#pragma once

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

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

// The extension that filter number index of a wildcard names ("png" for
// "PNG files (*.png)|*.png"; the first pattern of a list), or empty.
inline wxString FilterExtension(const wxString& wildcard, int index)
{
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    const size_t at = 2 * size_t(index) + 1;
    if (index < 0 || at >= parts.size())
        return wxString();
    wxString pattern = parts[at].BeforeFirst(';');
    pattern.Trim(true).Trim(false);
    if (!pattern.StartsWith("*.", &pattern) || pattern.empty() ||
        pattern.find_first_of("*?") != wxString::npos)
        return wxString();
    return pattern;
}

// Asks for a file in a file dialog opened on folder; nothing when the dialog
// is cancelled. A file to save whose name has no extension gets the chosen
// filter's (GTK adds none); when that names a file already there, the user is
// asked before it is replaced, as GTK asked for the name typed.
inline std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                          const wxString& folder, const wxString& wildcard,
                                          long style)
{
    wxFileDialog dialog(parent, message, folder, wxEmptyString, wildcard, style, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString path = GetChosenPath(dialog);
    wxFileName name(path);
    // Without filters GTK has no filter index to give.
    const wxString ext =
        wildcard.empty() ? wxString() : FilterExtension(wildcard, dialog.GetFilterIndex());
    if ((style & wxFD_SAVE) && !name.HasExt() && !ext.empty() && !name.GetName().empty())
    {
        name.SetExt(ext);
        if ((style & wxFD_OVERWRITE_PROMPT) && name.FileExists() &&
            wxMessageBox(wxString::Format("A file named \"%s\" already exists. Do you want to "
                                          "replace it?",
                                          name.GetFullName()),
                         message, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) != wxYES)
            return std::nullopt;
        return name.GetFullPath();
    }
    return path;
}
