// The base shape: construction, geometry, hit tests, outline crossing,
// copying and the destruction protocol with attached arrows.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "shapes/Arrow.h"
#include "FakeShapeHost.h"
#include "shapes/Segment.h"
#include "shapes/Shape.h"

namespace
{
// An arrow attached to nothing yet (whichever constructor the arrow kind has).
template <class A = Arrow> A* NewArrow()
{
    // Picks at compile time whichever constructor the arrow kind has, a (tail, head, style) one or
    // a (point, style, host) one; both calls pass null ends or a null host.
    if constexpr (std::is_constructible_v<A, Shape*, Shape*, int>)
        return new A(nullptr, nullptr, 1);
    else
        return new A(wxPoint(0, 0), 0, nullptr);
}

// An arrow from tail to head, registered with both ends the way arrows
// register themselves, and owned by the host.
Arrow* Connect(FakeShapeHost& host, Shape* tail, Shape* head)
{
    Arrow* pArrow = NewArrow();
    pArrow->m_objName = "ARROW";
    pArrow->m_tail = tail;
    pArrow->m_head = head;
    // For an arrow from a shape to itself both calls add the same pointer; AddArrow ignores the
    // duplicate, so the shape lists the arrow once.
    head->AddArrow(pArrow);
    tail->AddArrow(pArrow);
    // With a host set, destroying an end hands the arrow to the host, which the tests read back
    // from m_deletedArrows.
    pArrow->m_canvas = &host;
    host.m_arrows.push_back(pArrow);
    return pArrow;
}

void Destroy(Shape* shape)
{
    // Sets the deleting flag before the delete, the order the destruction tests below use for
    // every shape they end.
    shape->m_deleting = true;
    delete shape;
}
} // namespace

TEST(Shape, ConstructionTakesTheCanvasDefaults)
{
    FakeShapeHost host;
    host.m_fillColour = wxColour(10, 20, 30);
    host.m_textColour = wxColour(200, 0, 0);
    host.m_shapeFontSize = 15;
    host.m_numberFontSize = 9;
    Shape shape(wxPoint(500, 400), 0, &host);

    // The default box is 180 by 135, centred on the point with halves truncated: 500 - 90 = 410
    // and 400 - 67 = 333; the anchor is its top-left corner.
    EXPECT_EQ(shape.m_rect, wxRect(410, 333, 180, 135));
    EXPECT_EQ(shape.m_anchor, wxPoint(410, 333));
    EXPECT_EQ(shape.m_fillColour, wxColour(10, 20, 30));
    EXPECT_EQ(shape.m_textColour, wxColour(200, 0, 0));
    EXPECT_EQ(shape.m_fontSize, 15);
    EXPECT_EQ(shape.m_numberFontSize, 9);
    EXPECT_EQ(shape.m_penWidth, 1);
    EXPECT_EQ(shape.m_objName, "RECTANGLE");
    EXPECT_TRUE(shape.m_isVisible);
    EXPECT_TRUE(shape.m_showIcons);
    EXPECT_FALSE(shape.m_selected);
    EXPECT_FALSE(shape.m_isClustered);
    // No pen colour is set by default, so the colour is not valid.
    EXPECT_FALSE(shape.m_penColour.IsOk());
    EXPECT_EQ(shape.m_font.GetFamily(), wxFONTFAMILY_SWISS);
    EXPECT_EQ(shape.m_number, 0);
    EXPECT_EQ(shape.m_canvas, &host);
    EXPECT_EQ(shape.m_cluster, nullptr);
}

TEST(Shape, ConstructionWithoutCanvas)
{
    // Without a host the constructor falls back to a cyan fill, black text and size-12 fonts, and
    // still centres the box: (0 - 90, 0 - 67).
    Shape shape(wxPoint(0, 0), 2, nullptr);
    EXPECT_EQ(shape.m_fillColour, wxColour(0, 255, 255));
    EXPECT_EQ(shape.m_textColour, *wxBLACK);
    EXPECT_EQ(shape.m_fontSize, 12);
    EXPECT_EQ(shape.m_numberFontSize, 12);
    EXPECT_EQ(shape.m_style, 2);
    EXPECT_EQ(shape.m_rect, wxRect(-90, -67, 180, 135));
}

TEST(Shape, MoveShiftsTheRectangleButNotTheAnchor)
{
    Shape shape(wxPoint(500, 400), 0, nullptr);
    // Moving by (15, -5) gives (425, 328); the anchor stays where construction left it.
    shape.Move(wxPoint(15, -5));
    EXPECT_EQ(shape.m_rect, wxRect(425, 328, 180, 135));
    EXPECT_EQ(shape.m_anchor, wxPoint(410, 333));
}

