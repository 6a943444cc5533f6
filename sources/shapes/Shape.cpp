#include "shapes/Shape.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/module.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "link.xpm"
#include "note.xpm"
#include "platform/XmlElement.h"
#include "shapes/Arrow.h"
#include "shapes/ColourText.h"
#include "shapes/Geometry.h"
#include "shapes/ModelNumbers.h"
#include "shapes/PixelPolygon.h"
#include "shapes/Segment.h"
#include "shapes/ShapeHost.h"
#include "shapes/TextLayout.h"
#include "shapes/TextSprite.h"

namespace
{
// The icons are built once and freed with the toolkit, not per drawing.
class IconModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        s_link.reset();
        s_note.reset();
    }

    static const wxBitmap& Link()
    {
        if (!s_link)
            s_link = std::make_unique<wxBitmap>(link_xpm);
        return *s_link;
    }
    static const wxBitmap& Note()
    {
        if (!s_note)
            s_note = std::make_unique<wxBitmap>(note_xpm);
        return *s_note;
    }

private:
    static std::unique_ptr<wxBitmap> s_link;
    static std::unique_ptr<wxBitmap> s_note;
    wxDECLARE_DYNAMIC_CLASS(IconModule);
};
std::unique_ptr<wxBitmap> IconModule::s_link;
std::unique_ptr<wxBitmap> IconModule::s_note;
wxIMPLEMENT_DYNAMIC_CLASS(IconModule, wxModule);

wxString IntText(int v)
{
    return wxString::Format("%d", v);
}

// What the length of a text says about the room it can take: its longest
// piece that is never broken (a word when wrapped, a line when not), how many
// lines it can make at most, and whether it is plain ASCII. A tab counts as
// the eight characters a tab stop can span.
struct TextCounts
{
    int longest = 0;
    int lines = 1;
    bool ascii = true;
};

TextCounts CountText(const wxString& text, bool wrapped)
{
    TextCounts counts;
    int piece = 0;
    int words = 0;
    int breaks = 0;
    bool inWord = false;
    for (wxUniChar c : text)
    {
        const bool newline = c == '\n';
        const bool space = wrapped && c == ' ';
        if (!c.IsAscii())
            counts.ascii = false;
        if (newline || space)
        {
            counts.longest = std::max(counts.longest, piece);
            piece = 0;
            breaks += newline ? 1 : 0;
            if (space)
                inWord = false;
            continue;
        }
        if (!inWord)
        {
            ++words;
            inWord = true;
        }
        piece += c == '\t' ? 8 : 1;
    }
    counts.longest = std::max(counts.longest, piece);
    // Wrapped, every word may stand on a line of its own.
    counts.lines = 1 + breaks + (wrapped ? std::max(0, words - 1) : 0);
    return counts;
}

// Everything that the text and number of an object look like on a page
// depends on: a picture is used again only for an equal key. The font's face
// and family are not in it: every object keeps the swiss font.
struct PictureKey
{
    double scaleX = 0.0;
    double scaleY = 0.0;
    int fontSettings = -1;
    wxRect rect;
    wxRect textRect;
    wxString text;
    int fontSize = 0;
    int weight = 0;
    int fontStyle = 0;
    bool underlined = false;
    bool strikethrough = false;
    wxColour textColour;
    bool showNumber = false;
    int number = 0;
    int numberFontSize = 0;
    bool numberUnderIcon = false;

    bool operator==(const PictureKey& o) const
    {
        return scaleX == o.scaleX && scaleY == o.scaleY && fontSettings == o.fontSettings &&
               rect == o.rect && textRect == o.textRect && fontSize == o.fontSize &&
               weight == o.weight && fontStyle == o.fontStyle && underlined == o.underlined &&
               strikethrough == o.strikethrough && showNumber == o.showNumber &&
               number == o.number && numberFontSize == o.numberFontSize &&
               numberUnderIcon == o.numberUnderIcon && textColour == o.textColour && text == o.text;
    }

    // Whether o asks for the same picture as this one only placed elsewhere,
    // by a shift that is a whole number of device pixels (the shift then
    // lands every glyph on the same pixel grid): in shiftX, shiftY. Only at
    // scales that are powers of two, at which the shifted place is computed
    // without rounding.
    bool IsShiftOf(const PictureKey& o, int* shiftX, int* shiftY) const
    {
        const int dx = rect.x - o.rect.x;
        const int dy = rect.y - o.rect.y;
        if (!IsPowerOfTwo(scaleX) || !IsPowerOfTwo(scaleY) || scaleX != o.scaleX ||
            scaleY != o.scaleY)
            return false;
        if (rect.GetSize() != o.rect.GetSize() || textRect.GetSize() != o.textRect.GetSize() ||
            textRect.x - rect.x != o.textRect.x - o.rect.x ||
            textRect.y - rect.y != o.textRect.y - o.rect.y)
            return false;
        const double deviceX = dx * scaleX;
        const double deviceY = dy * scaleY;
        if (deviceX != std::floor(deviceX) || deviceY != std::floor(deviceY) ||
            std::fabs(deviceX) > 1e9 || std::fabs(deviceY) > 1e9)
            return false;
        PictureKey placed = o;
        placed.rect = rect;
        placed.textRect = textRect;
        if (!(placed == *this))
            return false;
        *shiftX = int(deviceX);
        *shiftY = int(deviceY);
        return true;
    }

