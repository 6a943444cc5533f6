// The hexagon magnet: which edge a drag movement chooses for pointy and flat
// hexagons and when a dragged hexagon snaps onto a neighbour, on a list of
// free shapes without a page; then on a page, where only a hexagon dragged
// alone with the magnet on snaps.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "CanvasInput.h"
#include "canvas/HexMagnet.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"

namespace
{

// Free shapes owned by the test, listed in order as a page lists them.
class FreeShapes
{
public:
    Hex* AddHex(const wxPoint& centre, int style = 0)
    {
        return Keep(std::make_unique<Hex>(centre, style, nullptr));
    }
    template <class T> T* Keep(std::unique_ptr<T> shape)
    {
        T* raw = shape.get();
        m_owned.push_back(std::move(shape));
        m_list.push_back(raw);
        return raw;
    }
    const std::vector<Shape*>& List() const { return m_list; }

private:
    std::vector<std::unique_ptr<Shape>> m_owned;
    std::vector<Shape*> m_list;
};

// Where a hexagon of the given style centred at centre has its vertices.
std::vector<wxPoint> VerticesAt(const wxPoint& centre, int style = 0)
{
    return Hex(centre, style, nullptr).m_vertices;
}

const wxPoint kNeighbour(500, 500);
// Where a pointy hexagon lies against the neighbour's lower-right side (its
// edge 0 on the neighbour's edge 3), and a flat one against the right side.
const wxPoint kPointyHeld = kNeighbour + wxPoint(86, 149);
const wxPoint kFlatHeld = kNeighbour + wxPoint(150, 86);

} // namespace

