// Routing of arrows: where they leave and reach their shapes, the stairs route
// codes with their elbows and rectangles, the hidden rule and recomputation.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>

#include "FakeShapeHost.h"
#include "RouteCheck.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

namespace
{

std::unique_ptr<Shape> MakeRect(const wxRect& rect)
{
    auto shape = std::make_unique<Shape>(wxPoint(0, 0), 0, nullptr);
    shape->m_rect = rect;
    return shape;
}

// Arrows are detached from both ends before the test's shapes go away.
struct Detach
{
    void operator()(Arrow* arrow) const
    {
        arrow->Detach();
        delete arrow;
    }
};
using ArrowPtr = std::unique_ptr<Arrow, Detach>;

struct RouteCase
{
    const char* name;
    int style;
    wxRect tail;
    wxRect head;
    int code;
    wxPoint path[4];
    wxRect rect;
};

std::ostream& operator<<(std::ostream& os, const RouteCase& c)
{
    return os << c.name;
}

class ArrowRoute : public testing::TestWithParam<RouteCase>
{
};

const RouteCase kRoutes[] = {
    // Straight: from outline to outline along the line of the centres.
    {"straight",
     1,
     {0, 0, 180, 135},
     {300, 0, 180, 135},
     0,
     {{179, 67}, {239, 67}, {239, 67}, {300, 67}},
     {179, 67, 122, 1}},
    // Near-aligned stairs: one straight run.
    {"code18_head_right",
     2,
     {0, 0, 180, 135},
     {300, 0, 180, 135},
     18,
     {{179, 67}, {239, 67}, {239, 67}, {300, 67}},
     {179, 65, 122, 5}},
    // Code 17's rectangle height is Ac.y - Bc.y + 5 (here -5, normalised).
    {"code17_head_left",
     2,
     {300, 0, 180, 135},
     {0, 10, 180, 135},
     17,
     {{300, 70}, {239, 72}, {239, 72}, {179, 74}},
     {179, 69, 122, 7}},
    {"code40_head_below",
     2,
     {0, 0, 180, 135},
     {10, 300, 180, 135},
     40,
     {{92, 134}, {95, 217}, {95, 217}, {97, 300}},
     {88, 134, 15, 167}},
    {"code36_head_above",
     2,
     {0, 300, 180, 135},
     {0, 0, 180, 135},
     36,
     {{90, 300}, {90, 217}, {90, 217}, {90, 134}},
     {88, 134, 5, 167}},
    // Diagonal codes: horizontal elbows when the shapes overlap vertically.
    {"code10_horizontal",
     2,
     {0, 0, 180, 135},
     {300, 100, 180, 135},
     10,
     {{179, 67}, {240, 67}, {240, 167}, {300, 167}},
     {179, 67, 122, 101}},
    {"code10_vertical",
     2,
     {0, 0, 180, 135},
     {300, 300, 180, 135},
     10,
     {{90, 134}, {90, 217}, {390, 217}, {390, 300}},
     {90, 134, 301, 167}},
    // Code 5 takes the truncated mean of the edges: 239, where 9 gives 240.
    {"code5_horizontal",
     2,
     {300, 300, 180, 135},
     {0, 200, 180, 135},
     5,
     {{300, 367}, {239, 367}, {239, 267}, {179, 267}},
     {179, 267, 122, 101}},
    {"code5_vertical",
     2,
     {300, 300, 180, 135},
     {0, 0, 180, 135},
     5,
     {{390, 300}, {390, 217}, {90, 217}, {90, 134}},
     {90, 134, 301, 167}},
    {"code6_horizontal",
     2,
     {0, 100, 180, 135},
     {300, 0, 180, 135},
     6,
     {{179, 167}, {240, 167}, {240, 67}, {300, 67}},
     {179, 67, 122, 101}},
    {"code6_vertical",
     2,
     {0, 300, 180, 135},
     {300, 0, 180, 135},
     6,
     {{90, 300}, {90, 217}, {390, 217}, {390, 134}},
     {90, 134, 301, 167}},
    {"code9_horizontal",
     2,
     {300, 0, 180, 135},
     {0, 100, 180, 135},
     9,
     {{300, 67}, {240, 67}, {240, 167}, {179, 167}},
     {179, 67, 122, 101}},
    {"code9_vertical",
     2,
     {300, 0, 180, 135},
     {0, 300, 180, 135},
     9,
     {{390, 134}, {390, 217}, {90, 217}, {90, 300}},
     {90, 134, 301, 167}},
    // Curved arrows route like straight ones; the box is that of the chord.
    {"curved",
     4,
     {-179, -67, 180, 135},
     {200, -67, 180, 135},
     0,
     {{0, 0}, {100, 0}, {100, 0}, {200, 0}},
     {0, 0, 201, 1}},
};

TEST_P(ArrowRoute, PathRectangleAndCode)
{
    const RouteCase& c = GetParam();
    auto tail = MakeRect(c.tail);
    auto head = MakeRect(c.head);
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), c.style));

    EXPECT_FALSE(arrow->m_hidden);
    EXPECT_EQ(arrow->m_direction, c.code);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(arrow->m_path[i], c.path[i]) << "path point " << i;
    EXPECT_EQ(arrow->m_tailPt, c.path[0]);
    EXPECT_EQ(arrow->m_headPt, c.path[3]);
    EXPECT_EQ(arrow->m_rect, c.rect);
    // Registered once with each end.
    EXPECT_EQ(tail->m_arrows, std::vector<Arrow*>{arrow.get()});
    EXPECT_EQ(head->m_arrows, std::vector<Arrow*>{arrow.get()});

    // Recomputing without a move gives the same route and no second entry.
    arrow->Recompute();
    EXPECT_EQ(arrow->m_rect, c.rect);
    EXPECT_EQ(arrow->m_headPt, c.path[3]);
    EXPECT_EQ(tail->m_arrows.size(), 1u);
    EXPECT_EQ(head->m_arrows.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowRoute, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<RouteCase>& info)
                         { return std::string(info.param.name); });

} // namespace

