#include "shapes/TextLayout.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "shapes/TextSprite.h"

namespace
{

std::size_t g_layoutsMade = 0;
std::size_t g_piecesDrawn = 0;

// Sizes of a laid-out text stay well within an int, whatever its length:
// positions are computed by adding a few of them together.
constexpr long long kMaxSize = 1LL << 29;

int Bounded(long long size)
{
    return static_cast<int>(std::min(size, kMaxSize));
}

// Widths of single lines of text (no line breaks) on one context. For a
// short text, each line is measured whole as the context measures it, each
// distinct line once (wrapping measures the lines it makes, and laying them
// out needs their sizes again). For a long one, a line is measured by its
// words and blanks, and a word longer than a run by its runs, each distinct
// piece once.
class LineMeasure
{
public:
    LineMeasure(wxDC& dc, bool byPieces) : m_dc(dc), m_byPieces(byPieces) {}

    bool ByPieces() const { return m_byPieces; }

    // The size the context gives for line (short texts only).
    wxSize Extent(const wxString& line)
    {
        const auto known = m_lines.find(line);
        if (known != m_lines.end())
            return known->second;
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent(line, &w, &h);
        m_lines.emplace(line, wxSize(w, h));
        return wxSize(w, h);
    }

    int Width(const wxString& line)
    {
        if (line.empty())
            return 0;
        if (!m_byPieces)
            return Extent(line).x;
        long long width = 0;
        size_t start = 0;
        while (start <= line.length())
        {
            size_t end = line.find(' ', start);
            if (end == wxString::npos)
                end = line.length();
            width += WordWidth(line, start, end - start);
            if (end < line.length())
                width += Piece(" ");
            start = end + 1;
        }
        return Bounded(width);
    }

    // The width of a + " " + b, a being aWidth wide (by pieces only: a short
    // text measures the joined line whole and needs no aWidth).
    int Joined(const wxString& a, int aWidth, const wxString& b)
    {
        if (!m_byPieces)
            return Width(a + " " + b);
        return Bounded(static_cast<long long>(aWidth) + Piece(" ") + Width(b));
    }

    // The height of one line of the font.
    int LineHeight()
    {
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent("W", &w, &h);
        return h;
    }

private:
    long long WordWidth(const wxString& line, size_t start, size_t length)
    {
        if (length <= TextLayout::kRun)
            return Piece(line.substr(start, length));
        long long width = 0;
        for (size_t at = 0; at < length; at += TextLayout::kRun)
            width += Piece(line.substr(start + at, std::min(TextLayout::kRun, length - at)));
        return width;
    }

    int Piece(const wxString& piece)
    {
        if (piece.empty())
            return 0;
        const auto known = m_pieces.find(piece);
        if (known != m_pieces.end())
            return known->second;
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent(piece, &w, &h);
        m_pieces.emplace(piece, w);
        return w;
    }

