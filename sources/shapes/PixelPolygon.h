// Which pixels the toolkit's polygon region (wxRegion of points, odd-even
// rule) holds, answered from the polygon itself: hit tests and outline
// crossings of hexagons, circles and elliptic clusters need no region, which
// the toolkit makes by drawing the polygon into a bitmap of its size and
// reading the pixels back (tens of microseconds, and a few kilobytes, each).
//
// The region is the toolkit's raster of the polygon without antialiasing:
// each pixel row is sampled at 127/256 below its top; an edge counts on the
// rows from its upper end to the row above its lower end (horizontal edges
// on none); where it crosses the sample line, in 1/256 pixel rounded down,
// is rounded to the nearest pixel boundary (halves going left); the crossings
// taken in order pair up into spans [left, right), and two spans at most one
// pixel apart join. The tests compare this pixel by pixel with the toolkit.
#pragma once

#include <wx/gdicmn.h>

#include <cstddef>

namespace PixelPolygon
{

// Whether the region of the polygon of count points holds the pixel pt. A
// polygon of fewer than three points makes no region (the toolkit's region
// then holds no data): false here, see Shape::Contains for what callers make
// of that.
bool Contains(const wxPoint* points, size_t count, const wxPoint& pt);

// The 32 corners of the ellipse that circles and elliptic clusters use as
// their region: inscribed in rect (normalised) grown by a pixel all round,
// corner i at the angle i * 2 pi / 32 from the centre, offsets truncated.
constexpr size_t kEllipseCorners = 32;
void EllipseCorners(const wxRect& rect, wxPoint corners[kEllipseCorners]);

} // namespace PixelPolygon