TEST(Shape, SetRectNormalises)
{
    const struct
    {
        wxRect in, out;
    } cases[] = {
        {{100, 100, -20, 30}, {79, 100, 22, 30}},
        {{0, 0, 0, 0}, {-1, -1, 2, 2}},
        {{10, 0, -4, 5}, {5, 0, 6, 5}},
        {{10, 10, 5, -3}, {10, 6, 5, 5}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    Shape shape(wxPoint(0, 0), 0, nullptr);
    for (const auto& c : cases)
    {
        shape.SetRect(c.in.x, c.in.y, c.in.width, c.in.height);
        EXPECT_EQ(shape.m_rect, c.out)
            << c.in.x << "," << c.in.y << "," << c.in.width << "," << c.in.height;
    }
}

TEST(Shape, SetSizeCentresOnTheAnchor)
{
    Shape shape(wxPoint(500, 400), 0, nullptr);
    // SetSize centres the new box on the anchor and then moves the anchor to the box's top-left
    // corner, which is why the anchor is set to the wanted centre first.
    shape.m_anchor = wxPoint(500, 400);
    EXPECT_TRUE(shape.SetSize(150));
    EXPECT_EQ(shape.m_rect, wxRect(410, 333, 180, 135));
    EXPECT_EQ(shape.m_anchor, wxPoint(410, 333));
    EXPECT_EQ(shape.GetCenter(), wxPoint(500, 400));
    EXPECT_EQ(shape.GetRadius(), 0);
}

TEST(Shape, Contains)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    shape.SetRect(0, 0, 100, 50);
    // The hit test is half-open: x from 0 to 99 and y from 0 to 49 hit; an invisible shape hits
    // nothing.
    EXPECT_TRUE(shape.Contains(wxPoint(0, 0)));
    EXPECT_TRUE(shape.Contains(wxPoint(99, 49)));
    EXPECT_FALSE(shape.Contains(wxPoint(100, 10)));
    EXPECT_FALSE(shape.Contains(wxPoint(10, 50)));
    EXPECT_FALSE(shape.Contains(wxPoint(-1, 10)));
    shape.m_isVisible = false;
    EXPECT_FALSE(shape.Contains(wxPoint(10, 10)));
}

TEST(Shape, OutlineCrossing)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    shape.SetRect(0, 0, 100, 50);
    const struct
    {
        Segment seg;
        bool crosses;
        wxPoint at;
    } cases[] = {
        {Segment(50, 25, 200, 25), true, {99, 25}},  // right edge
        {Segment(50, 25, 60, 30), false, {}},        // wholly inside
        {Segment(-10, -10, 50, 25), true, {7, 0}},   // top edge, (7.14..., 0) truncated
        {Segment(200, 200, 300, 300), false, {}},    // wholly outside
        {Segment(10, 0, 60, 0), false, {}},          // along an edge
        {Segment(50, 25, 50, -100), true, {50, 0}},  // top
        {Segment(50, 25, 50, 100), true, {50, 49}},  // bottom
        {Segment(50, 25, -100, 25), true, {0, 25}},  // left
        {Segment(-50, -50, 149, 149), true, {0, 0}}, // through a corner: top before left
    };
    for (const auto& c : cases)
    {
        // The output is preset to (-7, -7) so the test can check that a miss leaves it untouched.
        wxPoint out(-7, -7);
        EXPECT_EQ(shape.GetIntersection(c.seg, out), c.crosses)
            << c.seg.x1 << "," << c.seg.y1 << " " << c.seg.x2 << "," << c.seg.y2;
        EXPECT_EQ(out, c.crosses ? c.at : wxPoint(-7, -7));
    }
}

