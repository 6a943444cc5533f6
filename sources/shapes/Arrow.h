// A connector from one object (the tail) to another (the head), drawn straight,
// as stairs (right-angled elbows) or as a quadratic curve, with an optional label.
//
// Ownership: the page owns its arrows (its arrow list). An arrow owns nothing:
// m_tail and m_head only point at its two ends, and the arrow is listed in
// both ends' attached-arrow lists (once when both are the same object), so
// that a moving object recomputes it and a dying object destroys it. The
// routings register the arrow with its ends; whoever deletes an arrow takes it
// out of those lists first (a dying end does so in Shape's destructor, the
// page's delete commands for both ends), then hands it to the page's
// DeleteArrow, which clears the page's own pointers to it. The destructor of
// Shape reads m_tail, m_head and m_deleting of each attached arrow.
//
// An arrow with a link or a note shows their icons beside the middle of the
// segment its label is written along, under the label (EdgeIcons.h), and is
// hit on them too.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

#include "shapes/EdgeIcons.h"
#include "shapes/Shape.h"

class wxGraphicsContext;

class Arrow : public Shape
{
public:
    // Where one character of a curved label goes: its centre on the curve and
    // the rotation of its upright frame (radians, y growing downward).
    struct Glyph
    {
        size_t index; // position of the character in the label
        wxRealPoint position;
        double angle;
    };

    Arrow(Shape* tail, Shape* head, int style);
    ~Arrow() override;

    // Shape operations an arrow replaces.
    wxRect* GetBoundingRect() override;
    void SaveToXml(wxXmlNode* node) override;
    void LoadFromXml(const XmlElement& element) override;
    // The point the file stores for an end on end: the centre of the box
    // that reading end back gives it.
    static wxPoint StoredEndPoint(const Shape& end);
    void CalcTextRect() override;
    bool Contains(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawPlain(wxDC& dc) override;
    void DrawLinkIcon(wxDC& dc) override;
    void DrawNoteIcon(wxDC& dc) override;
    // An arrow lies where its ends put it: moved by itself (a drag of a
    // selection that holds it) it stays as its ends route it.
    void Move(wxPoint delta) override;
    wxRect GetPaintRect(PaintReach reach = PaintReach::Measure) override;
    bool HitTestLinkIcon(const wxPoint& pt) override;
    bool HitTestNoteIcon(const wxPoint& pt) override;

    // Takes this arrow off the arrow lists of both its ends; whoever deletes
    // an arrow calls it first, so no end keeps a pointer to it.
    void Detach();

    // Geometry and routing. Routes the arrow anew, as a new arrow between
    // its ends is routed: nothing of an earlier route counts.
    void Recompute();
    // Routes the arrow after both its ends moved by delta. Where that moves
    // the route by delta, it is moved without looking for the ends' outlines
    // again (true); elsewhere it is routed anew (false).
    bool MoveWithEnds(const wxPoint& delta);
    void CheckValidity();
    void ComputeStraightPoints();
    void ComputeStairsPoints();
    wxPoint FindHeadPt();
    wxPoint FindTailPt();
    int GetDirectionCode(wxPoint headCentre, wxPoint tailCentre);
    static wxPoint GetCurveControlPoint(int x1, int y1, int x2, int y2, double distance);
    static wxRealPoint GetCurveControlPoint2D(int x1, int y1, int x2, int y2, double distance);
    static double DistanceToSegment(const wxPoint& pt, const wxRealPoint& a, const wxRealPoint& b);

    // The curve of styles 3 and 4: its control point and its point at t.
    wxRealPoint CurveControlPoint() const;
    wxRealPoint CurvePoint(double t) const;

    // Drawing steps; each does nothing for the styles it does not handle.
    void DrawHead(wxGraphicsContext* gc);
    void DrawHeadPlain(wxDC& dc);
    void DrawCurveHead(wxGraphicsContext* gc, const wxRealPoint& tip, const wxRealPoint& direction);
    void DrawCurveHeadPlain(wxDC& dc, const wxRealPoint& tip, const wxRealPoint& direction);
    void DrawTailDot(wxGraphicsContext* gc);
    void DrawTailDotPlain(wxDC& dc);
    void DrawStraightLabel(wxGraphicsContext* gc);
    void DrawStairsLabel(wxGraphicsContext* gc);
    void DrawCurvedLabel(wxGraphicsContext* gc);
    void DrawStraightLabelPlain(wxDC& dc);
    void DrawStairsLabelPlain(wxDC& dc);
    void DrawCurvedLabelPlain(wxDC& dc);

    // What the drawing steps compute, apart from the device: the two ends of
    // the head's strokes (false when the arrow has no direction to point in)
    // and the places of a curved label's characters, given their widths.
    bool GetHeadStrokes(wxRealPoint& v1, wxRealPoint& tip, wxRealPoint& v2) const;
    bool GetCurveHeadStrokes(const wxRealPoint& tip, const wxRealPoint& direction,
                             wxRealPoint& end1, wxRealPoint& end2) const;
    std::vector<Glyph> LayoutCurvedLabel(const std::vector<double>& widths) const;

    // Angle of a straight or stairs label: that of its reference segment,
    // turned by half a turn when it would read upside down.
    static double LabelAngle(double x1, double y1, double x2, double y2);

    // Fields, in declaration order.
    wxPoint m_tailPt;
    wxPoint m_headPt;
    wxPoint m_path[4];
    int m_direction = 0;
    int m_arrowStyle = 1;
    Shape* m_tail = nullptr;
    Shape* m_head = nullptr;
    double m_headLength = 10.0;
    double m_headAngle = 0.0;
    bool m_hidden = false;

private:
    // The routing of the style, then the hidden rule, from the route as it
    // stands.
    void Route();
    // Whether routing anew after both ends moved by delta gives the route
    // moved by delta: the route was routed anew, and nothing of it depends
    // on where the page's origin is.
    bool RoutesAlongWith(const wxPoint& delta) const;
    bool IsHiddenByRule();
    // Where the icons of the arrow's link and note go, shown or not; none for
    // a hidden arrow or a style that draws nothing.
    EdgeIcons IconPlaces() const;

    // What the screen label measured: kept until the text, the font or the
    // drawing scale changes, since painting happens far more often.
    struct LabelMeasures
    {
        bool valid = false;
        bool perCharacter = false;
        wxString text;
        int pointSize = 0;
        int weight = 0;
        int fontStyle = 0;
        double scale = 0.0;
        double width = 0.0;
        double height = 0.0;
        std::vector<double> charWidths;
        // The curved label's characters along the curve between these ends.
        bool glyphsValid = false;
        wxPoint glyphsTail;
        wxPoint glyphsHead;
        std::vector<Glyph> glyphs;
    };
    // The label measured on gc into measures, unless they hold it already.
    void MeasureLabel(wxGraphicsContext* gc, bool perCharacter, LabelMeasures& measures) const;
    // Where the characters of a curved label measured into measures go
    // between the arrow's present ends.
    const std::vector<Glyph>& CurvedGlyphs(LabelMeasures& measures) const;
    // The label on the screen: upright, centred over the middle of the
    // segment from-to and rise pixels above it.
    void DrawSegmentLabel(wxGraphicsContext* gc, const wxPoint& from, const wxPoint& to,
                          double rise);
    // Kept by this arrow only: a copy starts without them. The page's, and
    // the curved label's measured at the model's scale for printing.
    CacheSlot<LabelMeasures> m_labelMeasures;
    CacheSlot<LabelMeasures> m_printedMeasures;
};
