// A titled, collapsible group of shapes on a page.
//
// Ownership: a cluster owns its members (m_members) and destroys them with
// itself, each with m_deleting set first; a member is never in the page's list
// of free shapes at the same time. A member points back to its cluster through
// Shape::m_cluster, set exactly while Shape::m_isClustered is (RemoveMember and
// Ungroup clear both). RemoveMember hands a member over to the caller, who
// gives it a new home. Arrows attached to the cluster or to a member are the page's; a member
// or cluster that goes hands them to the page as every shape does.
#pragma once

#include <vector>

#include "shapes/Shape.h"

class Cluster : public Shape
{
public:
    Cluster(wxPoint pos, int style, ShapeHost* canvas);
    ~Cluster() override;

    Shape* Clone() override;
    wxRegion GetRegion() override;
    void SaveToXml(wxXmlNode* node) override;
    void LoadFromXml(const XmlElement& element) override;
    void CalcTextRect() override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawPlain(wxDC& dc) override;
    void DrawText(wxDC& dc) override;
    void DrawTextPlain(wxDC& dc) override;
    void Move(wxPoint delta) override;
    void InitDefaults() override;
    bool RegionContains(const wxPoint& pt) override;
    wxRect GetPaintRect(PaintReach reach = PaintReach::Measure) override;

    void AddMember(Shape* shape);
    // AddMember for each shape in order, with one pass over each list a
    // shape leaves rather than a search of it per shape.
    void AddMembers(const std::vector<Shape*>& shapes);
    void RemoveMember(Shape* shape);
    // Destroys one member, or every member when shape is null.
    void DeleteMember(Shape* shape);
    void Ungroup(Shape* shape);
    Shape* HitTestMember(const wxPoint& pt);
    void Expand();
    void Collapse();

    // Owned members in insertion order: drawing, hit-test and file order.
    std::vector<Shape*> m_members;
    bool m_expanded = true;

private:
    // The deep copy behind Clone: the shape part field by field, fresh copies
    // of the members, no attached arrows anywhere.
    Cluster(const Cluster& other);

    void DrawOutline(wxGraphicsContext* gc);
    void DrawOutline(wxDC& dc);
    // The title on the page, or on a printer's or a print preview's context
    // (plain).
    void DrawTitle(wxDC& dc, bool plain);
};
