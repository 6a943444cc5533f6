#include "shapes/TextLayout.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "shapes/TextSprite.h"

namespace
{

std::size_t g_layoutsMade = 0;
std::size_t g_charactersMeasured = 0;
std::size_t g_piecesDrawn = 0;

// Sizes of a laid-out text stay well within an int, whatever its length:
// positions are computed by adding a few of them together.
constexpr long long kMaxSize = 1LL << 29;

int Bounded(long long size)
{
    return static_cast<int>(std::min(size, kMaxSize));
}

// One blank, made once: a narrow literal goes through the locale's converter
// at every use, and a long text asks for it at every word.
const wxString& Blank()
{
    static const wxString blank(L" ");
    return blank;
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
        g_charactersMeasured += line.length();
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
                width += Piece(Blank());
            start = end + 1;
        }
        return Bounded(width);
    }

    // The width of a + " " + b, a being aWidth wide (by pieces only: a short
    // text measures the joined line whole and needs no aWidth).
    int Joined(const wxString& a, int aWidth, const wxString& b)
    {
        if (!m_byPieces)
            return Width(a + L' ' + b);
        return Bounded(static_cast<long long>(aWidth) + Piece(Blank()) + Width(b));
    }

    // The height of one line of the font.
    int LineHeight()
    {
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent("W", &w, &h);
        ++g_charactersMeasured;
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
        g_charactersMeasured += piece.length();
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
            line += L' ';
            line += word;
            if (last == 0)
            {
                tail += L' ';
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

std::vector<double> TextLayout::CharacterWidths(wxGraphicsContext& gc, const wxString& text,
                                                double* tallest)
{
    std::vector<double> widths;
    widths.reserve(text.length());
    std::unordered_map<wxUniChar::value_type, double> known;
    double height = 0.0;
    for (wxUniChar ch : text)
    {
        auto found = known.find(ch.GetValue());
        if (found == known.end())
        {
            double w = 0, h = 0;
            gc.GetTextExtent(wxString(ch), &w, &h);
            ++g_charactersMeasured;
            found = known.emplace(ch.GetValue(), w).first;
            height = std::max(height, h);
        }
        widths.push_back(found->second);
    }
    if (tallest)
        *tallest = height;
    return widths;
}

TextLayout::Key TextLayout::KeyOf(wxDC& dc, bool isLong, Drawer drawer)
{
    Key key;
    if (!isLong)
        dc.GetUserScale(&key.scaleX, &key.scaleY);
    if (!isLong && drawer == Drawer::Printer)
    {
        key.device = typeid(*dc.GetImpl());
        key.ppi = dc.GetPPI();
    }
    const wxFont& font = dc.GetFont();
    key.pointSize = font.IsOk() ? font.GetPointSize() : 0;
    key.weight = font.IsOk() ? font.GetNumericWeight() : 0;
    return key;
}

bool TextLayout::Holds(const Key& key, const wxString& text, int wrapWidth) const
{
    return m_valid && m_wrapWidth == wrapWidth && m_key == key && m_text == text;
}

bool TextLayout::IsFor(wxDC& dc, const wxString& text, int wrapWidth, Drawer drawer) const
{
    return Holds(KeyOf(dc, IsLong(text), drawer), text, wrapWidth);
}

void TextLayout::Update(wxDC& dc, const wxString& text, int wrapWidth, Drawer drawer)
{
    const bool isLong = IsLong(text);
    const Key key = KeyOf(dc, isLong, drawer);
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

void TextLayout::DrawRotated(wxDC& dc, int x, int y, double degrees) const
{
    if (m_lines.empty())
        return;
    // The block's own axes on the context (y growing downward): along a line,
    // and from one line to the next.
    const double angle = degrees * M_PI / 180;
    const double alongX = std::cos(angle), alongY = -std::sin(angle);
    const double downX = -alongY, downY = alongX;

    // The visible area in the block's axes: the box around its corners seen
    // from (x, y). Glyphs may stand out of their line's box a little.
    wxRect visible;
    const bool clipped = VisibleArea(dc, visible);
    double alongMin = -DBL_MAX, alongMax = DBL_MAX, downMin = -DBL_MAX, downMax = DBL_MAX;
    if (clipped)
    {
        alongMin = downMin = DBL_MAX;
        alongMax = downMax = -DBL_MAX;
        const double margin = std::max(m_lineHeight, 1);
        for (const double cx : {double(visible.GetLeft()), visible.GetRight() + 1.0})
            for (const double cy : {double(visible.GetTop()), visible.GetBottom() + 1.0})
            {
                const double along = (cx - x) * alongX + (cy - y) * alongY;
                const double down = (cx - x) * downX + (cy - y) * downY;
                alongMin = std::min(alongMin, along - margin);
                alongMax = std::max(alongMax, along + margin);
                downMin = std::min(downMin, down - margin);
                downMax = std::max(downMax, down + margin);
            }
    }
    size_t first = 0;
    size_t last = m_lines.size();
    if (clipped && m_lineHeight > 0)
    {
        const double count = double(last);
        first = size_t(std::clamp(std::floor(downMin / m_lineHeight), 0.0, count));
        last = size_t(std::clamp(std::floor(downMax / m_lineHeight) + 1, 0.0, count));
    }
    auto draw = [&](const wxString& piece, double along, double down)
    {
        dc.DrawRotatedText(piece, int(std::lround(x + along * alongX + down * downX)),
                           int(std::lround(y + along * alongY + down * downY)), degrees);
        ++g_piecesDrawn;
    };
    for (size_t i = first; i < last; ++i)
    {
        const Line& line = m_lines[i];
        if (line.text.empty())
            continue;
        const double down = double(i) * m_lineHeight;
        if (line.runs.empty())
        {
            if (line.width >= alongMin && alongMax >= 0)
                draw(line.text, 0, down);
            continue;
        }
        double along = 0;
        for (size_t r = 0; r < line.runs.size(); along += line.runs[r], ++r)
            if (along <= alongMax && along + line.runs[r] >= alongMin)
                draw(line.text.substr(r * kRun, kRun), along, down);
    }
}

std::size_t TextLayout::LayoutsMade()
{
    return g_layoutsMade;
}

std::size_t TextLayout::CharactersMeasured()
{
    return g_charactersMeasured;
}

std::size_t TextLayout::PiecesDrawn()
{
    return g_piecesDrawn;
}
