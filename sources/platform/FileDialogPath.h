// The file that a file dialog was closed on.
#pragma once

#include <wx/filedlg.h>
#include <wx/filefn.h>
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

// The extension of a wildcard's filter number index, from its first pattern
// ("txt" for "Text files (*.txt)|*.txt"); empty when that pattern names no
// single extension ("*", "*.*", "*.tx?").
inline wxString FilterExtension(const wxString& wildcard, int index)
{
    wxArrayString descriptions;
    wxArrayString filters;
    const int count = wxParseCommonDialogsFilter(wildcard, descriptions, filters);
    if (index < 0 || index >= count)
        return wxString();
    const wxString pattern = filters[index].BeforeFirst(';').Trim().Trim(false);
    if (!pattern.StartsWith("*."))
        return wxString();
    const wxString extension = pattern.Mid(2);
    if (extension.empty() || extension.find_first_of("*?.") != wxString::npos)
        return wxString();
    return extension;
}

// path with the filter's extension added when its file name has none: GTK's
// save dialog adds nothing to what the user typed.
inline wxString WithFilterExtension(const wxString& path, const wxString& wildcard, int index)
{
    const wxString extension = FilterExtension(wildcard, index);
    wxFileName name(path);
    if (extension.empty() || name.GetFullName().empty() || name.HasExt())
        return path;
    return path + "." + extension;
}

// Asks for a file in a file dialog opened on folder; nothing when the dialog
// is cancelled. A file to save gets the chosen filter's extension when the
// typed name has none; since the dialog asked about replacing the typed name
// only, replacing an existing file of the completed name is asked here.
inline std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                          const wxString& folder, const wxString& wildcard,
                                          long style)
{
    wxFileDialog dialog(parent, message, folder, wxEmptyString, wildcard, style, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString chosen = GetChosenPath(dialog);
    if (!(style & wxFD_SAVE))
        return chosen;
    const wxString path = WithFilterExtension(chosen, wildcard, dialog.GetFilterIndex());
    if (path != chosen && (style & wxFD_OVERWRITE_PROMPT) && wxFileName::Exists(path))
    {
        const wxString question =
            wxString::Format("A file named \"%s\" already exists.\nDo you want to replace it?",
                             wxFileName(path).GetFullName());
        if (wxMessageBox(question, "Confirm", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) != wxYES)
            return std::nullopt;
    }
    return path;
}
