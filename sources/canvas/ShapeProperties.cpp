#include "canvas/ShapeProperties.h"

#include "canvas/HexlumeCanvas.h"
#include "canvas/LinkOpener.h"
#include "canvas/PropertyDlg.h"
#include "shapes/Shape.h"

void ShapeProperties::ReplaceLink(Shape& obj, const wxString& typed)
{
    wxString link = typed;
    link.Trim(true).Trim(false);
    const bool replacingWeb = !obj.m_url.empty();
    if (link.empty())
    {
        // An emptied field removes the link, as breaking it does.
        obj.m_url.clear();
        obj.m_fileName.clear();
    }
    else if (LinkOpener::IsTypedWebAddress(link, replacingWeb))
    {
        // A file the web address replaces goes; a file kept behind the web
        // address replaced stays, as the link dialog keeps it.
        if (!replacingWeb)
            obj.m_fileName.clear();
        obj.m_url = link;
    }
    else
    {
        // A web address would still win over the file typed.
        obj.m_url.clear();
        obj.m_fileName = link;
    }
}

void ShapeProperties::Edit(HexlumeCanvas& page)
{
    if (page.m_selection.empty() || !page.m_selection.front())
        return;
    Shape* pObj = page.m_selection.front();
    PropertyDlg dialog(&page, pObj);
    // OK on what the dialog showed changes nothing, and is no step to undo.
    if (dialog.ShowModal() != wxID_OK || !dialog.HasChanges())
        return;

    // The edit is a change like any other: it can be undone and is saved.
    page.PushUndo();
    pObj->m_fillColour = dialog.m_shapeColour;
    pObj->m_textColour = dialog.m_textColour;
    pObj->m_text = dialog.m_idea;
    if (dialog.LinkChanged())
        ReplaceLink(*pObj, dialog.m_link);
    pObj->m_note = dialog.m_note;
    pObj->m_fontSize = dialog.GetFontSize();
    pObj->m_numberFontSize = dialog.GetNumberFontSize();
    // A title fits its box to its new text now, and its arrows follow the
    // box, rather than when a paint draws it.
    if (pObj->m_objName == "TITLE")
        pObj->CalcTextRect();
    if (dialog.ApplyColourToAll())
        page.SetAllFillColour(dialog.m_shapeColour);
    if (dialog.ApplyFontSizeToAll())
        page.SetAllFontSize(dialog.GetFontSize());
    page.m_modified = true;
    page.Refresh();
}