    static bool IsPowerOfTwo(double value)
    {
        int exponent = 0;
        return value > 0 && std::frexp(value, &exponent) == 0.5;
    }
};
} // namespace

struct Shape::TextCaches
{
    // Last MeasureText result: measuring needs a memory DC and a font.
    struct Measure
    {
        bool valid = false;
        wxString text;
        int width = 0;
        int pointSize = 0;
        bool bold = false;
        wxSize size;
        // The text wrapped to the width, in the default font.
        bool wrapValid = false;
        wxString wrapped;
    } measure;

    // The label laid out last, and the one laid out before it (at another
    // zoom, mostly: zooming in and out again finds it ready).
    TextLayout label;
    TextLayout previousLabel;
    // A short text as the last printer or print preview laid it out.
    TextLayout printedLabel;
    // A line's or an arrow's long label, for the page and for printing.
    TextLayout longLabel;

    // The text at zoom 1, for the paint box: its widest line and its line
    // height, kept until the text, wrap width, size or weight changes.
    struct Extent
    {
        bool valid = false;
        wxString text;
        int wrapWidth = 0;
        int pointSize = 0;
        int weight = 0;
        int width = 0;
        int lineHeight = 0;
    } extent;

    // The picture of the text and number and what it shows; what the last
    // paint without a usable picture asked for, and whether a picture of that
    // was refused.
    std::unique_ptr<TextSprite> picture;
    PictureKey pictureKey;
    PictureKey asked;
    // Filled in place on every paint, so that its text keeps its storage.
    PictureKey request;
    bool hasAsked = false;
    bool refused = false;
};

Shape::TextCaches& Shape::Caches()
{
    return m_caches.Get();
}

Shape::Shape(const wxPoint& pos, int style, ShapeHost* canvas) : m_style(style), m_canvas(canvas)
{
    m_rect = PlacedBox(pos);
    m_anchor = m_rect.GetTopLeft();
    // The object is still a plain Shape here: the base defaults, whatever the kind.
    Shape::InitDefaults();
}

Shape::Shape(const Shape& other) = default;

wxRect Shape::PlacedBox(const wxPoint& pos)
{
    return wxRect(pos - wxPoint(90, 67), wxSize(180, 135));
}

Shape::~Shape()
{
    if (m_arrows.empty())
        return;
    // The other ends are alive while they list the arrows, even when they
    // are being destroyed themselves (a cluster destroying its members): no
    // end may keep a pointer to an arrow that goes now. Taken off all at
    // once, going through each end's list once.
    DetachArrows(std::vector<Arrow*>(m_arrows.begin(), m_arrows.end()), this);
    // Each arrow leaves this object's list (its entry becomes null) before
    // it is handed over: destroying one can destroy others attached to it
    // (an arrow may end on an arrow), which then leave this list too, so
    // nothing dead is ever visited. A second entry of an arrow (a list made
    // by hand) is not handed over again.
    std::unordered_set<const Arrow*> handed;
    for (size_t i = 0; i < m_arrows.size(); ++i)
    {
        Arrow* pArrow = m_arrows.Release(i);
        if (!pArrow || !handed.insert(pArrow).second)
            continue;
        if (m_canvas)
        {
            m_canvas->DeleteArrow(pArrow);
        }
        else
        {
            // Nobody destroys it: it must not point at this object any more.
            if (pArrow->m_head == this)
                pArrow->m_head = nullptr;
            if (pArrow->m_tail == this)
                pArrow->m_tail = nullptr;
        }
    }
    m_arrows.clear();
}

Shape* Shape::Clone()
{
    Shape* pCopy = new Shape(*this);
    pCopy->m_arrows.clear();
    return pCopy;
}

wxRect* Shape::GetBoundingRect()
{
    return &m_rect;
}

bool Shape::SetSize(int size)
{
    const int w = static_cast<int>(size * 1.2);
    const int h = 3 * w / 4;
    m_anchor += wxPoint(-(w / 2), -(3 * w / 8));
    m_rect = wxRect(m_anchor.x, m_anchor.y, w, h);
    NormalizeRect(m_rect);
    return true;
}

wxRegion Shape::GetRegion()
{
    wxRect rect = m_rect;
    NormalizeRect(rect);
    return wxRegion(rect);
}

