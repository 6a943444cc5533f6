// A free title ("TITLE"): bold text with no outline whose rectangle is fitted
// to its text. No data of its own; its top-left corner is the creation point.
#pragma once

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
    // on it when that changes it.
    void CalcTextRect() override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawText(wxDC& dc) override;
    void InitDefaults() override;
    wxRect GetPaintRect(PaintReach reach = PaintReach::Measure) override;

private:
    // Enough for a box to settle from any width: each measure but the last
    // moves its width by at least a word.
    static constexpr int kMaxMeasures = 16;
};
