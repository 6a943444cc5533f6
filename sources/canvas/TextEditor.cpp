#include "canvas/TextEditor.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>

#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"

TextEditor::~TextEditor()
{
    Unbind();
}

void TextEditor::Unbind()
{
    if (wxTextCtrl* pCtrl = m_page.m_textCtrl)
    {
        pCtrl->Unbind(wxEVT_KILL_FOCUS, &TextEditor::OnTextKillFocus, this);
        pCtrl->Unbind(wxEVT_TEXT, &TextEditor::OnTextChanged, this);
        pCtrl->Unbind(wxEVT_KEY_DOWN, &TextEditor::OnTextKeyDown, this);
    }
}

bool TextEditor::CreateControl(int fontSize, bool multiline, bool bold)
{
    RetireControl();
    long style =
        wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_NO_VSCROLL | wxBORDER_NONE | wxTRANSPARENT_WINDOW;
    if (multiline)
        style |= wxTE_MULTILINE | wxTE_CENTRE;
    auto* pCtrl = new wxTextCtrl;
    // Created hidden: it shows once it is placed.
    pCtrl->Hide();
    if (!pCtrl->Create(&m_page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style,
                       wxDefaultValidator, "text"))
    {
        delete pCtrl;
        return false;
    }
    m_page.m_textCtrl = pCtrl;
    // The smallest font stands in for a size that rounds to nothing, and the
    // font engine fails on huge ones.
    const wxFont font(ModelNumbers::ZoomedFontSize(fontSize * m_page.m_zoom), wxFONTFAMILY_SWISS,
                      wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString);
    if (!pCtrl->SetFont(font))
        wxLogMessage("Error in SetFont");
    pCtrl->Bind(wxEVT_KILL_FOCUS, &TextEditor::OnTextKillFocus, this);
    pCtrl->Bind(wxEVT_TEXT, &TextEditor::OnTextChanged, this);
    pCtrl->Bind(wxEVT_KEY_DOWN, &TextEditor::OnTextKeyDown, this);
    return true;
}

void TextEditor::StartTitleEntry()
{
    // An edit still open keeps what was typed in it.
    if (m_page.m_textCtrl)
        EndEdit();
    if (!CreateControl(m_page.m_titleFontSize, false, true))
        return;
    wxTextCtrl* pCtrl = m_page.m_textCtrl;
    wxPoint corner = m_page.ScreenToClient(wxGetMousePosition());
    pCtrl->SetBackgroundColour(*wxWHITE);
    pCtrl->SetValue(wxEmptyString);
    wxClientDC dc(&m_page);
    dc.SetFont(pCtrl->GetFont());
    const int height = dc.GetTextExtent("Hg").y + 6;
    // Within the page's window: a control reaching out of it would have the
    // toolkit scroll the page to show it, and leave the page scrolled.
    const wxSize client = m_page.GetClientSize();
    const int width = std::max(1, std::min(400, client.x));
    corner.x = std::max(0, std::min(corner.x, client.x - width));
    corner.y = std::max(0, std::min(corner.y, client.y - height));
    pCtrl->SetSize(corner.x, corner.y, width, height, wxSIZE_ALLOW_MINUS_ONE);
    pCtrl->Show();
    pCtrl->SetFocus();
    m_page.m_editingText = true;
    m_page.SetStatus("Press \"Enter\" to stop editing");
}

void TextEditor::StartEdit(Shape* obj)
{
    if (!obj)
        return;
    // An edit still open keeps what was typed in it.
    if (m_page.m_textCtrl)
        EndEdit();
    m_page.PushUndo();
    m_page.m_editingText = true;
    m_page.m_editedShape = obj;
    obj->CalcTextRect();
    const double zoom = m_page.m_zoom;
    const wxRect textRect = obj->m_textRect;
    wxPoint corner = textRect.GetTopLeft();
    m_page.LogicalToDevice(corner);
    int width = int(textRect.width * zoom);
    const int fontSize = obj->m_fontSize;

    bool created;
    if (obj->m_objName == "CLUSTER")
    {
        // An untitled cluster makes room for its title above its members.
        if (obj->m_text.empty())
        {
            const wxRect& rect = obj->m_rect;
            obj->SetRect(rect.x, rect.y - int(std::floor(30 * zoom)), rect.width, rect.height);
        }
        created = CreateControl(fontSize, true, true);
        obj->CalcTextRect();
        corner.y += int(std::floor(20 * zoom));
    }
    else if (obj->m_objName == "TITLE")
    {
        created = CreateControl(fontSize, false, true);
    }
    else
    {
        created = CreateControl(fontSize, true, false);
        width -= int(std::floor(10 * zoom));
    }
    if (!created)
    {
        m_page.m_editingText = false;
        m_page.m_editedShape = nullptr;
        return;
    }

    wxTextCtrl* pCtrl = m_page.m_textCtrl;
    pCtrl->SetBackgroundColour(obj->m_objName == "ARROW" ? *wxWHITE : obj->m_fillColour);
    pCtrl->SetForegroundColour(obj->m_textColour);
    pCtrl->SetSize(corner.x, corner.y, std::max(1, width), std::max(1, int(textRect.height * zoom)),
                   wxSIZE_ALLOW_MINUS_ONE);
    // Raises the text event: the control grows to the text at once.
    pCtrl->SetValue(obj->m_text);
    m_textBefore = obj->m_text;
    obj->m_text.clear();
    obj->SetSelected(false);

    pCtrl->Refresh();
    m_page.Refresh();
    pCtrl->Show();
    pCtrl->SetFocus();
    pCtrl->SetInsertionPointEnd();
    m_page.SetStatus("Press \"Enter\" to stop editing and \"CTRL + Enter\" for a new line");
}

