// The file that a file dialog was closed on.
#pragma once

#include <wx/filedlg.h>
#include <wx/filename.h>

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
