#include "shapes/Title.h"

#include <wx/dc.h>

#include "shapes/ShapeHost.h"
#include "shapes/TextLayout.h"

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
    // Measuring wraps at the box's width, and the box then takes the measured
    // width: a box narrower than its text (a title given a longer text, or
    // read from a file without a width) would change again at each of the
    // next paints. It is measured until it holds still, so that the first
    // paint already shows what later ones and a reopen of the saved model show.
    // A text of pages is measured once per call: each measure wraps it whole.
    const wxRect before = m_rect;
    const int maxMeasures = TextLayout::IsLong(m_text) ? 1 : kMaxMeasures;
    for (int measures = 0; measures < maxMeasures; ++measures)
    {
        const wxSize size = MeasureText(m_text, m_fontSize);
        const wxRect fitted(m_rect.x, m_rect.y, size.x + 10, size.y + 10);
        if (fitted == m_rect)
            break;
        m_rect = fitted;
    }
    m_textRect = m_rect;
    // Arrows end on the box as it is now: a title read from a file had the
    // box it was saved with until this first measure, or it has a new text.
    if (m_rect != before)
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
