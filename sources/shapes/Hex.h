// The hexagon, pointy-top (style 0, "HEX") or flat-top (style 1, "FLATHEX"):
// a shape whose outline is six vertices in absolute model coordinates. The
// hexagon owns its vertex list, which always holds exactly six points.
#pragma once

#include <vector>

#include "shapes/Shape.h"

class Hex : public Shape
{
public:
    Hex(wxPoint centre, int style, ShapeHost* canvas);
    ~Hex() override;

    Shape* Clone() override;
    wxRect* GetBoundingRect() override;
    bool SetSize(int size) override;
    wxRegion GetRegion() override;
    wxPoint GetCenter() override;
    int GetRadius() override;
    void SaveToXml(wxXmlNode* node) override;
    void LoadFromXml(const XmlElement& element) override;
    void CalcTextRect() override;
    bool GetIntersection(const Segment& seg, wxPoint& out) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawPlain(wxDC& dc) override;
    void DrawLinkIcon(wxDC& dc) override;
    void Move(wxPoint delta) override;
    void InitDefaults() override;
    bool RegionContains(const wxPoint& pt) override;
    wxRect SavedRect() const override;

    std::vector<wxPoint> m_vertices;

private:
    // The six vertices of the style's standard hexagon fitted into rect.
    void FitVerticesTo(const wxRect& rect);
};
