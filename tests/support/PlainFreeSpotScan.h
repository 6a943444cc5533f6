// The plain free-spot scan that the fast search must agree with, kept apart so
// the tests and the benchmark measure and check the same thing.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

// Every row from the top; in a row, from x = 0, test the place against the
// obstacles in order and jump to the right edge of the first one it meets,
// until it fits or runs out of the area. (-1, -1) when nothing fits.
inline wxPoint ScanForFreeSpot(const std::vector<wxRect>& obstacles, const wxSize& area,
                               const wxSize& size)
{
    const int w = size.x;
    const int h = size.y;
    for (int y = 0; y + h <= area.y; ++y)
    {
        if (w > area.x)
            continue;
        int x = 0;
        while (true)
        {
            const wxRect place(x, y, w, h);
            const wxRect* pHit = nullptr;
            for (const wxRect& obstacle : obstacles)
            {
                if (place.Intersects(obstacle))
                {
                    pHit = &obstacle;
                    break;
                }
            }
            if (!pHit)
                return wxPoint(x, y);
            x = pHit->x + pHit->width;
            if (x + w > area.x)
                break;
        }
    }
    return wxPoint(-1, -1);
}
