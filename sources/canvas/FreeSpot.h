// Where a rectangle of a given size fits on a page without covering any
// obstacle: the first free top-left corner in row order (rows from the top,
// then from the left within a row), inside an area that starts at (0, 0).
//
// Rectangles cover the pixels x to x + width - 1 and y to y + height - 1, as
// wxRect::Intersects sees them: a rectangle without area covers nothing, and
// touching an obstacle's edge is free.
#pragma once

#include <wx/gdicmn.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

// The top-left corner of the first place of the given size inside area (both
// from the origin) that meets none of the obstacles, or (-1, -1) when there is
// none. The answer is the smallest row y, and in it the smallest x, of such a
// place; a row is only looked at when an obstacle stops crossing it, so the
// cost grows with the number of obstacles, not with the page's height.
wxPoint FindFreeSpotAmong(const std::vector<wxRect>& obstacles, const wxSize& area,
                          const wxSize& size);

// The free-spot search of a page, whose rows go on below its area: a place
// that the area holds is the one FindFreeSpotAmong gives, and when it holds
// none, the first free place in the rows below is taken, down to a depth no
// place reaches past. A place wider than the page starts its rows at x = 0.
//
// One search serves a whole batch of additions (a list of texts, a paste),
// each placed object being added as an obstacle: since obstacles only come,
// a size never finds room above where it last found some, and its next search
// starts from that row. A search looks at the obstacles near the rows it
// tries, not at the whole page, so a batch takes time about linear in its
// length.
class FreeSpotSearch
{
public:
    // The obstacles of the page, the width of its rows and their depth.
    FreeSpotSearch(const std::vector<wxRect>& obstacles, int width, int depth);

    // The top-left corner of the first free place of the given size, in row
    // order from (0, 0); (-1, -1) only when no row above the depth is free.
    wxPoint Find(const wxSize& size);
    void Add(const wxRect& obstacle);

private:
    // The obstacles meeting the rows first to last (both included), cut to
    // those rows.
    void Gather(long long first, long long last, std::vector<wxRect>& out) const;

    int m_width;
    int m_depth;
    // The obstacles by the height class (the highest bit of the height) and
    // then by top row: those meeting a row band are found among the few whose
    // top lies at most twice their class's height above it.
    std::array<std::multimap<long long, wxRect>, 32> m_byTop;
    // Where the last search of each size found room.
    std::map<std::pair<int, int>, long long> m_resume;
    // The obstacles near the rows being searched, kept to save allocations.
    std::vector<wxRect> m_near;
};