wxPoint Shape::GetCenter()
{
    return wxPoint(m_rect.x + m_rect.width / 2, m_rect.y + m_rect.height / 2);
}

int Shape::GetRadius()
{
    return 0;
}

// Attribute names are wide literals here and in every kind's writing: a
// narrow one goes through the locale's converter at each call, and a big
// model makes hundreds of thousands of them. Reading takes the element's
// UTF-8 as it is.
void Shape::SaveToXml(wxXmlNode* node)
{
    const wxRect rect = ModelNumbers::RectInRange(SavedRect());
    node->AddAttribute(L"ObjName", m_objName);
    node->AddAttribute(L"style", IntText(m_style));
    node->AddAttribute(L"x", IntText(rect.x));
    node->AddAttribute(L"y", IntText(rect.y));
    node->AddAttribute(L"width", IntText(rect.width));
    node->AddAttribute(L"height", IntText(rect.height));
    node->AddAttribute(L"text", m_text);
    node->AddAttribute(L"note", m_note);
    node->AddAttribute(L"penColor", ColourToText(m_penColour));
    node->AddAttribute(L"fillColor", ColourToText(m_fillColour));
    node->AddAttribute(L"textColor", ColourToText(m_textColour));
    node->AddAttribute(L"penWidth", IntText(m_penWidth));
    node->AddAttribute(L"IsClustered", IntText(m_isClustered));
    node->AddAttribute(L"IsVisible", IntText(m_isVisible));
    node->AddAttribute(L"fileName", m_fileName);
    node->AddAttribute(L"URL", m_url);
    node->AddAttribute(L"fontsize", IntText(m_fontSize));
    node->AddAttribute(L"numberfontsize", IntText(m_numberFontSize));
    node->AddAttribute(L"number", IntText(m_number));
}

void Shape::LoadFromXml(const XmlElement& element)
{
    using namespace ModelNumbers;
    auto integer = [&element](std::string_view name, std::string_view def)
    { return ReadInteger(element.Value(name, def), INT_MIN, INT_MAX); };
    m_objName = element.Text("ObjName");
    m_style = integer("style", "0");
    m_rect.x = ReadCoordinate(element.Value("x", "0"));
    m_rect.y = ReadCoordinate(element.Value("y", "0"));
    m_rect.width = ReadExtent(element.Value("width", "0"));
    m_rect.height = ReadExtent(element.Value("height", "0"));
    m_text = element.Text("text");
    m_penColour = ColourFromText(element.Value("penColor"));
    m_fillColour = ColourFromText(element.Value("fillColor"));
    m_textColour = ColourFromText(element.Value("textColor"));
    m_penWidth = integer("penWidth", "0");
    m_isClustered = integer("IsClustered", "0") != 0;
    m_isVisible = integer("IsVisible", "0") != 0;
    LoadNoteAndLink(element);
    m_fontSize = ReadFontSize(element.Value("fontsize", "12"), 12);
    m_numberFontSize = ReadFontSize(element.Value("numberfontsize", "12"), 12);
    m_number = ReadInteger(element.Value("number"), -kMaxNumber, kMaxNumber);
}

wxRect Shape::SavedRect() const
{
    return ModelNumbers::RectInRange(m_rect);
}

void Shape::SaveNoteAndLink(wxXmlNode* node) const
{
    if (!m_note.empty())
        node->AddAttribute(L"note", m_note);
    if (!m_fileName.empty())
        node->AddAttribute(L"fileName", m_fileName);
    if (!m_url.empty())
        node->AddAttribute(L"URL", m_url);
}

void Shape::LoadNoteAndLink(const XmlElement& element)
{
    m_note = element.Text("note");
    m_fileName = element.Text("fileName");
    m_url = element.Text("URL");
}

void Shape::CalcTextRect()
{
    const double zoom = m_canvas ? m_canvas->GetZoom() : 1.0;
    const wxSize size = MeasureText(m_text, ModelNumbers::ZoomedFontSize(m_fontSize * zoom));
    m_textRect =
        wxRect(m_rect.x + 5, m_rect.y + m_rect.height / 2 - size.y / 2, m_rect.width - 5, size.y);
}

bool Shape::Contains(const wxPoint& pt)
{
    if (!m_isVisible || !m_rect.Contains(pt))
        return false;
    return RegionContains(pt);
}

bool Shape::RegionContains(const wxPoint& pt)
{
    wxRect rect = m_rect;
    NormalizeRect(rect);
    return rect.Contains(pt);
}