    wxDC& m_dc;
    const bool m_byPieces;
    std::unordered_map<wxString, int> m_pieces;
    std::unordered_map<wxString, wxSize> m_lines;
};

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find('\n', start);
        if (end == wxString::npos)
        {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The area of the context that drawing can reach, in its own coordinates;
// false when the context does not say.
bool VisibleArea(wxDC& dc, wxRect& area)
{
    wxCoord x = 0, y = 0, w = 0, h = 0;
    dc.GetClippingBox(&x, &y, &w, &h);
    if (w <= 0 || h <= 0)
        return false;
    area = wxRect(x, y, w, h);
    return true;
}

bool VisibleArea(wxGraphicsContext& gc, wxRect2DDouble& area)
{
    wxDouble x = 0, y = 0, w = 0, h = 0;
    gc.GetClipBox(&x, &y, &w, &h);
    if (!(w > 0) || !(h > 0))
        return false;
    area = wxRect2DDouble(x, y, w, h);
    return true;
}

wxString WrapWith(LineMeasure& measure, const wxString& text, int maxWidth)
{
    // The line being filled may hold line breaks of its own (they are part of
    // its words): it is as wide as its widest line. What it holds is kept as
    // the widest of its finished lines and its last line, so that a text of
    // many lines is not measured again and again.
    wxString result, line;
    int doneWidth = 0;
    wxString tail;
    int tailWidth = 0;
    const size_t length = text.length();
    size_t pos = 0;
    while (true)
    {
        while (pos < length && text[pos] == ' ')
            ++pos;
        if (pos >= length)
            break;
        size_t end = text.find(' ', pos);
        if (end == wxString::npos)
            end = length;
        wxString word = text.substr(pos, end - pos);
        pos = end;

        // Words and lines are moved rather than copied: a text may be one
        // word of megabytes.
        std::vector<wxString> parts = SplitLines(word);
        const size_t last = parts.size() - 1;
        if (line.empty())
        {
            // The first word goes on the first line whatever its width.
            line = std::move(word);
            doneWidth = 0;
            for (size_t i = 0; i < last; ++i)
                doneWidth = std::max(doneWidth, measure.Width(parts[i]));
            tail = std::move(parts[last]);
            tailWidth = measure.ByPieces() ? measure.Width(tail) : 0;
            continue;
        }
        const int joined = measure.Joined(tail, tailWidth, parts[0]);
        int restWidth = 0;
        for (size_t i = 1; i < last; ++i)
            restWidth = std::max(restWidth, measure.Width(parts[i]));
        const int lastWidth = last > 0 ? measure.Width(parts[last]) : joined;
        const int candidateWidth = std::max({doneWidth, joined, restWidth, lastWidth});
        if (candidateWidth > maxWidth)
        {
            if (!result.empty())
                result += "\n";
            result += line;
            line = std::move(word);
            doneWidth = restWidth;
            if (last > 0)
                doneWidth = std::max(doneWidth, measure.Width(parts[0]));
            tail = std::move(parts[last]);
            tailWidth = last > 0 ? lastWidth : measure.ByPieces() ? measure.Width(tail) : 0;
        }
        else
        {
            line += " ";
            line += word;
            if (last == 0)
            {
                tail += " ";
                tail += parts[0];
                tailWidth = joined;
            }
            else
            {
                doneWidth = std::max({doneWidth, joined, restWidth});
                tail = std::move(parts[last]);
                tailWidth = lastWidth;
            }
        }
    }
    if (!line.empty())
    {
        if (result.empty())
            return line;
        result += "\n";
        result += line;
    }
    return result;
}

} // namespace

wxString TextLayout::Wrap(wxDC& dc, const wxString& text, int maxWidth)
{
    LineMeasure measure(dc, IsLong(text));
    return WrapWith(measure, text, maxWidth);
}

wxSize TextLayout::Extent(wxDC& dc, const wxString& text)
{
    TextLayout layout;
    layout.Update(dc, text, -1);
    return wxSize(layout.Width(), layout.Height());
}

TextLayout::Key TextLayout::KeyOf(wxDC& dc, bool isLong)
{
    Key key;
    if (!isLong)
        dc.GetUserScale(&key.scaleX, &key.scaleY);
    const wxFont& font = dc.GetFont();
    key.pointSize = font.IsOk() ? font.GetPointSize() : 0;
    key.weight = font.IsOk() ? font.GetNumericWeight() : 0;
    return key;
}

bool TextLayout::Holds(const Key& key, const wxString& text, int wrapWidth) const
{
    return m_valid && m_wrapWidth == wrapWidth && m_key == key && m_text == text;
}

bool TextLayout::IsFor(wxDC& dc, const wxString& text, int wrapWidth) const
{
    return Holds(KeyOf(dc, IsLong(text)), text, wrapWidth);
}

void TextLayout::Update(wxDC& dc, const wxString& text, int wrapWidth)
{
    const bool isLong = IsLong(text);
    const Key key = KeyOf(dc, isLong);
    if (Holds(key, text, wrapWidth))
        return;
    const wxFont& font = dc.GetFont();

    ++g_layoutsMade;
    // A long text is measured at the model's own scale, once for every zoom.
    wxMemoryDC modelScale;
    wxDC* pMeasure = &dc;
    if (isLong)
    {
        if (font.IsOk())
            modelScale.SetFont(font);
        pMeasure = &modelScale;
    }
    wxDC& measureDc = *pMeasure;
    LineMeasure measure(measureDc, isLong);

    const wxString wrapped = wrapWidth < 0 ? text : WrapWith(measure, text, wrapWidth);
    m_lines.clear();
    long long width = 0;
    long long height = 0;
    int lineHeight = 0;
    if (wrapped.find('\n') == wxString::npos)
    {
        // What GetMultiLineTextExtent does for one line: measure it whole. An
        // empty text is one empty line, as high as a "W" (the context itself
        // gives it no height: an editor sized by it would be one pixel high).
        Line line;
        line.text = wrapped;
        if (wrapped.empty())
        {
            lineHeight = measure.LineHeight();
        }
        else if (isLong)
        {
            line.width = measure.Width(wrapped);
            lineHeight = measure.LineHeight();
        }
        else
        {
            const wxSize size = measure.Extent(wrapped);
            line.width = size.x;
            lineHeight = size.y;
        }
        width = line.width;
        height = lineHeight;
        m_lines.push_back(std::move(line));
    }
    else
    {
        // GetMultiLineTextExtent's sum: each line's own height, and for an
        // empty line the height of the line before it (of a "W" before any).
        const int fontHeight = isLong ? measure.LineHeight() : 0;
        int defaultHeight = 0;
        for (wxString& lineText : SplitLines(wrapped))
        {
            Line line;
            line.text = std::move(lineText);
            if (line.text.empty())
            {
                if (!defaultHeight)
                    defaultHeight = lineHeight;
                if (!defaultHeight)
                    defaultHeight = isLong ? fontHeight : measure.LineHeight();
                height += defaultHeight;
            }
            else
            {
                if (isLong)
                {
                    line.width = measure.Width(line.text);
                    lineHeight = fontHeight;
                }
                else
                {
                    const wxSize size = measure.Extent(line.text);
                    line.width = size.x;
                    lineHeight = size.y;
                }
                width = std::max<long long>(width, line.width);
                height += lineHeight;
            }
            m_lines.push_back(std::move(line));
        }
    }
    // A long line is drawn by runs: only the runs in view cost anything.
    if (isLong)
        for (Line& line : m_lines)
        {
            if (line.text.length() <= kRun)
                continue;
            long long sum = 0;
            for (size_t at = 0; at < line.text.length(); at += kRun)
            {
                line.runs.push_back(measure.Width(line.text.substr(at, kRun)));
                sum += line.runs.back();
            }
            line.width = Bounded(sum);
            width = std::max<long long>(width, line.width);
        }

    m_valid = true;
    m_text = text;
    m_wrapWidth = wrapWidth;
    m_key = key;
    m_width = Bounded(width);
    m_height = Bounded(height);
    m_lineHeight = lineHeight;
}

wxPoint TextLayout::Origin(const wxRect& box) const
{
    // The placement of wxDC::DrawLabel with centred alignment and no bitmap.
    const long long left = box.GetLeft(), right = box.GetRight();
    const long long top = box.GetTop(), bottom = box.GetBottom();
    return wxPoint(static_cast<int>((left + right + 1 - m_width) / 2),
                   static_cast<int>((top + bottom + 1 - m_height) / 2));
}

void TextLayout::DrawCentred(wxDC& dc, const wxRect& box) const
{
    if (m_lines.empty())
        return;
    const wxPoint origin = Origin(box);
    wxRect visible;
    const bool clipped = VisibleArea(dc, visible);
    // Glyphs may stand out of their line's box a little.
    const int margin = std::max(m_lineHeight, 1);
    size_t first = 0;
    size_t last = m_lines.size();
    if (clipped && m_lineHeight > 0)
    {
        // Every line advances by the same height, as in DrawLabel.
        const long long above = static_cast<long long>(visible.GetTop()) - margin - origin.y;
        const long long below = static_cast<long long>(visible.GetBottom()) + margin - origin.y;
        first = static_cast<size_t>(std::max<long long>(0, above / m_lineHeight));
        last = static_cast<size_t>(
            std::clamp<long long>(below / m_lineHeight + 1, 0, static_cast<long long>(last)));
    }
    const long long left = clipped ? static_cast<long long>(visible.GetLeft()) - margin : LLONG_MIN;
    const long long right =
        clipped ? static_cast<long long>(visible.GetRight()) + margin : LLONG_MAX;
    for (size_t i = first; i < last; ++i)
    {
        const Line& line = m_lines[i];
        if (line.text.empty())
            continue;
        const int y = static_cast<int>(origin.y + static_cast<long long>(i) * m_lineHeight);
        long long x = origin.x + (m_width - line.width) / 2;
        if (x > right || x + line.width < left)
            continue;
        if (line.runs.empty())
        {
            TextSprite::DrawTextLine(dc, line.text, static_cast<int>(x), y);
            ++g_piecesDrawn;
            continue;
        }
        for (size_t r = 0; r < line.runs.size(); x += line.runs[r], ++r)
            if (x <= right && x + line.runs[r] >= left)
            {
                TextSprite::DrawTextLine(dc, line.text.substr(r * kRun, kRun), static_cast<int>(x),
                                         y);
                ++g_piecesDrawn;
            }
    }
}

void TextLayout::DrawFrom(wxGraphicsContext& gc, double x, double y) const
{
    wxRect2DDouble visible;
    const bool clipped = VisibleArea(gc, visible);
    const double margin = std::max(m_lineHeight, 1);
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& line = m_lines[i];
        const double top = y + double(i) * m_lineHeight;
        if (line.text.empty())
            continue;
        if (clipped &&
            (top > visible.GetBottom() + margin || top + m_lineHeight < visible.GetTop() - margin))
            continue;
        double left = x;
        if (line.runs.empty())
        {
            if (!clipped || (left <= visible.GetRight() + margin &&
                             left + line.width >= visible.GetLeft() - margin))
            {
                gc.DrawText(line.text, left, top);
                ++g_piecesDrawn;
            }
            continue;
        }
        for (size_t r = 0; r < line.runs.size(); left += line.runs[r], ++r)
            if (!clipped || (left <= visible.GetRight() + margin &&
                             left + line.runs[r] >= visible.GetLeft() - margin))
            {
                gc.DrawText(line.text.substr(r * kRun, kRun), left, top);
                ++g_piecesDrawn;
            }
    }
}

std::size_t TextLayout::LayoutsMade()
{
    return g_layoutsMade;
}

std::size_t TextLayout::PiecesDrawn()
{
    return g_piecesDrawn;
}
