/*
 * Carries out the main window's two text commands. Import asks for an existing text file, adds a
 * new page named after the file, gives it the selection tool, then asks for the shape kind and
 * fills the page through ModelText::Import. Export checks that the current page holds shapes or
 * clusters, asks where to save, and turns each result of ModelText::WriteOutline into a message
 * box.
 */
#include "app/TextCommands.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/ChooseShapeDlg.h"
#include "app/HexlumeMain.h"
#include "app/ModelText.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/FileDialogPath.h"

namespace
{
const char kTextWildcard[] = "Text files (*.txt)|*.txt";
} // namespace

int TextCommands::AskShapeKind(wxWindow* parent)
{
    ChooseShapeDlg chooser(parent);
    // A cancelled chooser, or a kind below 1, both give the hexagon (1).
    if (chooser.ShowModal() == wxID_OK && chooser.m_shapeKind >= 1)
        return chooser.m_shapeKind;
    return 1;
}

void TextCommands::Import(HexlumeFrame& frame)
{
    const std::optional<wxString> path = ChooseFile(
        &frame, "Open a text file", wxEmptyString, kTextWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path)
        return;
    // No page can be made (CreateCanvas gave null): nothing is imported.
    HexlumeCanvas* page = frame.CreateCanvas();
    if (!page)
        return;
    frame.AddCanvasPage(page, wxFileName(*path).GetName());
    // Every other new page starts with the selection tool: without a tool a
    // page ignores clicks on its shapes.
    page->SetTool(ID_SELECTION);
    // The kind is asked only once the page is in the notebook and selected.
    const int kind = AskShapeKind(&frame);
    if (!ModelText::Import(*page, *path, kind))
        wxMessageBox("Failed opening file", "Message");
}

void TextCommands::Export(HexlumeFrame& frame)
{
    HexlumeCanvas* page = frame.GetCurrentCanvas();
    if (!page)
        return;
    if (page->m_shapes.empty() && page->m_clusters.empty())
    {
        wxMessageBox("Nothing to write", "Error", wxOK | wxICON_ERROR);
        return;
    }
    const std::optional<wxString> path =
        ChooseFile(&frame, "Save the current model as a text file", wxEmptyString, kTextWildcard,
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path)
        return;
    wxString reason;
    // Success shows nothing; each failure shows its own box, with the reason after a line break.
    switch (ModelText::WriteOutline(*path, page->m_clusters, page->m_shapes, &reason))
    {
    case ModelText::WriteResult::Written:
        break;
    case ModelText::WriteResult::NotCreated:
        wxMessageBox("Failed to create the text file\n" + reason, "Error", wxOK | wxICON_ERROR);
        break;
    case ModelText::WriteResult::NotWritten:
        wxMessageBox("Failed to write to the text file\n" + reason, "Error", wxOK | wxICON_ERROR);
        break;
    }
}