bool Shape::GetIntersection(const Segment& seg, wxPoint& out)
{
    wxRect rect = m_rect;
    NormalizeRect(rect);
    const double left = rect.x, right = rect.x + rect.width - 1;
    const double top = rect.y, bottom = rect.y + rect.height - 1;
    const Segment edges[] = {
        Segment(left, top, right, top),
        Segment(right, top, right, bottom),
        Segment(left, bottom, right, bottom),
        Segment(left, top, left, bottom),
    };
    for (const Segment& edge : edges)
    {
        if (seg.Intersects(edge) && seg.IntersectionPixel(edge, out))
            return true;
    }
    return false;
}

void Shape::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    DrawBody(dc, gc,
             [this](wxGraphicsContext& body)
             {
                 if (m_style == 0)
                     body.DrawRectangle(m_rect.x, m_rect.y, m_rect.width, m_rect.height);
                 else if (m_style == 2)
                     body.DrawRoundedRectangle(m_rect.x, m_rect.y, m_rect.width, m_rect.height, 40);
             });
}

void Shape::DrawPlain(wxDC& dc)
{
    SetPlainBrushAndPen(dc);
    if (m_style == 0)
        dc.DrawRectangle(m_rect);
    else if (m_style == 2)
        dc.DrawRoundedRectangle(m_rect, 40);
    if (!m_text.empty())
        DrawTextPlain(dc);
}

void Shape::DrawText(wxDC& dc)
{
    PrepareText(dc);
    DrawLabelCached(dc, m_text, m_textRect, m_textRect.width);
}

void Shape::DrawNumber(wxDC& dc)
{
    if (m_number <= 0)
        return;
    SelectFont(dc, m_numberFontSize);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const int x = m_rect.x + m_rect.width / 2 - (m_number >= 10 ? 10 : 0);
    const bool linked = !m_fileName.empty() || !m_url.empty();
    const int y = m_rect.y + (linked && m_showIcons ? 40 : 20);
    TextSprite::DrawTextLine(dc, wxString::Format("%d", m_number), x, y);
}

void Shape::DrawTextPlain(wxDC& dc)
{
    PrepareText(dc);
    DrawLabelPlainCached(dc, m_text, m_textRect, m_textRect.width);
}

void Shape::DrawLinkIcon(wxDC& dc)
{
    const wxBitmap& bmp = IconModule::Link();
    if (!bmp.IsOk())
        return;
    const int bw = bmp.GetWidth(), bh = bmp.GetHeight();
    dc.DrawBitmap(bmp, m_rect.x + (m_rect.width - bw) / 2, m_rect.y + bh / 2 - 7, true);
}

void Shape::DrawNoteIcon(wxDC& dc)
{
    const wxBitmap& bmp = IconModule::Note();
    if (!bmp.IsOk())
        return;
    const int bw = bmp.GetWidth(), bh = bmp.GetHeight();
    dc.DrawBitmap(bmp, m_rect.x + (m_rect.width - bw) / 2, m_rect.y + m_rect.height - bh / 2 - 8,
                  true);
}

void Shape::DrawIconBitmap(wxDC& dc, bool link, const wxPoint& corner)
{
    const wxBitmap& bmp = link ? IconModule::Link() : IconModule::Note();
    if (bmp.IsOk())
        dc.DrawBitmap(bmp, corner, true);
}

bool Shape::ShowsIcons() const
{
    return m_isVisible && m_showIcons && m_canvas && m_canvas->GetShowIcons();
}

void Shape::Move(wxPoint delta)
{
    m_rect.Offset(delta);
    RecomputeArrows();
}

int Shape::s_arrowsHeld = 0;

void Shape::RecomputeArrows()
{
    if (s_arrowsHeld > 0)
        return;
    for (Arrow* pArrow : m_arrows)
        if (pArrow)
            pArrow->Recompute();
}

void Shape::InitDefaults()
{
    m_arrows.clear();
    if (m_canvas)
    {
        m_fillColour = m_canvas->GetDefaultFillColour();
        m_textColour = m_canvas->GetDefaultTextColour();
        m_fontSize = m_canvas->GetShapeFontSize();
        m_numberFontSize = m_canvas->GetNumberFontSize();
    }
    else
    {
        m_fillColour = wxColour(0, 255, 255);
        m_textColour = *wxBLACK;
        m_fontSize = 12;
        m_numberFontSize = 12;
    }
    m_penWidth = 1;
    m_objName = L"RECTANGLE";
    m_font = *wxSWISS_FONT;
}

double Shape::PaintZoom() const
{
    const double zoom = m_canvas ? m_canvas->GetZoom() : 1.0;
    return zoom > 0 ? zoom : 1.0;
}

