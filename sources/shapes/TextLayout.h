// The lines of a text as an object draws it: wrapped to a width (or not),
// measured once and kept until the text, the width, the font or the drawing
// scale changes. Drawing skips the lines outside the visible area and, on a
// very long line, the runs of characters outside it, so that a long text
// costs what its visible part costs.
//
// Texts of up to kLongText characters are measured on the drawing context
// itself, exactly as wxDC::GetMultiLineTextExtent and wxDC::DrawLabel measure
// and place them. Longer texts would take seconds at every change of zoom
// that way: they are measured once, at the model's own scale, by pieces
// (words, and runs of kRun characters of longer words), each distinct piece
// once; the zoom then only scales the drawing. Such a text places its words
// within a pixel or two of where one measurement of the whole would.
//
// A printer or a print preview draws the same layouts as the page: a long
// text is the page's own layout, measured at the model's scale, so that paper
// shows the lines and the runs the page shows, only at the printer's scale. A
// short text is measured on the printer's context, which measures in units
// and with fonts of its own: its layout is kept for that kind of context and
// resolution too.
//
// A layout owns only values; whoever keeps one (an object's text caches)
// owns it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <typeindex>
#include <vector>

class wxDC;
class wxGraphicsContext;

class TextLayout
{
public:
    static constexpr size_t kLongText = 4000;
    static constexpr size_t kRun = 200;

    static bool IsLong(const wxString& text) { return text.length() > kLongText; }

    // The words of text (separated by blanks) joined into lines no wider than
    // maxWidth as dc measures them; a word wider than that stands alone. Line
    // breaks inside the text stay; a candidate line that holds some is as
    // wide as its widest line.
    static wxString Wrap(wxDC& dc, const wxString& text, int maxWidth);

    // The size wxDC::GetMultiLineTextExtent gives for text with dc's font.
    static wxSize Extent(wxDC& dc, const wxString& text);

    // The widths of text's characters, each measured alone on gc in its
    // current font (each distinct character once), and the height of the
    // tallest of them.
    static std::vector<double> CharacterWidths(wxGraphicsContext& gc, const wxString& text,
                                               double* tallest);

    // Who draws a layout: the page, or a printer or a print preview.
    enum class Drawer
    {
        Page,
        Printer
    };

    // Lays text out with dc's font, wrapped to wrapWidth (not at all when it
    // is negative), unless the kept layout is for the same text, width, font
    // size, weight and (short texts only) scale, and for a printer the same
    // kind of context and resolution.
    void Update(wxDC& dc, const wxString& text, int wrapWidth, Drawer drawer = Drawer::Page);
    // Whether the kept layout is the one Update would make.
    bool IsFor(wxDC& dc, const wxString& text, int wrapWidth, Drawer drawer = Drawer::Page) const;
    void Clear() { m_valid = false; }

    // The block's size and the height of one line.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int LineHeight() const { return m_lineHeight; }

    // The block's top-left corner when centred in box, as wxDC::DrawLabel
    // centres it.
    wxPoint Origin(const wxRect& box) const;
    // Draws the lines centred in box, each line centred in the block, as
    // wxDC::DrawLabel does, with dc's font and colours.
    void DrawCentred(wxDC& dc, const wxRect& box) const;
    // Draws the lines from (x, y) in gc's current coordinates, left-aligned
    // one under the other, as gc->DrawText draws a text of several lines,
    // with gc's font.
    void DrawFrom(wxGraphicsContext& gc, double x, double y) const;
    // Draws the lines from (x, y) turned by degrees counter-clockwise about
    // that point, left-aligned one under the other, as wxDC::DrawRotatedText
    // draws a text of several lines, with dc's font and colours.
    void DrawRotated(wxDC& dc, int x, int y, double degrees) const;

    // How many layouts were made, how many characters their measuring and
    // CharacterWidths handed to the toolkit, and how many lines or runs were
    // drawn, since the program started (for tests and benchmarks).
    static std::size_t LayoutsMade();
    static std::size_t CharactersMeasured();
    static std::size_t PiecesDrawn();

private:
    struct Line
    {
        wxString text;
        int width = 0;
        // Widths of the runs of kRun characters of a long line (empty for a
        // line that is drawn whole).
        std::vector<int> runs;
    };

    bool m_valid = false;
    wxString m_text;
    int m_wrapWidth = 0;
    // What the layout depends on besides the text and the width: the
    // context's font and (short texts only) its scale, and for a printer's
    // short text which kind of context at which resolution.
    struct Key
    {
        double scaleX = 1.0;
        double scaleY = 1.0;
        int pointSize = 0;
        int weight = 0;
        std::type_index device = typeid(void);
        wxSize ppi;

        bool operator==(const Key& o) const
        {
            return scaleX == o.scaleX && scaleY == o.scaleY && pointSize == o.pointSize &&
                   weight == o.weight && device == o.device && ppi == o.ppi;
        }
    };
    static Key KeyOf(wxDC& dc, bool isLong, Drawer drawer);
    bool Holds(const Key& key, const wxString& text, int wrapWidth) const;

    Key m_key;

    std::vector<Line> m_lines;
    int m_width = 0;
    int m_height = 0;
    int m_lineHeight = 0;
};
