#include "canvas/HexMagnet.h"

#include <algorithm>
#include <cmath>

#include "shapes/Geometry.h"
#include "shapes/Hex.h"

namespace
{

constexpr int kSides = 6;

// The movement's direction in degrees, 0 rightward and 90 straight down.
double DirectionDegrees(const wxPoint& delta)
{
    double angle = std::atan2(double(delta.y), double(delta.x)) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360.0;
    return angle;
}

// The box of a vertex list as the magnet measures it: its width and height are
// the spans, one less than the bounding rectangle's.
wxRect VertexBox(const std::vector<wxPoint>& vertices)
{
    int minX = vertices[0].x;
    int maxX = minX;
    int minY = vertices[0].y;
    int maxY = minY;
    for (const wxPoint& pt : vertices)
    {
        minX = std::min(minX, pt.x);
        maxX = std::max(maxX, pt.x);
        minY = std::min(minY, pt.y);
        maxY = std::max(maxY, pt.y);
    }
    return wxRect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

int HexMagnet::GetHexEdgeIndex(const wxPoint& delta)
{
    const double angle = DirectionDegrees(delta);
    return std::min(kSides - 1, int(angle / 60.0));
}

int HexMagnet::GetFlatHexEdgeIndex(const wxPoint& delta)
{
    const double angle = DirectionDegrees(delta);
    if (angle < 30 || angle >= 330)
        return 0;
    return std::min(kSides - 1, int((angle + 30.0) / 60.0));
}

bool HexMagnet::Snap(const std::vector<Shape*>& freeShapes, Hex* hex, int edge, double maxDistance,
                     const wxString& kind)
{
    // A vertex list of another length (only a damaged file can make one) has
    // no edges to match.
    if (!hex || hex->m_vertices.size() != kSides || freeShapes.empty())
        return false;
    edge = ((edge % kSides) + kSides) % kSides;
    const int reach = int(maxDistance);
    const wxRect searchBox = VertexBox(hex->m_vertices).Inflate(reach, reach);
    const int facing = (edge + 3) % kSides;
    const std::vector<wxPoint>& dragged = hex->m_vertices;

    const Hex* pBest = nullptr;
    double bestDistance = maxDistance;
    for (Shape* pShape : freeShapes)
    {
        auto* pOther = dynamic_cast<const Hex*>(pShape);
        if (!pOther || pOther == hex)
            continue;
        // One hexagon of the other kind on the page turns the magnet off.
        if (pOther->m_objName != kind)
            return false;
        if (pOther->m_vertices.size() != kSides ||
            !VertexBox(pOther->m_vertices).Intersects(searchBox))
            continue;
        const double distance = SegmentToSegmentDistance(
            dragged[edge], dragged[(edge + 1) % kSides], pOther->m_vertices[facing],
            pOther->m_vertices[(facing + 1) % kSides]);
        // Edges that already touch hold the hexagon where it is.
        if (distance < bestDistance && distance > 1)
        {
            pBest = pOther;
            bestDistance = distance;
        }
    }
    if (!pBest)
        return false;
    hex->Move(pBest->m_vertices[facing] - dragged[(edge + 1) % kSides]);
    return true;
}