void TextEditor::EndEdit()
{
    if (!m_page.m_textCtrl)
        return;
    Shape* pEdited = m_page.m_editingText ? m_page.m_editedShape : nullptr;
    // A free title left empty would be an invisible object, saved, hit and
    // placed around: nothing was typed, nothing changes.
    const bool nothingTyped =
        m_page.m_editingText && !m_page.m_editedShape && m_page.m_textCtrl->GetValue().empty();
    if (pEdited && m_page.IsInModel(pEdited))
    {
        // The step before the new text is the object with its old text (a
        // title with the box of that text, which it had before the edit).
        pEdited->m_text = m_textBefore;
        if (pEdited->m_objName == "TITLE")
            pEdited->CalcTextRect();
        m_page.PushUndo();
        pEdited->m_text.clear();
    }
    else if (!nothingTyped)
    {
        m_page.PushUndo();
    }
    m_textBefore.clear();
    if (m_page.m_editingText)
    {
        wxString text = m_page.m_textCtrl->GetValue();
        if (Shape* pEdited = m_page.m_editedShape)
        {
            if (!text.empty() && text.Last() == '\n')
                text.RemoveLast();
            // An object that went away meanwhile takes no text.
            if (m_page.IsInModel(pEdited))
            {
                pEdited->m_text = text;
                pEdited->CalcTextRect();
            }
            m_page.m_editedShape = nullptr;
        }
        else if (!nothingTyped)
        {
            m_page.AddTitle(text);
        }
    }
    RetireControl();
    m_page.m_editingText = false;
    m_page.SetStatus(wxEmptyString);
    m_page.SetTool(ID_SELECTION);
    m_page.Refresh();
    if (!nothingTyped)
        m_page.m_modified = true;
}

void TextEditor::RetireControl()
{
    wxTextCtrl* pCtrl = m_page.m_textCtrl;
    if (!pCtrl)
        return;
    Unbind();
    m_page.m_textCtrl = nullptr;
    const bool hadFocus = wxWindow::FindFocus() == pCtrl;
    pCtrl->Hide();
    pCtrl->ChangeValue(wxEmptyString);
    // The edit may end inside one of the control's own handlers (Return,
    // Enter): it is destroyed once that handler has returned. Pending calls
    // die with the page, which destroys its children itself.
    wxWeakRef<wxTextCtrl> retired(pCtrl);
    HexlumeCanvas* pPage = &m_page;
    m_page.CallAfter(
        [pPage, retired, hadFocus]
        {
            if (retired)
                retired->Destroy();
            // The keys come back to the page they were typed on.
            if (hadFocus)
                pPage->SetFocus();
        });
}

void TextEditor::OnTextKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN)
    {
        event.Skip();
        return;
    }
    if (!event.ControlDown())
    {
        EndEdit();
        return;
    }
    // The page's texts break lines at line feeds.
    if (m_page.m_textCtrl)
        m_page.m_textCtrl->WriteText("\n");
}

void TextEditor::OnTextChanged(wxCommandEvent& event)
{
    event.Skip();
    wxTextCtrl* pCtrl = m_page.m_textCtrl;
    if (!pCtrl || event.GetEventObject() != pCtrl)
        return;
    const wxSize size = pCtrl->GetSize();
    const wxPoint pos = pCtrl->GetPosition();
    const Shape* pEdited = m_page.m_editedShape;
    if (pEdited && pEdited->m_objName != "TITLE")
    {
        const int lines = pCtrl->GetNumberOfLines();
        const int charHeight = pCtrl->GetCharHeight();
        if (lines > 1 && lines * charHeight + 10 > size.y)
            pCtrl->SetSize(pos.x, pos.y - charHeight / 2, size.x, lines * charHeight + 10,
                           wxSIZE_ALLOW_MINUS_ONE);
    }
    else
    {
        const int textWidth = m_page.GetTextSize(pCtrl->GetValue(), m_page.m_titleFontSize).x;
        if (textWidth + 20 >= size.x)
            pCtrl->SetSize(size.x + 50, size.y);
    }
}

void TextEditor::OnTextKillFocus(wxFocusEvent& event)
{
    // Losing the focus does not end the edit.
    event.Skip();
}
