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

// The extension of a wildcard's filter number index when its first pattern is
// "*." and a plain extension ("*.jpg;*.jpeg" gives jpg); empty otherwise.
inline wxString FilterExtension(const wxString& wildcard, int index)
{
    wxArrayString descriptions, filters;
    const int count = wxParseCommonDialogsFilter(wildcard, descriptions, filters);
    if (index < 0 || index >= count)
        return wxString();
    wxString first = filters[index].BeforeFirst(';');
    first.Trim(true).Trim(false);
    if (!first.StartsWith("*."))
        return wxString();
    const wxString extension = first.Mid(2);
    if (extension.empty() || extension.find_first_of("*?[]") != wxString::npos)
        return wxString();
    return extension;
}

// Asks for a file in a file dialog opened on folder; nothing when the dialog
// is cancelled. GTK's save dialog adds no extension, and a model saved as
// "plan" would be hidden by the open dialog, which shows only model files: a
// name typed without an extension takes the chosen filter's. The dialog's own
// overwrite question was about the name as typed, so replacing the file that
// the extension names is asked here.
inline std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message,
                                          const wxString& folder, const wxString& wildcard,
                                          long style)
{
    wxFileDialog dialog(parent, message, folder, wxEmptyString, wildcard, style, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString path = GetChosenPath(dialog);
    if (!(style & wxFD_SAVE))
        return path;
    wxFileName name(path);
    const wxString extension = FilterExtension(wildcard, dialog.GetFilterIndex());
    if (name.HasExt() || extension.empty() || name.GetName().empty())
        return path;
    name.SetExt(extension);
    if ((style & wxFD_OVERWRITE_PROMPT) && name.Exists(wxFILE_EXISTS_ANY))
    {
        const wxString question =
            wxString::Format("A file named \"%s\" already exists. Do you want to replace it?",
                             name.GetFullName());
        if (wxMessageBox(question, message, wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return std::nullopt;
    }
    return name.GetFullPath();
}
