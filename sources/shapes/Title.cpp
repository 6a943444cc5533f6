#include "shapes/Title.h"

#include <wx/dc.h>

#include "shapes/ShapeHost.h"

Title::Title(const wxString& text, wxPoint pos, ShapeHost* canvas) : Title(pos, canvas)
{
    m_text = text;
    Title::SetSize(0);
}

Title::Title(wxPoint pos, ShapeHost* canvas) : Shape(pos, 0, canvas)
{
    m_canvas = canvas;
    Title::InitDefaults();
    m_anchor = pos;
}

Title::~Title() = default;

Shape* Title::Clone()
{
    Title* pCopy = new Title(*this);
    pCopy->m_arrows.clear();
    return pCopy;
}

bool Title::SetSize(int)
{
    const wxSize size = MeasureText(m_text, m_fontSize);
    SetRect(m_anchor.x, m_anchor.y, size.x + 10, size.y + 5);
    m_textRect = m_rect;
    return true;
}

void Title::SaveToXml(wxXmlNode* node)
{
    Shape::SaveToXml(node);
}

void Title::LoadFromXml(const XmlElement& element)
{
    Shape::LoadFromXml(element);
}

void Title::CalcTextRect()
{
    const wxSize size = MeasureText(m_text, m_fontSize);
    const wxRect fitted(m_rect.x, m_rect.y, size.x + 10, size.y + 10);
    m_textRect = fitted;
    if (fitted == m_rect)
        return;
    m_rect = fitted;
    // Arrows end on the box as it is now: a title read from a file had the
    // box it was saved with until this first measure, or it has a new text.
    RecomputeArrows();
}

void Title::Draw(wxDC& dc, wxGraphicsContext*)
{
    if (!m_isVisible)
        return;
    if (!m_selected)
    {
        m_penColour = *wxWHITE;
        m_penWidth = 0;
    }
    DrawText(dc);
}

void Title::DrawText(wxDC& dc)
{
    PrepareText(dc);
    DrawLabelCached(dc, m_text, m_textRect, -1);
    if (m_selected)
    {
        dc.SetPen(wxPen(*wxRED, 2, wxPENSTYLE_SOLID));
        dc.DrawRectangle(m_rect);
    }
}

wxRect Title::GetPaintRect(PaintReach reach)
{
    if (!m_isVisible)
        return wxRect();
    // Drawing lays the title out again, which may make its rectangle 5 pixels
    // taller; the selection frame follows it. The text is drawn unwrapped,
    // centred on the rectangle, however its width was measured.
    wxRect box = m_rect;
    NormalizeRect(box);
    const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
    box.Inflate(3, 3);
    box.height += 5;
    return box.Union(TextReach(m_text, centre, -1, m_fontSize, reach));
}

void Title::InitDefaults()
{
    m_arrows.clear();
    m_penColour = *wxWHITE;
    m_fillColour = *wxWHITE;
    m_penWidth = 0;
    m_selected = false;
    m_objName = L"TITLE";
    m_font = *wxSWISS_FONT;
    m_font.SetWeight(wxFONTWEIGHT_BOLD);
    m_fontSize = m_canvas ? m_canvas->GetTitleFontSize() : 30;
}