TEST(ArrowRouting, OverlappingShapesHideTheArrowUntilTheyPartAgain)
{
    FakeShapeHost host;
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({60, 40, 180, 135});
    tail->m_canvas = head->m_canvas = &host;
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 1));

    // Each centre lies inside the other shape: no crossing, the ends are the centres.
    EXPECT_EQ(arrow->m_tailPt, wxPoint(90, 67));
    EXPECT_EQ(arrow->m_headPt, wxPoint(150, 107));
    EXPECT_EQ(arrow->FindHeadPt(), wxPoint(150, 107));
    EXPECT_TRUE(arrow->m_hidden);
    EXPECT_EQ(arrow->GetBoundingRect(), nullptr);

    head->Move(wxPoint(340, 0));
    EXPECT_FALSE(arrow->m_hidden);
    EXPECT_EQ(arrow->m_tailPt, wxPoint(179, 75));
    EXPECT_EQ(arrow->m_headPt, wxPoint(400, 98));
    // Shown again, its box is that of its new ends at once.
    EXPECT_EQ(arrow->m_rect, wxRect(179, 75, 222, 24));
}

// A small tail wholly inside a big head: the head's point (its centre, as no
// crossing is found from it) lies outside the tail, but the tail's point lies
// inside the head. The last test of the hidden rule hides the arrow.
TEST(ArrowRouting, AnArrowWhoseTailPointLiesInTheHeadIsHidden)
{
    auto tail = MakeRect({20, 20, 60, 60});
    auto head = MakeRect({0, 0, 400, 400});
    for (int style : {1, 2, 4})
    {
        ArrowPtr arrow(new Arrow(tail.get(), head.get(), style));
        EXPECT_FALSE(tail->m_rect.Contains(arrow->FindHeadPt())) << "style " << style;
        EXPECT_TRUE(head->m_rect.Contains(arrow->FindTailPt())) << "style " << style;
        EXPECT_TRUE(arrow->m_hidden) << "style " << style;

        // Moved out of the head, the tail shows its arrow again.
        tail->Move(wxPoint(600, 0));
        EXPECT_FALSE(arrow->m_hidden) << "style " << style;
        tail->Move(wxPoint(-600, 0));
        EXPECT_TRUE(arrow->m_hidden) << "style " << style;
    }
}

// A circle finds its crossing by bisection from its own centre toward the
// tail's centre (390 -> 90 at y 90): the last sample inside its region is at
// t = 0.30, x = 300, right on the left end of the region's polygon (x 299).
TEST(ArrowRouting, StairsToACircle)
{
    auto tail = MakeRect({0, 23, 180, 135});
    Circle head(wxPoint(390, 67), nullptr);
    ASSERT_EQ(head.m_rect, wxRect(300, 0, 180, 180));
    ArrowPtr arrow(new Arrow(tail.get(), &head, 2));
    EXPECT_EQ(arrow->m_direction, 18);
    EXPECT_EQ(arrow->m_tailPt, wxPoint(179, 90));
    EXPECT_EQ(arrow->m_headPt, wxPoint(300, 90));
    EXPECT_EQ(arrow->m_path[1], wxPoint(239, 90));
    EXPECT_EQ(arrow->m_path[2], wxPoint(239, 90));
    EXPECT_EQ(arrow->m_rect, wxRect(179, 88, 122, 5));
    EXPECT_FALSE(arrow->m_hidden);
}