wxRect Shape::TextReach(const wxString& text, const wxPoint& centre, int wrapWidth, int pointSize,
                        PaintReach reach)
{
    if (text.empty() || reach == PaintReach::Body)
        return wxRect();
    const double zoom = PaintZoom();
    // At another zoom than 1 a glyph may come out up to a device pixel wider
    // or taller; far out, a device pixel is many model pixels.
    const int drift = zoom < 1 ? int(std::ceil(1 / zoom)) : 1;
    const int size = std::max(1, pointSize);
    const bool wrapped = wrapWidth >= 0;
    const TextCounts counts = CountText(text, wrapped);

    int width = 0;
    int lineHeight = 0;
    if (reach == PaintReach::Estimate && counts.ascii)
    {
        // No ASCII character of the swiss font is wider than an em, nor is a
        // line taller than an em and a half: three pixels a point hold both
        // up to screens of 216 dots an inch.
        lineHeight = 3 * size;
        width = counts.longest * (lineHeight + drift);
    }
    else
    {
        TextCaches::Extent& extent = Caches().extent;
        const int weight = m_font.GetNumericWeight();
        if (!extent.valid || extent.wrapWidth != wrapWidth || extent.pointSize != size ||
            extent.weight != weight || extent.text != text)
        {
            wxMemoryDC dc;
            wxFont font = m_font.IsOk() ? m_font : *wxSWISS_FONT;
            font.SetPointSize(size);
            dc.SetFont(font);
            const wxString lines = wrapped ? WrapText(dc, text, wrapWidth) : text;
            wxCoord w = 0, h = 0, lh = 0;
            dc.GetMultiLineTextExtent(lines, &w, &h, &lh);
            extent.valid = true;
            extent.text = text;
            extent.wrapWidth = wrapWidth;
            extent.pointSize = size;
            extent.weight = weight;
            extent.width = w;
            extent.lineHeight = std::max(lh, 1);
        }
        width = extent.width + counts.longest * drift;
        lineHeight = extent.lineHeight;
    }
    // Wrapped at another zoom, a line of several words still fits the wrap
    // width, and each word may take a line of its own.
    if (wrapped)
        width = std::max(width, wrapWidth);
    const int height = counts.lines * (lineHeight + drift);
    const int pad = lineHeight + 2 * drift + 2;
    return wxRect(centre.x - width / 2 - pad, centre.y - height / 2 - pad, width + 2 * pad,
                  height + 2 * pad);
}

wxRect Shape::BodyPaintRect(PaintReach reach)
{
    if (!m_isVisible)
        return wxRect();
    wxRect box = m_rect;
    NormalizeRect(box);
    const wxRect body = box;
    // The selection pen is 2 pixels wide on the outline, with antialiasing.
    box.Inflate(3, 3);
    const int x = body.x, y = body.y, w = body.width, h = body.height;
    // Text centred in the text box (x + 5, ..., w - 5): see CalcTextRect.
    if (!m_text.empty())
        box.Union(
            TextReach(m_text, wxPoint(x + 5 + (w - 5) / 2, y + h / 2), w - 5, m_fontSize, reach));
    if (!m_canvas)
        return box;
    const bool linked = !m_fileName.empty() || !m_url.empty();
    if (m_canvas->GetShowNumbers() && m_number > 0)
    {
        // Digits are narrower than an em; three pixels a point, as for texts.
        const double zoom = PaintZoom();
        const int drift = zoom < 1 ? int(std::ceil(1 / zoom)) : 1;
        const int em = 3 * std::max(1, m_numberFontSize) + drift;
        const int digits = int(IntText(m_number).length());
        const int nx = x + w / 2 - (m_number >= 10 ? 10 : 0);
        const int ny = y + (linked && m_showIcons ? 40 : 20);
        box.Union(wxRect(nx - em, ny - em, (digits + 2) * em, 3 * em));
    }
    if (m_canvas->GetShowIcons() && m_showIcons)
    {
        if (linked)
            box.Union(wxRect(x + (w - 32) / 2 - 1, y + 8, 34, 34));
        if (!m_note.empty())
            box.Union(wxRect(x + (w - 24) / 2 - 1, y + h - 21, 26, 26));
    }
    return box;
}

wxRect Shape::GetPaintRect(PaintReach reach)
{
    return BodyPaintRect(reach);
}

bool Shape::MayPaintIn(const wxRect& area)
{
    if (GetPaintRect(PaintReach::Body).Intersects(area))
        return true;
    if (!GetPaintRect(PaintReach::Estimate).Intersects(area))
        return false;
    return GetPaintRect(PaintReach::Measure).Intersects(area);
}

void Shape::AddArrow(Arrow* arrow)
{
    m_arrows.Add(arrow);
}

void Shape::RemoveArrow(Arrow* arrow)
{
    if (arrow)
        m_arrows.Remove(arrow);
}

