#include "canvas/ShapeProperties.h"

#include "canvas/HexlumeCanvas.h"
#include "canvas/PropertyDlg.h"
#include "shapes/Shape.h"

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
    pObj->m_fileName = dialog.m_link;
    pObj->m_note = dialog.m_note;
    pObj->m_fontSize = dialog.GetFontSize();
    pObj->m_numberFontSize = dialog.GetNumberFontSize();
    if (dialog.ApplyColourToAll())
        page.SetAllFillColour(dialog.m_shapeColour);
    if (dialog.ApplyFontSizeToAll())
        page.SetAllFontSize(dialog.GetFontSize());
    page.m_modified = true;
    page.Refresh();
}