TEST(ArrowRouting, MovingTheTailMovesALevelStraightArrowWithIt)
{
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({300, 0, 180, 135});
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 1));
    tail->Move(wxPoint(10, 0));
    EXPECT_EQ(arrow->m_tailPt, wxPoint(189, 67));
    EXPECT_EQ(arrow->m_headPt, wxPoint(300, 67));
}

TEST(ArrowRouting, SelfArrowIsHiddenAndListedOnce)
{
    for (int style : {1, 2, 4})
    {
        auto shape = MakeRect({0, 0, 180, 135});
        ArrowPtr arrow(new Arrow(shape.get(), shape.get(), style));
        EXPECT_TRUE(arrow->m_hidden) << "style " << style;
        EXPECT_EQ(shape->m_arrows.size(), 1u);
        arrow->Recompute();
        EXPECT_TRUE(arrow->m_hidden);
        EXPECT_EQ(shape->m_arrows.size(), 1u);
    }
}

TEST(ArrowRouting, MissingEndHidesTheArrow)
{
    auto shape = MakeRect({0, 0, 180, 135});
    ArrowPtr toNothing(new Arrow(shape.get(), nullptr, 1));
    EXPECT_TRUE(toNothing->m_hidden);
    EXPECT_TRUE(shape->m_arrows.empty());
    toNothing->Recompute();
    EXPECT_TRUE(toNothing->m_hidden);
    EXPECT_EQ(toNothing->GetBoundingRect(), nullptr);
}

TEST(ArrowRouting, EndBeingDestroyedHidesTheArrow)
{
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({300, 0, 180, 135});
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 1));
    head->m_deleting = true;
    arrow->CheckValidity();
    EXPECT_TRUE(arrow->m_hidden);
    head->m_deleting = false;
    arrow->CheckValidity();
    EXPECT_FALSE(arrow->m_hidden);
}

// Routing again is routing anew: stairs whose centres come too close keep
// the path a new arrow starts with, not the one they had, as the model file
// read back gives them.
TEST(ArrowRouting, StairsWithCentresTooCloseKeepTheStartingPath)
{
    // Small shapes, so that the centres come within 20 px without overlapping.
    auto tail = MakeRect({0, 0, 10, 10});
    auto head = MakeRect({100, 0, 10, 10});
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 2));
    ASSERT_EQ(arrow->m_direction, 18);

    head->Move(wxPoint(-85, 0)); // centres 15 px apart
    EXPECT_EQ(arrow->m_direction, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(arrow->m_path[i], wxPoint(0, 0));
    // The shapes do not overlap, so the hidden rule shows the arrow.
    EXPECT_FALSE(arrow->m_hidden);
    EXPECT_TRUE(RouteCheck::RoutedAnew(*arrow));
}

TEST(ArrowRouting, StairsBetweenOverlappingShapesAreHidden)
{
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({10, 10, 180, 135});
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 2));
    EXPECT_TRUE(arrow->m_hidden);
    EXPECT_EQ(arrow->m_direction, 0);
    EXPECT_EQ(arrow->m_path[0], wxPoint(0, 0));
    EXPECT_EQ(arrow->m_path[3], wxPoint(0, 0));
}

TEST(ArrowRouting, UnknownStyleRoutesStraightAndKeepsItsRectangle)
{
    auto tail = MakeRect({0, 0, 180, 135});
    auto head = MakeRect({300, 0, 180, 135});
    ArrowPtr arrow(new Arrow(tail.get(), head.get(), 7));
    EXPECT_FALSE(arrow->m_hidden);
    EXPECT_EQ(arrow->m_tailPt, wxPoint(179, 67));
    EXPECT_EQ(arrow->m_headPt, wxPoint(300, 67));
    // Only straight routing's own steps touch the rectangle: top-left at the
    // head point, size from the tail point.
    EXPECT_EQ(arrow->m_rect, wxRect(300, 67, 270, 135));
}

