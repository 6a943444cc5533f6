// A free title ("TITLE"): bold text with no outline whose rectangle is fitted
// to its text. No data of its own; its top-left corner is the creation point.
//
// Its box is its text as drawn (unwrapped, in bold at its font size) plus a
// margin, measured once: the box is kept with the text and size it was
// fitted to, and measured again only when either changes. A title read from
// a file takes the box the file gives as fitted to the text and size read
// with it, so that opening a model measures no title and arrows are routed
// to the saved boxes. Drawing changes nothing that is saved.
#pragma once

#include <cstddef>

#include "shapes/Shape.h"

class Title : public Shape
{
public:
    Title(const wxString& text, wxPoint pos, ShapeHost* canvas);
    // A title that an element is read into next: the element gives its text
    // and rectangle, so nothing is measured here.
    Title(wxPoint pos, ShapeHost* canvas);
    ~Title() override;

    Shape* Clone() override;
    // Fits the rectangle to the text at the anchor; the argument is not used.
    bool SetSize(int size) override;
    void SaveToXml(wxXmlNode* node) override;
    void LoadFromXml(const XmlElement& element) override;
    // Fits the rectangle to the text at its corner, with the arrows that end
    // on it when that changes it, unless it is fitted to the text and size
    // already.
    void CalcTextRect() override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawText(wxDC& dc) override;
    void InitDefaults() override;
    wxRect GetPaintRect(PaintReach reach = PaintReach::Measure) override;
    // A title draws no outline: it keeps the pen width 0 it starts with.
    int UnselectedPenWidth() const override { return 0; }

    // How many times a title's text was measured for its box, since the
    // program started (for tests and benchmarks).
    static std::size_t BoxesMeasured();

private:
    // The size of the text as drawn: its own lines, in bold at the font size.
    wxSize MeasureBox();
    // Sets the box to the text's at the corner (x, y) and routes the arrows
    // again when that changes it.
    void FitBox(int x, int y);

    // The text and the font size the box was fitted to; none for a title
    // made for an element that has not been read into it yet.
    bool m_fitted = false;
    wxString m_fittedText;
    int m_fittedSize = 0;
};
