// The link and note icons of lines and arrows, looked at in the pixels: drawn
// beside the middle of the segment the label is written along, on the other
// side of it, where the hit tests find them and within the paint box; shown
// only while the page shows icons, and never printed.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cmath>
#include <functional>
#include <memory>

#include "DrawnImage.h"
#include "FakeShapeHost.h"
#include "shapes/Arrow.h"
#include "shapes/Line.h"

namespace
{

struct Segment2
{
    wxPoint from, to;
};

// The distance from p to the segment and the side of it p lies on (the sign
// of the cross product).
double DistanceTo(const Segment2& s, const wxPoint& p, int* side)
{
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double cross = dx * (p.y - s.from.y) - dy * (p.x - s.from.x);
    *side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
}

std::unique_ptr<Arrow> ArrowBetween(FakeShapeHost& host, wxPoint tailPt, wxPoint headPt, int style)
{
    auto arrow = std::make_unique<Arrow>(nullptr, nullptr, style);
    arrow->m_canvas = &host;
    arrow->m_hidden = false;
    arrow->m_tailPt = tailPt;
    arrow->m_headPt = headPt;
    arrow->m_path[0] = tailPt;
    arrow->m_path[1] = wxPoint((tailPt.x + headPt.x) / 2, tailPt.y);
    arrow->m_path[2] = wxPoint((tailPt.x + headPt.x) / 2, headPt.y);
    arrow->m_path[3] = headPt;
    return arrow;
}

wxImage Screen(Shape& object)
{
    return Render([&](wxDC& dc, wxGraphicsContext* gc) { object.Draw(dc, gc); }, true, 500, 500);
}

wxImage Print(Shape& object)
{
    return Render([&](wxDC& dc, wxGraphicsContext*) { object.DrawPlain(dc); }, false, 500, 500);
}

// Calls each(p) for every pixel that differs between two pictures.
void ForEachDifference(const wxImage& a, const wxImage& b, const std::function<void(wxPoint)>& each)
{
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (Pixel(a, x, y) != Pixel(b, x, y))
                each(wxPoint(x, y));
}

bool SamePicture(const wxImage& a, const wxImage& b)
{
    bool same = true;
    ForEachDifference(a, b, [&same](wxPoint) { same = false; });
    return same;
}

} // namespace