void Shape::DetachArrows(const std::vector<Arrow*>& arrows, const Shape* except)
{
    std::unordered_set<const Arrow*> gone;
    std::vector<Shape*> ends;
    std::unordered_set<const Shape*> seen{except};
    for (Arrow* pArrow : arrows)
    {
        if (!pArrow || !gone.insert(pArrow).second)
            continue;
        for (Shape* pEnd : {pArrow->m_head, pArrow->m_tail})
            if (pEnd && seen.insert(pEnd).second)
                ends.push_back(pEnd);
    }
    for (Shape* pEnd : ends)
        pEnd->m_arrows.RemoveEach(gone);
}

void Shape::SetSelected(bool on)
{
    m_selected = on;
    m_penWidth = on ? 4 : UnselectedPenWidth();
}

int Shape::UnselectedPenWidth() const
{
    return 1;
}

void Shape::SetRect(int x, int y, int width, int height)
{
    m_rect = wxRect(x, y, width, height);
    NormalizeRect(m_rect);
}

void Shape::NormalizeRect(wxRect& rect)
{
    if (rect.width <= 0)
    {
        rect.x = rect.x + rect.width - 1;
        rect.width = 2 - rect.width;
    }
    if (rect.height <= 0)
    {
        rect.y = rect.y + rect.height - 1;
        rect.height = 2 - rect.height;
    }
}

bool Shape::HitTestLinkIcon(const wxPoint& pt)
{
    if (!m_isVisible || !m_showIcons || (m_fileName.empty() && m_url.empty()))
        return false;
    const wxRect area(m_rect.x + FloorHalf(m_rect.width) - 20, m_rect.y + 10, 32, 20);
    return area.Contains(pt);
}

bool Shape::HitTestNoteIcon(const wxPoint& pt)
{
    if (!m_isVisible || !m_showIcons || m_note.empty())
        return false;
    const wxRect area(m_rect.x + FloorHalf(m_rect.width) - 20, m_rect.y + m_rect.height - 31, 32,
                      30);
    return area.Contains(pt);
}

wxString Shape::WrapText(wxDC& dc, const wxString& text, int maxWidth)
{
    return TextLayout::Wrap(dc, text, maxWidth);
}

wxSize Shape::MeasureText(const wxString& text, int pointSize)
{
    const bool bold = m_objName == L"TITLE";
    TextCaches::Measure& cache = Caches().measure;
    if (cache.valid && cache.pointSize == pointSize && cache.width == m_rect.width &&
        cache.bold == bold && cache.text == text)
        return cache.size;

    wxMemoryDC dc;
    // The line breaks are those of the context's default font: they do not
    // change with the size measured at, so a new zoom does not wrap again.
    if (!cache.wrapValid || cache.width != m_rect.width || cache.text != text)
    {
        cache.wrapped = WrapText(dc, text, m_rect.width);
        cache.wrapValid = true;
    }
    // A zero point size (a tiny zoom) would make no font at all, and the font
    // engine fails on huge ones.
    const wxFont font(ModelNumbers::ZoomedFontSize(pointSize), wxFONTFAMILY_SWISS,
                      wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString, wxFONTENCODING_DEFAULT);
    dc.SetFont(font);
    const wxSize size = TextLayout::Extent(dc, cache.wrapped);

    cache.valid = true;
    cache.text = text;
    cache.width = m_rect.width;
    cache.pointSize = pointSize;
    cache.bold = bold;
    // Sizes go into the object's rectangles: within the model's range.
    cache.size = wxSize(std::min(size.x, ModelNumbers::kMaxExtent),
                        std::min(size.y, ModelNumbers::kMaxExtent));
    return cache.size;
}

wxPoint Shape::FindOutlinePoint(const wxRegion& region, const wxPoint& from, const wxPoint& to,
                                int steps)
{
    return FindOutlinePoint([&region](const wxPoint& pt)
                            { return region.Contains(pt) != wxOutRegion; },
                            from, to, steps);
}

