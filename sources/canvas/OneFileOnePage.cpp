/*
 * Refuses a save when another page of the host holds the target file, telling the user in a modal
 * box; the caller gets false and must not write.
 */
#include "canvas/OneFileOnePage.h"

#include <wx/msgdlg.h>

#include "canvas/CanvasHost.h"

bool OneFileOnePage::MaySaveAs(CanvasHost* host, const HexlumeCanvas* page, const wxString& path)
{
    const HexlumeCanvas* holder = host ? host->PageOfFile(path) : nullptr;
    // A page saving over its own file again is no conflict, so it passes like a file that no page
    // holds.
    if (!holder || holder == page)
        return true;
    wxMessageBox(wxString::Format("The file %s is open in another page.\n"
                                  "Save this model under another name, or close that page first.",
                                  path),
                 "Model already open", wxOK | wxICON_EXCLAMATION);
    return false;
}