TEST(Shape, IconHitAreas)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    shape.SetRect(100, 100, 180, 135);
    // The link area starts 20 left of the box's middle and 10 below its top, and spans 32 by 20
    // pixels; it only hits when a URL is set.
    const wxPoint linkPt(100 + 90 - 20, 110);
    // The note area starts 31 above the bottom and spans 32 by 30 pixels; it only hits when a note
    // is set.
    const wxPoint notePt(100 + 90 - 20, 100 + 135 - 31);

    EXPECT_FALSE(shape.HitTestLinkIcon(linkPt));
    shape.m_url = "https://example.org";
    EXPECT_TRUE(shape.HitTestLinkIcon(linkPt));
    EXPECT_TRUE(shape.HitTestLinkIcon(linkPt + wxPoint(31, 19)));
    EXPECT_FALSE(shape.HitTestLinkIcon(linkPt + wxPoint(32, 0)));
    EXPECT_FALSE(shape.HitTestLinkIcon(linkPt + wxPoint(0, 20)));

    EXPECT_FALSE(shape.HitTestNoteIcon(notePt));
    shape.m_note = "why";
    EXPECT_TRUE(shape.HitTestNoteIcon(notePt));
    EXPECT_TRUE(shape.HitTestNoteIcon(notePt + wxPoint(31, 29)));
    EXPECT_FALSE(shape.HitTestNoteIcon(notePt + wxPoint(0, 30)));

    // Hidden icons and an invisible shape both turn off both hit areas.
    shape.m_showIcons = false;
    EXPECT_FALSE(shape.HitTestLinkIcon(linkPt));
    EXPECT_FALSE(shape.HitTestNoteIcon(notePt));
    shape.m_showIcons = true;
    shape.m_isVisible = false;
    EXPECT_FALSE(shape.HitTestLinkIcon(linkPt));
    EXPECT_FALSE(shape.HitTestNoteIcon(notePt));

    // An odd negative width halves toward minus infinity.
    shape.m_isVisible = true;
    shape.m_rect = wxRect(100, 100, -5, 135);
    // -5 halves to -3, not -2, so the link area starts at 100 - 3 - 20 = 77; one column further
    // left misses.
    EXPECT_TRUE(shape.HitTestLinkIcon(wxPoint(100 - 3 - 20, 110)));
    EXPECT_FALSE(shape.HitTestLinkIcon(wxPoint(100 - 3 - 21, 110)));
}

TEST(Shape, CloneCopiesEverythingButTheArrows)
{
    FakeShapeHost host;
    Shape* pShape = new Shape(wxPoint(500, 400), 2, &host);
    Shape* pOther = new Shape(wxPoint(900, 400), 0, &host);
    host.m_shapes = {pShape, pOther};
    Connect(host, pShape, pOther);
    pShape->SetSelected(true);
    pShape->m_text = "idea";
    pShape->m_note = "note";
    pShape->m_url = "https://example.org";
    pShape->m_number = 4;

    // The copy has the same dynamic type, fields and host, but an empty arrow list; the original
    // keeps its single arrow.
    std::unique_ptr<Shape> pCopy(pShape->Clone());
    EXPECT_EQ(typeid(*pCopy), typeid(Shape));
    EXPECT_TRUE(pCopy->m_selected);
    EXPECT_EQ(pCopy->m_penWidth, 4);
    EXPECT_TRUE(pCopy->m_arrows.empty());
    EXPECT_EQ(pShape->m_arrows.size(), 1u);
    EXPECT_EQ(pCopy->m_rect, pShape->m_rect);
    EXPECT_EQ(pCopy->m_anchor, pShape->m_anchor);
    EXPECT_EQ(pCopy->m_style, 2);
    EXPECT_EQ(pCopy->m_text, "idea");
    EXPECT_EQ(pCopy->m_note, "note");
    EXPECT_EQ(pCopy->m_url, "https://example.org");
    EXPECT_EQ(pCopy->m_number, 4);
    EXPECT_EQ(pCopy->m_canvas, &host);

    // An arrow's copy is a plain shape that keeps the arrow's type name.
    std::unique_ptr<Shape> pArrowCopy(host.m_arrows[0]->Clone());
    EXPECT_EQ(typeid(*pArrowCopy), typeid(Shape));
    EXPECT_EQ(pArrowCopy->m_objName, "ARROW");

    // Clears the copy's host before the host deletes what it holds, so the copy, destroyed at the
    // end of the test, cannot reach the host through it.
    pCopy->m_canvas = nullptr;
    host.DeleteAll();
}

TEST(Shape, DestroyingOneEndDestroysTheArrowAndDetachesTheOtherEnd)
{
    FakeShapeHost host;
    Shape* pA = new Shape(wxPoint(100, 100), 0, &host);
    Shape* pB = new Shape(wxPoint(500, 100), 0, &host);
    Arrow* pArrow = Connect(host, pA, pB);
    Arrow* pSecond = Connect(host, pB, pA);

    // A's list holds both arrows, one in each direction; each is handed to the host in the order
    // of that list, and each is also removed from B's list.
    Destroy(pA);
    EXPECT_TRUE(pB->m_arrows.empty());
    EXPECT_TRUE(host.m_arrows.empty());
    ASSERT_EQ(host.m_deletedArrows.size(), 2u);
    EXPECT_EQ(host.m_deletedArrows[0], pArrow);
    EXPECT_EQ(host.m_deletedArrows[1], pSecond);
    // B has no arrows left, so destroying it hands nothing more to the host.
    Destroy(pB);
    EXPECT_EQ(host.m_deletedArrows.size(), 2u);
}