TEST(HexMagnet, EdgeChosenByTheDirectionOfTheMovement)
{
    struct Case
    {
        wxPoint delta;
        int pointy;
        int flat;
    };
    // 0 degrees is rightward, 90 straight down.
    const Case cases[] = {
        {{0, 0}, 0, 0},    {{3, 0}, 0, 0},   {{10, 5}, 0, 0},   {{10, 10}, 0, 1},
        {{5, 10}, 1, 1},   {{0, 10}, 1, 2},  {{-5, 10}, 1, 2},  {{-10, 10}, 2, 2},
        {{-10, 3}, 2, 3},  {{-10, 0}, 3, 3}, {{-10, -3}, 3, 3}, {{-10, -10}, 3, 4},
        {{-5, -10}, 4, 4}, {{0, -10}, 4, 5}, {{5, -10}, 4, 5},  {{10, -10}, 5, 5},
        {{10, -3}, 5, 0},  {{10, -1}, 5, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(HexMagnet::GetHexEdgeIndex(c.delta), c.pointy) << c.delta.x << ", " << c.delta.y;
        EXPECT_EQ(HexMagnet::GetFlatHexEdgeIndex(c.delta), c.flat)
            << c.delta.x << ", " << c.delta.y;
    }
}

TEST(HexMagnet, HexagonDraggedAlongANeighbourStaysHeldAgainstIt)
{
    for (int style : {0, 1})
    {
        const wxPoint held = style == 0 ? kPointyHeld : kFlatHeld;
        FreeShapes shapes;
        shapes.AddHex(kNeighbour, style);
        Hex* pDragged = shapes.AddHex(held, style);
        const wxString kind = style == 0 ? "HEX" : "FLATHEX";

        // A step of 3 pixels to the right (edge 0) leaves the parallel edges
        // about 1.5 pixels apart: the magnet puts the hexagon back.
        pDragged->Move(wxPoint(3, 0));
        const int edge = style == 0 ? HexMagnet::GetHexEdgeIndex(wxPoint(3, 0))
                                    : HexMagnet::GetFlatHexEdgeIndex(wxPoint(3, 0));
        EXPECT_TRUE(HexMagnet::Snap(shapes.List(), pDragged, edge, 50, kind)) << kind;
        EXPECT_EQ(pDragged->m_vertices, VerticesAt(held, style)) << kind;
        EXPECT_EQ(pDragged->m_rect, Hex(held, style, nullptr).m_rect) << kind;
    }
}

TEST(HexMagnet, GapBelowTheLimitClosesAndOthersStay)
{
    // The neighbour's edge 3 faces down and to the right; its outward normal
    // is about (51, 86) / 100, so an offset of k (51, 86) / 100 opens a gap
    // of about k pixels between the two edges.
    struct Case
    {
        wxPoint offset;
        bool snaps;
    };
    const Case cases[] = {
        {{15, 26}, true},  // 30 pixels: closes
        {{25, 43}, true},  // just under 50
        {{26, 44}, false}, // just over 50
        {{31, 52}, false}, // 60
        {{0, 1}, false},   // under 1 pixel: already touching
        {{0, 0}, false},   // touching
    };
    for (const Case& c : cases)
    {
        FreeShapes shapes;
        shapes.AddHex(kNeighbour);
        Hex* pDragged = shapes.AddHex(kPointyHeld + c.offset);
        EXPECT_EQ(HexMagnet::Snap(shapes.List(), pDragged, 0, 50, "HEX"), c.snaps)
            << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(pDragged->m_vertices, VerticesAt(c.snaps ? kPointyHeld : kPointyHeld + c.offset))
            << c.offset.x << ", " << c.offset.y;
    }
}

TEST(HexMagnet, AFreeHexagonOfTheOtherKindAnywhereTurnsTheMagnetOff)
{
    for (int style : {0, 1})
    {
        const wxString kind = style == 0 ? "HEX" : "FLATHEX";
        const wxPoint held = style == 0 ? kPointyHeld : kFlatHeld;
        FreeShapes shapes;
        shapes.AddHex(kNeighbour, style);
        Hex* pDragged = shapes.AddHex(held + wxPoint(15, 26), style);
        // Far away, and after the neighbour in the list.
        shapes.AddHex(wxPoint(1800, 1800), 1 - style);
        EXPECT_FALSE(HexMagnet::Snap(shapes.List(), pDragged, 0, 50, kind)) << kind;
        EXPECT_EQ(pDragged->m_vertices, VerticesAt(held + wxPoint(15, 26), style)) << kind;
    }
}

TEST(HexMagnet, OnlyHexagonsAttract)
{
    FreeShapes shapes;
    // A circle whose box covers where the neighbour's facing edge would be.
    shapes.Keep(std::make_unique<Circle>(kNeighbour, nullptr));
    Hex* pDragged = shapes.AddHex(kPointyHeld + wxPoint(15, 26));
    EXPECT_FALSE(HexMagnet::Snap(shapes.List(), pDragged, 0, 50, "HEX"));
    EXPECT_FALSE(HexMagnet::Snap({}, pDragged, 0, 50, "HEX"));
    EXPECT_FALSE(HexMagnet::Snap(shapes.List(), nullptr, 0, 50, "HEX"));
}

TEST(HexMagnet, OfTwoNeighboursAtTheSameDistanceTheFirstListedWins)
{
    // Edge 2 (the right side) of the dragged hexagon faces the left sides of
    // two neighbours, both 30 pixels away, one 40 pixels higher and one 40
    // lower.
    const wxPoint dragged(500, 500);
    const wxPoint upper = dragged + wxPoint(172 + 30, -40);
    const wxPoint lower = dragged + wxPoint(172 + 30, 40);
    ASSERT_EQ(HexMagnet::GetHexEdgeIndex(wxPoint(-10, 10)), 2);
    for (bool upperFirst : {true, false})
    {
        FreeShapes shapes;
        Hex* pDragged = shapes.AddHex(dragged);
        shapes.AddHex(upperFirst ? upper : lower);
        shapes.AddHex(upperFirst ? lower : upper);
        EXPECT_TRUE(HexMagnet::Snap(shapes.List(), pDragged, 2, 50, "HEX"));
        // The right side lands on the winner's left side.
        const wxPoint expected = dragged + wxPoint(30, upperFirst ? -40 : 40);
        EXPECT_EQ(pDragged->m_vertices, VerticesAt(expected)) << upperFirst;
    }
}

// ---------------------------------------------------------------- on the page

namespace
{

class MagnetDragTest : public InputCanvasTest
{
};

} // namespace

TEST_F(MagnetDragTest, ADraggedHexagonSnapsOnlyWhenTheMagnetIsOnAndItMovesAlone)
{
    struct Case
    {
        const char* what;
        bool magnet;
        bool alone;
        bool otherKindFree;
        bool neighbourClustered;
        bool otherKindClustered;
        bool snaps;
    };
    const Case cases[] = {
        {"magnet on", true, true, false, false, false, true},
        {"magnet off", false, true, false, false, false, false},
        {"two selected", true, false, false, false, false, false},
        {"a flat hexagon on the page", true, true, true, false, false, false},
        // Cluster members are no candidates: one does not attract, and one of
        // the other kind does not turn the magnet off.
        {"the neighbour a member of a cluster", true, true, false, true, false, false},
        {"a flat hexagon in a cluster", true, true, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_canvas->ClearModel();
        m_canvas->m_magnet = c.magnet;
        Hex* pNeighbour = AddHex(kNeighbour);
        Hex* pDragged = AddHex(kPointyHeld);
        Shape* pOther = AddRect(wxRect(1500, 1500, 180, 135));
        if (c.otherKindFree)
            AddHex(wxPoint(1700, 300), 1);
        // Clusters that hold their members but not the point pressed.
        if (c.neighbourClustered)
            AddCluster(wxRect(300, 300, 290, 320), {pNeighbour});
        if (c.otherKindClustered)
            AddCluster(wxRect(1550, 150, 300, 300), {AddHex(wxPoint(1700, 300), 1)});
        if (!c.alone)
            SelectAll({pOther});
        const wxPoint press = kPointyHeld;
        Press(press);
        // As an Alt-click would have added it.
        if (!c.alone)
            SelectAll({pOther});
        DragTo(press + wxPoint(3, 0));
        Release(press + wxPoint(3, 0));
        EXPECT_EQ(pDragged->m_vertices,
                  VerticesAt(c.snaps ? kPointyHeld : kPointyHeld + wxPoint(3, 0)));
        EXPECT_FALSE(pDragged->m_isClustered);
    }
}