TEST(ArrowRouting, FindEndPointsOfEndsWithoutShapes)
{
    Arrow arrow(nullptr, nullptr, 1);
    arrow.m_rect = wxRect(10, 20, 30, 40);
    arrow.m_headPt = wxPoint(5, 6);
    arrow.m_tailPt = wxPoint(7, 8);
    EXPECT_EQ(arrow.FindHeadPt(), wxPoint(5, 6));
    EXPECT_EQ(arrow.FindTailPt(), wxPoint(7, 8));
    // 65535 marks an unset point: the corners of the arrow's own box stand in.
    arrow.m_headPt = wxPoint(65535, 6);
    arrow.m_tailPt = wxPoint(7, 65535);
    EXPECT_EQ(arrow.FindHeadPt(), wxPoint(39, 59));
    EXPECT_EQ(arrow.FindTailPt(), wxPoint(10, 20));
}

TEST(ArrowRouting, CurveControlPointLiesLeftOfTheDirectionOfTravel)
{
    EXPECT_EQ(Arrow::GetCurveControlPoint2D(0, 0, 200, 0, 100), wxRealPoint(100, -100));
    EXPECT_EQ(Arrow::GetCurveControlPoint2D(200, 0, 0, 0, 100), wxRealPoint(100, 100));
    EXPECT_EQ(Arrow::GetCurveControlPoint2D(0, 0, 0, 200, 100), wxRealPoint(100, 100));
    // No direction: the midpoint itself.
    EXPECT_EQ(Arrow::GetCurveControlPoint2D(5, 7, 5, 7, 100), wxRealPoint(5, 7));
    EXPECT_EQ(Arrow::GetCurveControlPoint(0, 0, 3, 0, 1.5), wxPoint(1, -1));

    Arrow arrow(nullptr, nullptr, 4);
    arrow.m_tailPt = wxPoint(0, 0);
    arrow.m_headPt = wxPoint(200, 0);
    EXPECT_EQ(arrow.CurvePoint(0.5), wxRealPoint(100, -50));
    EXPECT_EQ(arrow.CurvePoint(0.0), wxRealPoint(0, 0));
    EXPECT_EQ(arrow.CurvePoint(1.0), wxRealPoint(200, 0));
}

TEST(ArrowRouting, DistanceToSegment)
{
    EXPECT_DOUBLE_EQ(Arrow::DistanceToSegment({5, 3}, {0, 0}, {10, 0}), 3.0);
    EXPECT_DOUBLE_EQ(Arrow::DistanceToSegment({13, 4}, {0, 0}, {10, 0}), 5.0);
    EXPECT_DOUBLE_EQ(Arrow::DistanceToSegment({3, 4}, {0, 0}, {0, 0}), 5.0);
}

// Ends that move together move the arrow's route with them: moving it along
// gives the route that routing it again gives, for every style and kind of
// end, in every direction, near the page's edges and across them, for a
// hidden arrow and one of no known style too.
TEST(ArrowRouting, AnArrowMovedWithBothEndsRoutesAsIfRoutedAgain)
{
    FakeShapeHost host;
    auto make = [&](int kind, const wxPoint& centre) -> std::unique_ptr<Shape>
    {
        std::unique_ptr<Shape> shape;
        if (kind == 0)
            shape = MakeRect(wxRect(centre - wxPoint(90, 67), wxSize(180, 135)));
        else if (kind == 1)
            shape = std::make_unique<Circle>(centre, &host);
        else
            shape = std::make_unique<Hex>(centre, kind - 2, &host);
        shape->m_canvas = &host;
        return shape;
    };
    const wxPoint heads[] = {{400, 120}, {130, 380}, {-250, -20}, {125, 77}, {410, -333}};
    const wxPoint moves[] = {{3, 2}, {-7, 11}, {-500, -400}, {1234, -987}, {-101, -66}};
    for (int style : {1, 2, 3, 4, 7})
        for (int tailKind = 0; tailKind < 4; ++tailKind)
            for (int headKind = 0; headKind < 4; ++headKind)
                for (const wxPoint& headAt : heads)
                    for (const wxPoint& delta : moves)
                    {
                        SCOPED_TRACE(testing::Message()
                                     << "style " << style << ", kinds " << tailKind << "/"
                                     << headKind << ", head at " << headAt.x << "," << headAt.y
                                     << ", moved " << delta.x << "," << delta.y);
                        const wxPoint tailAt(120, 70);
                        auto tailA = make(tailKind, tailAt), headA = make(headKind, headAt);
                        auto tailB = make(tailKind, tailAt), headB = make(headKind, headAt);
                        ArrowPtr routed(new Arrow(tailA.get(), headA.get(), style));
                        ArrowPtr moved(new Arrow(tailB.get(), headB.get(), style));
                        {
                            const Shape::ArrowsHeld held;
                            tailA->Move(delta);
                            headA->Move(delta);
                            tailB->Move(delta);
                            headB->Move(delta);
                        }
                        routed->Recompute();
                        moved->MoveWithEnds(delta);
                        EXPECT_EQ(moved->m_hidden, routed->m_hidden);
                        EXPECT_EQ(moved->m_tailPt, routed->m_tailPt);
                        EXPECT_EQ(moved->m_headPt, routed->m_headPt);
                        for (int i = 0; i < 4; ++i)
                            EXPECT_EQ(moved->m_path[i], routed->m_path[i]) << "point " << i;
                        EXPECT_EQ(moved->m_rect, routed->m_rect);
                        EXPECT_EQ(moved->m_direction, routed->m_direction);
                    }
}