TEST(Shape, AnArrowFromAShapeToItselfIsDeletedOnce)
{
    FakeShapeHost host;
    Shape* pA = new Shape(wxPoint(100, 100), 0, &host);
    Connect(host, pA, pA);
    EXPECT_EQ(pA->m_arrows.size(), 1u);
    Destroy(pA);
    // A self-arrow appears once in its shape's list, so it is handed over only once.
    EXPECT_EQ(host.m_deletedArrows.size(), 1u);
    EXPECT_TRUE(host.m_arrows.empty());
}

TEST(Shape, AnEndBeingDeletedKeepsNoDeadArrow)
{
    // Both ends go in one sweep (a cluster flags itself, then destroys its
    // members): the second end is already marked but still alive, and its own
    // destructor walks its list later, so the arrow must leave that list.
    FakeShapeHost host;
    Shape* pA = new Shape(wxPoint(100, 100), 0, &host);
    Shape* pB = new Shape(wxPoint(500, 100), 0, &host);
    Connect(host, pA, pB);
    pB->m_deleting = true;
    Destroy(pA);
    EXPECT_TRUE(pB->m_arrows.empty());
    // B is already flagged, so a plain delete ends it; its list is empty and the host's count
    // stays at one.
    delete pB;
    EXPECT_EQ(host.m_deletedArrows.size(), 1u);
}

TEST(Shape, WithoutCanvasArrowsAreOnlyDetached)
{
    FakeShapeHost host;
    Shape* pA = new Shape(wxPoint(100, 100), 0, nullptr);
    Shape* pB = new Shape(wxPoint(500, 100), 0, &host);
    Connect(host, pA, pB);
    // Without a host, A's arrow is only taken off both ends and stays in the host's list.
    Destroy(pA);
    EXPECT_TRUE(pB->m_arrows.empty());
    EXPECT_TRUE(host.m_deletedArrows.empty());
    ASSERT_EQ(host.m_arrows.size(), 1u);
    // The arrow still names the freed A as its tail; clearing that before the host deletes the
    // arrow leaves only B, still alive, as an end.
    host.m_arrows[0]->m_tail = nullptr;
    host.DeleteAll();
    Destroy(pB);
}

TEST(Shape, AddAndRemoveArrow)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    std::unique_ptr<Arrow> pArrow(NewArrow());
    Arrow& arrow = *pArrow;
    // Adding the same arrow twice keeps one entry, and removing null changes nothing.
    shape.AddArrow(&arrow);
    shape.AddArrow(&arrow);
    EXPECT_EQ(shape.m_arrows.size(), 1u);
    shape.RemoveArrow(nullptr);
    EXPECT_EQ(shape.m_arrows.size(), 1u);
    // A duplicate pushed directly is also removed by the one RemoveArrow call, and removing an
    // absent arrow is a no-op.
    shape.m_arrows.push_back(&arrow);
    shape.RemoveArrow(&arrow);
    EXPECT_TRUE(shape.m_arrows.empty());
    shape.RemoveArrow(&arrow);
}

TEST(Shape, FindOutlinePoint)
{
    const wxRegion region(wxRect(0, 0, 100, 100));
    // Zero steps returns the start point.
    EXPECT_EQ(Shape::FindOutlinePoint(region, wxPoint(50, 50), wxPoint(250, 50), 0),
              wxPoint(50, 50));
    // Samples at k / 50 of the way: the last one inside is x = 98.
    EXPECT_EQ(Shape::FindOutlinePoint(region, wxPoint(50, 50), wxPoint(250, 50), 50),
              wxPoint(98, 50));
    // A start outside the region is returned as it is.
    EXPECT_EQ(Shape::FindOutlinePoint(region, wxPoint(150, 50), wxPoint(250, 50), 50),
              wxPoint(150, 50));
    // Samples are truncated exactly: 29 / 50 of the way over 50 pixels is 29
    // (28.999999999999996 in doubles), wherever the way lies.
    for (const wxPoint& from : {wxPoint(0, 0), wxPoint(100, 7)})
    {
        // Any callable that takes a point can stand in for the region.
        auto upTo29 = [&from](const wxPoint& pt) { return pt.x - from.x <= 29; };
        EXPECT_EQ(Shape::FindOutlinePoint(upTo29, from, from + wxPoint(50, 0), 50),
                  from + wxPoint(29, 0));
    }
}
