// A free straight line on the page: a segment from m_start to m_end with its
// own width and colour (Shape::m_fillColour) and an optional label written
// along it. A line lives in the page's free-shape list like any shape, but its
// geometry is its two end points: it reports no bounding rectangle and no
// region. Shape::m_rect is the box the base construction gives a shape at the
// start point, kept there as the start moves, since that is the box a line
// read from a file has: the page frames it, and an arrow that a file attaches
// to the line ends on it.
// A line with a link or a note shows their icons beside its middle, under
// its label (EdgeIcons.h), and is hit on them too.
// A line owns nothing but the layout it keeps of a long label and the extent
// it keeps of a short one.
#pragma once

#include "shapes/EdgeIcons.h"
#include "shapes/Shape.h"

class Line : public Shape
{
public:
    Line(wxPoint start, wxPoint end, ShapeHost* canvas);
    Line(const Line& other);
    ~Line() override;

    // Shape operations a line replaces.
    Shape* Clone() override;
    wxRect* GetBoundingRect() override;
    wxRegion GetRegion() override;
    // A line's region holds no data.
    bool RegionContains(const wxPoint&) override { return true; }
    void SaveToXml(wxXmlNode* node) override;
    void LoadFromXml(const XmlElement& element) override;
    void CalcTextRect() override;
    bool Contains(const wxPoint& p) override;
    // The box a line read back has: the one placed at its start as written.
    wxRect SavedRect() const override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawPlain(wxDC& dc) override;
    void DrawLinkIcon(wxDC& dc) override;
    void DrawNoteIcon(wxDC& dc) override;
    void Move(wxPoint delta) override;
    wxRect GetPaintRect(PaintReach reach = PaintReach::Measure) override;
    bool HitTestLinkIcon(const wxPoint& pt) override;
    bool HitTestNoteIcon(const wxPoint& pt) override;
    // Where Contains can hold: near the segment, or on an icon.
    wxRect HitArea() const;

    void SetLineWidth(int width);
    // Moves the start point alone (the end stays), with the box and the
    // arrows that end on it.
    void MoveStartTo(const wxPoint& start);

    // The grips by which a selected line's ends are dragged, and the fixed
    // 12 x 12 squares around the ends that the hover feedback uses.
    bool HitTestStartHandle(const wxPoint& p);
    bool HitTestEndHandle(const wxPoint& p);
    bool HitTestStart(const wxPoint& p);
    bool HitTestEnd(const wxPoint& p);

    void DrawLabel(wxGraphicsContext* gc);
    void DrawLabelPlain(wxDC& dc);

    // Side of a drawn handle: twice the width, at least 6.
    int HandleSize() const;

    wxPoint m_start;
    wxPoint m_end;
    int m_lineWidth = 2;

private:
    // The box and the anchor after the start moved, and the arrows routed
    // to the box.
    void FollowStart();
    // Where the icons of the line's link and note go, shown or not.
    EdgeIcons IconPlaces() const;

    // A short label's extent as a context measured it: measuring shapes the
    // text again, and a page of arrows repaints thousands of labels.
    struct LabelExtent
    {
        wxString text;
        wxFont font;
        double scaleX = 0.0;
        double scaleY = 0.0;
        double width = 0.0;
        double height = 0.0;
    };
    CacheSlot<LabelExtent> m_labelExtent;
    void MeasureLabel(wxGraphicsContext* gc, double* width, double* height);
};
