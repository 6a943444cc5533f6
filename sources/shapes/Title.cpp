#include "shapes/Title.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "shapes/ModelNumbers.h"
#include "shapes/ShapeHost.h"
#include "shapes/TextLayout.h"

namespace
{
std::size_t g_boxesMeasured = 0;
} // namespace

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

std::size_t Title::BoxesMeasured()
{
    return g_boxesMeasured;
}

bool Title::SetSize(int)
{
    FitBox(m_anchor.x, m_anchor.y);
    return true;
}

void Title::SaveToXml(wxXmlNode* node)
{
    // A text or size given since the last paint is saved with its box, as a
    // reopen of the file shows it.
    CalcTextRect();
    Shape::SaveToXml(node);
}

void Title::LoadFromXml(const XmlElement& element)
{
    Shape::LoadFromXml(element);
    // An element without a box (no width or height) gets its text's now,
    // before arrows are routed to it.
    if (m_rect.width <= 0 || m_rect.height <= 0)
    {
        FitBox(m_rect.x, m_rect.y);
        return;
    }
    // The file holds the box: the text is not measured again until it or its
    // size changes.
    m_textRect = m_rect;
    m_fitted = true;
    m_fittedText = m_text;
    m_fittedSize = m_fontSize;
}

wxSize Title::MeasureBox()
{
    ++g_boxesMeasured;
    wxMemoryDC dc;
    // A zero point size would make no font at all, and the font engine fails
    // on huge ones.
    dc.SetFont(wxFont(ModelNumbers::ZoomedFontSize(m_fontSize), wxFONTFAMILY_SWISS,
                      wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString,
                      wxFONTENCODING_DEFAULT));
    const wxSize size = TextLayout::Extent(dc, m_text);
    // Sizes go into the object's rectangles: within the model's range.
    return wxSize(std::min(size.x, ModelNumbers::kMaxExtent),
                  std::min(size.y, ModelNumbers::kMaxExtent));
}

void Title::FitBox(int x, int y)
{
    const wxRect before = m_rect;
    const wxSize size = MeasureBox();
    SetRect(x, y, size.x + 10, size.y + 10);
    m_textRect = m_rect;
    m_fitted = true;
    m_fittedText = m_text;
    m_fittedSize = m_fontSize;
    // Arrows end on the box as it is now.
    if (m_rect != before)
        RecomputeArrows();
}

void Title::CalcTextRect()
{
    // The title is drawn unwrapped: its box is its text's, whatever width the
    // box had, so that one measure gives the box every later paint keeps and a
    // reopen of the saved model shows.
    if (!m_fitted || m_fittedSize != m_fontSize || m_fittedText != m_text)
        FitBox(m_rect.x, m_rect.y);
    m_textRect = m_rect;
}

void Title::Draw(wxDC& dc, wxGraphicsContext*)
{
    if (!m_isVisible)
        return;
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
    // A title given a new text or size since it was measured is fitted when
    // drawn, which may make its rectangle taller; the selection frame follows
    // it. The text is drawn unwrapped, centred on the rectangle.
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
