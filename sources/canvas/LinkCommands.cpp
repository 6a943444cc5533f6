/*
 * Carries out the link and note commands on a canvas page. Each command takes the last entry of
 * the selection and drops shapes that cannot hold the item. It then either opens a dialog placed
 * by DialogPosition or asks Yes/No before clearing. Every command that gets past its check ends in
 * Finish. The two clearing commands hand Finish the shape they worked on, and the two dialog
 * commands hand it null.
 */
#include "canvas/LinkCommands.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "canvas/HexlumeCanvas.h"
#include "canvas/LinkDlg.h"
#include "canvas/NoteDlg.h"
#include "canvas/ScreenPlacement.h"
#include "shapes/Shape.h"

namespace
{

Shape* CurrentObject(const HexlumeCanvas& page)
{
    // An empty selection gives null, and every command returns early on null before touching the
    // shape.
    return page.m_selection.empty() ? nullptr : page.m_selection.back();
}

void PlaceDialog(HexlumeCanvas& page, const Shape& obj, wxWindow& dialog)
{
    dialog.Move(KeepOnScreen(LinkCommands::DialogPosition(page, obj), dialog.GetSize()));
}

// What every command does at its end, whatever the answer.
void Finish(HexlumeCanvas& page, Shape* unselect)
{
    page.Unselect(unselect);
    page.Refresh();
    page.m_modified = true;
}

} // namespace

wxPoint LinkCommands::DialogPosition(HexlumeCanvas& page, const Shape& obj)
{
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint inPage = page.ScreenToClient(mouse);
    // The pointer is tested in client coordinates against a rectangle at 0,0. For example, a
    // client size of 800x600 accepts x from 0 to 799 and y from 0 to 599.
    if (wxRect(page.GetClientSize()).Contains(inPage))
        return mouse;
    wxPoint anchor = obj.m_anchor;
    // The anchor is kept in logical coordinates, so it goes through device and then
    // client-to-screen conversion to match what the page currently shows.
    page.LogicalToDevice(anchor);
    return page.ClientToScreen(anchor);
}

void LinkCommands::AddLink(HexlumeCanvas& page)
{
    Shape* pObj = CurrentObject(page);
    if (!pObj || pObj->m_objName == "CLUSTER" || pObj->m_objName == "TITLE")
        return;
    LinkDlg dialog(&page);
    page.PushUndo();
    // Only non-empty links are copied in, so a shape without a link leaves the dialog's own empty
    // fields.
    if (!pObj->m_fileName.empty())
        dialog.SetFileName(pObj->m_fileName);
    if (!pObj->m_url.empty())
        dialog.SetURL(pObj->m_url);
    PlaceDialog(page, *pObj, dialog);
    if (dialog.ShowModal() == wxID_OK)
    {
        // The other kind of link stays as it was.
        if (dialog.m_linkType == 1)
            pObj->m_fileName = dialog.m_fileName;
        else if (dialog.m_linkType == 2)
            pObj->m_url = dialog.m_url;
    }
    Finish(page, nullptr);
}

void LinkCommands::BreakLink(HexlumeCanvas& page)
{
    Shape* pObj = CurrentObject(page);
    if (!pObj || (pObj->m_fileName.empty() && pObj->m_url.empty()))
        return;
    // When both links are set, the question shows the file, yet Yes clears both.
    const wxString link = pObj->m_fileName.empty() ? pObj->m_url : pObj->m_fileName;
    const int answer = wxMessageBox(
        wxString::Format(
            "Do you really want to delete the following link of the selected shape?\n\n %s", link),
        "Delete Link", wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES)
    {
        page.PushUndo();
        pObj->m_fileName.clear();
        pObj->m_url.clear();
    }
    // Unlike AddLink and EditNote, the shape just changed is passed to Unselect.
    Finish(page, pObj);
}

void LinkCommands::EditNote(HexlumeCanvas& page)
{
    Shape* pObj = CurrentObject(page);
    if (!pObj || pObj->m_objName == "TITLE")
        return;
    NoteDlg dialog(&page);
    // Only a non-empty note replaces the dialog's own starting text.
    if (!pObj->m_note.empty())
        dialog.m_note = pObj->m_note;
    PlaceDialog(page, *pObj, dialog);
    if (dialog.ShowModal() == wxID_OK)
    {
        page.PushUndo();
        pObj->m_note = dialog.m_note;
    }
    Finish(page, nullptr);
}

void LinkCommands::EraseNote(HexlumeCanvas& page)
{
    Shape* pObj = CurrentObject(page);
    if (!pObj || pObj->m_note.empty())
        return;
    const int answer = wxMessageBox(
        "Do you really want to delete the note or the commentary of the selected shape?\n\n",
        "Delete Note", wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES)
    {
        page.PushUndo();
        pObj->m_note.clear();
    }
    Finish(page, pObj);
}
