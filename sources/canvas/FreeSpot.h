// Where a rectangle of a given size fits on a page without covering any
// obstacle: the first free top-left corner in row order (rows from the top,
// then from the left within a row), inside an area that starts at (0, 0).
//
// Rectangles cover the pixels x to x + width - 1 and y to y + height - 1, as
// wxRect::Intersects sees them: a rectangle without area covers nothing, and
// touching an obstacle's edge is free.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

// The top-left corner of the first place of the given size inside area (both
// from the origin) that meets none of the obstacles, or (-1, -1) when there is
// none. The answer is the smallest row y, and in it the smallest x, of such a
// place; a row is only looked at when an obstacle stops crossing it, so the
// cost grows with the number of obstacles, not with the page's height.
wxPoint FindFreeSpotAmong(const std::vector<wxRect>& obstacles, const wxSize& area,
                          const wxSize& size);