TEST(EdgeIcons, DrawnBesideTheMiddleAwayFromTheLabelWhereTheyAreHit)
{
    FakeShapeHost host;
    host.m_lineWidth = 3;
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<Shape>()> make;
        // The segment the label is written along.
        Segment2 reference;
    };
    auto line = [&host](wxPoint from, wxPoint to)
    { return [&host, from, to] { return std::unique_ptr<Shape>(new Line(from, to, &host)); }; };
    auto arrow = [&host](wxPoint from, wxPoint to, int style)
    {
        return [&host, from, to, style]
        { return std::unique_ptr<Shape>(ArrowBetween(host, from, to, style).release()); };
    };
    const Case cases[] = {
        {"horizontal line", line({60, 250}, {440, 250}), {{60, 250}, {440, 250}}},
        {"line drawn leftward", line({440, 250}, {60, 250}), {{440, 250}, {60, 250}}},
        {"vertical line", line({250, 60}, {250, 440}), {{250, 60}, {250, 440}}},
        {"diagonal line", line({80, 420}, {420, 80}), {{80, 420}, {420, 80}}},
        {"straight arrow", arrow({60, 250}, {440, 250}, 1), {{60, 250}, {440, 250}}},
        {"arrow pointing up", arrow({250, 440}, {250, 60}, 1), {{250, 440}, {250, 60}}},
        {"stairs arrow", arrow({60, 100}, {440, 400}, 2), {{250, 100}, {250, 400}}},
        // The middle of the curve lies 50 px off the chord, toward its left.
        {"curved arrow", arrow({60, 300}, {440, 300}, 4), {{60, 250}, {440, 250}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Shape> object = c.make();
        object->m_text = "MMMM";
        const wxImage labelled = Screen(*object);
        object->m_text.clear();
        const wxImage bare = Screen(*object);
        object->m_url = "https://example.org";
        object->m_note = "a note";
        const wxImage withIcons = Screen(*object);

        // Every pixel the icons change lies on an icon's hit area, clear of
        // the segment, on the side away from the label.
        int labelSide = 0;
        {
            wxRect labelInk;
            ForEachDifference(labelled, bare, [&](wxPoint p) { labelInk.Union(wxRect(p, p)); });
            ASSERT_FALSE(labelInk.IsEmpty());
            DistanceTo(c.reference, labelInk.GetPosition() + labelInk.GetSize() / 2, &labelSide);
            ASSERT_NE(labelSide, 0);
        }
        wxRect iconInk;
        wxPoint onLinkIcon;
        int onLink = 0, onNote = 0, elsewhere = 0, tooNear = 0, labelSideCount = 0;
        ForEachDifference(withIcons, bare,
                          [&](wxPoint p)
                          {
                              iconInk.Union(wxRect(p, p));
                              const bool link = object->HitTestLinkIcon(p);
                              const bool note = object->HitTestNoteIcon(p);
                              if (link)
                                  onLinkIcon = p;
                              onLink += link;
                              onNote += note;
                              elsewhere += !link && !note;
                              int side = 0;
                              tooNear += DistanceTo(c.reference, p, &side) < 3;
                              labelSideCount += side == labelSide;
                          });
        EXPECT_GT(onLink, 100);
        EXPECT_GT(onNote, 50);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(tooNear, 0);
        EXPECT_EQ(labelSideCount, 0);
        // Near the middle of the segment.
        const wxPoint middle = (c.reference.from + c.reference.to) / 2;
        const wxPoint inkCentre = iconInk.GetPosition() + iconInk.GetSize() / 2;
        EXPECT_LT(std::hypot(inkCentre.x - middle.x, inkCentre.y - middle.y), 50);
        // A repaint of the area draws them, and the object is hit on them.
        EXPECT_TRUE(object->GetPaintRect(Shape::PaintReach::Body).Contains(iconInk));
        EXPECT_TRUE(object->Contains(onLinkIcon));

        // The page's switch, and the object's own, hide and disable them.
        host.m_showIcons = false;
        EXPECT_TRUE(SamePicture(Screen(*object), bare));
        EXPECT_FALSE(object->Contains(onLinkIcon));
        EXPECT_FALSE(object->HitTestLinkIcon(onLinkIcon));
        host.m_showIcons = true;
        object->m_showIcons = false;
        EXPECT_TRUE(SamePicture(Screen(*object), bare));
        EXPECT_FALSE(object->HitTestLinkIcon(onLinkIcon));
        object->m_showIcons = true;

        // Never printed.
        const wxImage printed = Print(*object);
        object->m_url.clear();
        object->m_note.clear();
        EXPECT_TRUE(SamePicture(printed, Print(*object)));
    }
}

// One icon alone stands over the middle; a file link shows the link icon as
// a web address does.
TEST(EdgeIcons, AnIconAloneStandsByTheMiddle)
{
    FakeShapeHost host;
    Line line({100, 250}, {400, 250}, &host);
    const wxImage bare = Screen(line);
    for (int which = 0; which < 2; ++which)
    {
        SCOPED_TRACE(which);
        line.m_fileName = which == 0 ? "/tmp/plan.txt" : "";
        line.m_note = which == 1 ? "a note" : "";
        wxRect ink;
        ForEachDifference(Screen(line), bare, [&ink](wxPoint p) { ink.Union(wxRect(p, p)); });
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR(ink.x + ink.width / 2.0, 250, 6);
        EXPECT_GT(ink.y, 252);
        const wxPoint centre = ink.GetPosition() + ink.GetSize() / 2;
        EXPECT_EQ(line.HitTestLinkIcon(centre), which == 0);
        EXPECT_EQ(line.HitTestNoteIcon(centre), which == 1);
    }
}

// A hidden arrow shows no icons and is not hit on them.
TEST(EdgeIcons, AHiddenArrowHasNone)
{
    FakeShapeHost host;
    auto arrow = ArrowBetween(host, {60, 250}, {440, 250}, 1);
    arrow->m_note = "a note";
    const wxImage shown = Screen(*arrow);
    wxRect ink = InkBox(shown, wxRect(0, 260, 500, 240));
    ASSERT_FALSE(ink.IsEmpty());
    const wxPoint centre = ink.GetPosition() + ink.GetSize() / 2;
    EXPECT_TRUE(arrow->HitTestNoteIcon(centre));
    arrow->m_hidden = true;
    EXPECT_FALSE(arrow->HitTestNoteIcon(centre));
    EXPECT_FALSE(arrow->Contains(centre));
    EXPECT_TRUE(arrow->GetPaintRect().IsEmpty());
}