namespace
{

// Ends of random kinds, sizes and places for the randomized routing tests:
// rectangles from tiny to large, circles, hexagons of both styles and lines
// (whose box is that of their start), near and over one another, on either
// side of the page's edges.
class RandomEnds
{
public:
    explicit RandomEnds(unsigned seed) : m_random(seed) {}

    int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    wxPoint Point(int from, int to) { return wxPoint(Random(from, to), Random(from, to)); }

    std::unique_ptr<Shape> Make(int kind, const wxPoint& at)
    {
        std::unique_ptr<Shape> shape;
        switch (kind)
        {
        case 0:
            shape = MakeRect(wxRect(at, wxSize(Random(1, 300), Random(1, 250))));
            break;
        case 1:
            shape = std::make_unique<Circle>(at, &m_host);
            break;
        case 2:
        case 3:
            shape = std::make_unique<Hex>(at, kind - 2, &m_host);
            break;
        default:
            shape = std::make_unique<Line>(at, at + Point(-200, 200), &m_host);
            break;
        }
        shape->m_canvas = &m_host;
        return shape;
    }
    std::unique_ptr<Shape> Make() { return Make(Random(0, 4), Point(-300, 900)); }
    int Style()
    {
        const int styles[] = {1, 2, 2, 3, 4, 7};
        return styles[Random(0, 5)];
    }

private:
    std::mt19937 m_random;
    FakeShapeHost m_host;
};

} // namespace

// Whatever routes came before, routing an arrow again gives the route of a
// new arrow between its ends: its ends moved one at a time, in random steps
// that pass over, into and away from each other.
TEST(ArrowRouting, RoutingAgainGivesTheRouteOfANewArrow)
{
    RandomEnds ends(7);
    for (int i = 0; i < 4000; ++i)
    {
        auto tail = ends.Make();
        auto head = ends.Make();
        ArrowPtr arrow(new Arrow(tail.get(), head.get(), ends.Style()));
        bool same = true;
        for (int step = 0; step < 6 && same; ++step)
        {
            (ends.Random(0, 1) ? tail : head)->Move(ends.Point(-120, 120));
            const testing::AssertionResult result = RouteCheck::RoutedAnew(*arrow);
            EXPECT_TRUE(result) << "case " << i << ", step " << step;
            same = result;
        }
        if (!same)
            break;
    }
}

// Moving an arrow along with both its ends gives what routing it anew at the
// new place gives, for random ends moved by random offsets, across the
// page's edges too.
TEST(ArrowRouting, AnArrowMovedWithBothEndsIsRoutedAsANewOneThere)
{
    RandomEnds ends(11);
    for (int i = 0; i < 150000; ++i)
    {
        // Half of the heads near their tails, over them or just apart.
        auto tail = ends.Make();
        auto head =
            ends.Random(0, 1)
                ? ends.Make()
                : ends.Make(ends.Random(0, 4), tail->m_rect.GetTopLeft() + ends.Point(-150, 150));
        ArrowPtr arrow(new Arrow(tail.get(), head.get(), ends.Style()));
        const wxPoint delta = ends.Random(0, 1) ? ends.Point(-900, 900) : ends.Point(-40, 40);
        {
            const Shape::ArrowsHeld held;
            tail->Move(delta);
            head->Move(delta);
        }
        arrow->MoveWithEnds(delta);
        const testing::AssertionResult result = RouteCheck::RoutedAnew(*arrow);
        EXPECT_TRUE(result) << "case " << i << ", moved by " << RouteCheck::Text(delta);
        if (!result)
            break;
    }
}