wxPoint Shape::FindOutlinePoint(const std::function<bool(const wxPoint&)>& inside,
                                const wxPoint& from, const wxPoint& to, int steps)
{
    if (steps < 1)
        return from;
    wxPoint found = from;
    // The sample at t = mid / steps, truncated toward zero exactly (integer
    // division does), so that it moves with from and to.
    auto along = [steps](long long a, long long b, int mid)
    { return static_cast<int>((a * steps + (b - a) * mid) / steps); };
    int lo = 0, hi = steps;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const wxPoint sample(along(from.x, to.x, mid), along(from.y, to.y, mid));
        if (inside(sample))
        {
            found = sample;
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    return found;
}

wxRegion Shape::EllipseRegion(const wxRect& rect)
{
    wxPoint points[PixelPolygon::kEllipseCorners];
    PixelPolygon::EllipseCorners(rect, points);
    return wxRegion(PixelPolygon::kEllipseCorners, points, wxODDEVEN_RULE);
}

wxColour Shape::FillForDrawing() const
{
    return m_fillColour.IsOk() ? m_fillColour : *wxWHITE;
}

wxColour Shape::TextForDrawing() const
{
    return m_textColour.IsOk() ? m_textColour : *wxBLACK;
}

void Shape::SetBodyBrushAndPen(wxGraphicsContext* gc)
{
    const wxColour fill = FillForDrawing();
    const wxColour light = fill.ChangeLightness(200);
    const wxColour dark = fill.ChangeLightness(90);
    const bool solid = m_canvas && m_canvas->GetSolidColour();
    if (solid)
        gc->SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    else
        gc->SetBrush(gc->CreateLinearGradientBrush(m_rect.x, m_rect.y, m_rect.x + m_rect.width - 1,
                                                   m_rect.y + m_rect.height - 1, light, dark));
    if (m_selected)
        gc->SetPen(wxPen(*wxRED, 2, wxPENSTYLE_SOLID));
    else if (solid)
        gc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    else
        gc->SetPen(wxPen(dark, 1, wxPENSTYLE_SOLID));
}

void Shape::DrawBody(wxDC& dc, wxGraphicsContext* gc,
                     const std::function<void(wxGraphicsContext&)>& outline)
{
    if (!m_isVisible)
        return;
    if (gc)
    {
        SetBodyBrushAndPen(gc);
        outline(*gc);
    }
    DrawDecorations(dc);
    if (gc)
    {
        gc->SetPen(wxNullPen);
        gc->SetBrush(wxNullBrush);
    }
}

void Shape::SetPlainBrushAndPen(wxDC& dc)
{
    dc.SetBrush(wxBrush(FillForDrawing(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
}

void Shape::PrepareText(wxDC& dc)
{
    SelectFont(dc, m_fontSize);
    dc.SetTextForeground(TextForDrawing());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    CalcTextRect();
}

void Shape::DrawDecorations(wxDC& dc)
{
    const bool showNumber = m_canvas && m_canvas->GetShowNumbers();
    if (!DrawTextFromPicture(dc, showNumber))
    {
        if (!m_text.empty())
            DrawText(dc);
        if (showNumber)
            DrawNumber(dc);
    }
    DrawIcons(dc);
}

void Shape::DrawIcons(wxDC& dc)
{
    if (!ShowsIcons())
        return;
    if (!m_fileName.empty() || !m_url.empty())
        DrawLinkIcon(dc);
    if (!m_note.empty())
        DrawNoteIcon(dc);
}

bool Shape::DrawTextFromPicture(wxDC& dc, bool showNumber)
{
    // The picture stands for Shape::DrawText and Shape::DrawNumber, which the
    // kinds that draw their decorations here do not replace.
    const bool text = !m_text.empty();
    const bool number = showNumber && m_number > 0;
    if (!text && !number)
        return false;
    // A font size of 0 or less leaves the font at its last size: direct.
    if (m_fontSize <= 0 || (number && m_numberFontSize <= 0))
        return false;
    const TextSprite::Target* pTarget = TextSprite::TargetFor(dc);
    if (!pTarget)
        return false;
    if (text)
        CalcTextRect();

    TextCaches& caches = Caches();
    PictureKey& key = caches.request;
    key.scaleX = pTarget->scaleX;
    key.scaleY = pTarget->scaleY;
    key.fontSettings = pTarget->fontSettings;
    key.rect = m_rect;
    key.textRect = m_textRect;
    if (key.text != m_text)
        key.text = m_text;
    key.fontSize = m_fontSize;
    key.weight = m_font.GetNumericWeight();
    key.fontStyle = m_font.GetStyle();
    key.underlined = m_font.GetUnderlined();
    key.strikethrough = m_font.GetStrikethrough();
    key.textColour = TextForDrawing();
    key.showNumber = showNumber;
    key.number = number ? m_number : 0;
    key.numberFontSize = number ? m_numberFontSize : 0;
    key.numberUnderIcon = number && (!m_fileName.empty() || !m_url.empty()) && m_showIcons;

    // A moved object (a drag) keeps its picture where the move is whole
    // device pixels.
    int shiftX = 0, shiftY = 0;
    if (caches.picture && !(caches.pictureKey == key) &&
        key.IsShiftOf(caches.pictureKey, &shiftX, &shiftY))
    {
        caches.picture->MoveBy(shiftX, shiftY);
        caches.pictureKey.rect = key.rect;
        caches.pictureKey.textRect = key.textRect;
    }
    if (caches.picture && caches.pictureKey == key && caches.picture->Draw(*pTarget))
    {
        // The font is left at the size drawing it last set, as drawing does.
        const int lastSize =
            std::min(number ? m_numberFontSize : m_fontSize, ModelNumbers::kMaxFontSize);
        if (m_font.GetPointSize() != lastSize)
            m_font.SetPointSize(lastSize);
        return true;
    }
    caches.picture.reset();
    // A picture's pixels may differ from direct drawing by a level where
    // glyphs overlap (at a tiny zoom): the text is drawn through a picture
    // from its first paint on, so that what a paint shows never depends on
    // what was painted before it. The page's kept picture, drawn once, then
    // shows what any later paint of the same page would.
    if (!caches.hasAsked || !(caches.asked == key))
    {
        caches.asked = key;
        caches.hasAsked = true;
        caches.refused = false;
    }
    else if (caches.refused)
    {
        return false;
    }

    // Where the text and number can reach: their laid-out boxes, with room
    // for glyphs that stand out of their box and for antialiasing.
    wxRect area;
    if (text)
    {
        SelectFont(dc, m_fontSize);
        const TextLayout& label = LaidOutLabel(dc, m_text, m_textRect.width);
        const wxPoint origin = label.Origin(m_textRect);
        area = wxRect(origin.x, origin.y, std::max(label.Width(), 1), std::max(label.Height(), 1))
                   .Inflate(label.LineHeight() / 2 + 2);
    }
    if (number)
    {
        SelectFont(dc, m_numberFontSize);
        const wxString digits = wxString::Format("%d", m_number);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(digits, &w, &h);
        const int x = m_rect.x + m_rect.width / 2 - (m_number >= 10 ? 10 : 0);
        const int y = m_rect.y + (key.numberUnderIcon ? 40 : 20);
        const wxRect box = wxRect(x, y, std::max(w, 1), std::max(h, 1)).Inflate(h / 2 + 2);
        area = text ? area.Union(box) : box;
    }
    const int slackX = int(std::ceil(2 / pTarget->scaleX));
    const int slackY = int(std::ceil(2 / pTarget->scaleY));
    area.Inflate(slackX, slackY);

    caches.picture = TextSprite::Make(*pTarget, area,
                                      [&](wxDC& pictureDc)
                                      {
                                          if (text)
                                              DrawText(pictureDc);
                                          if (showNumber)
                                              DrawNumber(pictureDc);
                                      });
    if (!caches.picture || !caches.picture->Draw(*pTarget))
    {
        caches.picture.reset();
        caches.refused = true;
        return false;
    }
    caches.pictureKey = key;
    return true;
}

void Shape::SelectFont(wxDC& dc, int pointSize)
{
    // The page scales the drawing by its zoom: the size itself stays within
    // what the font engine serves at the largest zoom.
    pointSize = std::min(pointSize, ModelNumbers::kMaxFontSize);
    if (pointSize > 0 && m_font.GetPointSize() != pointSize)
        m_font.SetPointSize(pointSize);
    dc.SetFont(m_font);
}

const TextLayout& Shape::LaidOutLabel(wxDC& dc, const wxString& text, int wrapWidth)
{
    TextCaches& caches = Caches();
    if (!caches.label.IsFor(dc, text, wrapWidth))
    {
        std::swap(caches.label, caches.previousLabel);
        caches.label.Update(dc, text, wrapWidth);
    }
    return caches.label;
}

void Shape::DrawLabelCached(wxDC& dc, const wxString& text, const wxRect& rect, int wrapWidth)
{
    LaidOutLabel(dc, text, wrapWidth).DrawCentred(dc, rect);
}

void Shape::DrawLabelPlainCached(wxDC& dc, const wxString& text, const wxRect& rect, int wrapWidth)
{
    if (TextLayout::IsLong(text))
    {
        // Measured at the model's scale whatever the context: the page's.
        DrawLabelCached(dc, text, rect, wrapWidth);
        return;
    }
    TextLayout& layout = Caches().printedLabel;
    layout.Update(dc, text, wrapWidth, TextLayout::Drawer::Printer);
    layout.DrawCentred(dc, rect);
}

const TextLayout& Shape::LaidOutLongLabel()
{
    TextLayout& layout = Caches().longLabel;
    wxMemoryDC measure;
    measure.SetFont(m_font);
    layout.Update(measure, m_text, -1);
    return layout;
}

wxPoint Shape::RaisedLabelCorner(int mx, int my, double a, int w, int h)
{
    return wxPoint(int(mx - (w / 2) * std::cos(a) + (h / 2) * std::sin(a)),
                   int(my - (w / 2) * std::sin(a) - (h / 2) * std::cos(a)) - 20);
}

void Shape::DrawTurnedLabelPlain(wxDC& dc, const std::function<wxPoint(int, int)>& corner,
                                 double degrees)
{
    if (!TextLayout::IsLong(m_text))
    {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(m_text, &w, &h);
        const wxPoint at = corner(w, h);
        dc.DrawRotatedText(m_text, at.x, at.y, degrees);
        return;
    }
    const TextLayout& label = LaidOutLongLabel();
    const wxPoint at = corner(label.Width(), label.Height());
    label.DrawRotated(dc, at.x, at.y, degrees);
}
