#include "FreeSpot.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{

// An obstacle as the places it blocks: every top-left corner x in [x0, x1] of
// every row y in [y0, y1] (both already cut to the rows and columns a place
// can start in).
struct Blocked
{
    long long x0;
    long long x1;
    long long y0;
    long long y1;
};

} // namespace

wxPoint FindFreeSpotAmong(const std::vector<wxRect>& obstacles, const wxSize& area,
                          const wxSize& size)
{
    const wxPoint none(-1, -1);
    const long long w = size.x;
    const long long h = size.y;
    // The last column and row a place can start in.
    const long long lastX = static_cast<long long>(area.x) - w;
    const long long lastY = static_cast<long long>(area.y) - h;
    if (lastX < 0 || lastY < 0)
        return none;
    // A place without area meets nothing.
    if (w <= 0 || h <= 0)
        return wxPoint(0, 0);

    // A place at (x, y) meets an obstacle when x <= right, x + w - 1 >= left
    // and the same holds for the rows.
    std::vector<Blocked> blocked;
    blocked.reserve(obstacles.size());
    for (const wxRect& r : obstacles)
    {
        if (r.width <= 0 || r.height <= 0)
            continue;
        Blocked b;
        b.x0 = std::max(0LL, static_cast<long long>(r.x) - w + 1);
        b.x1 = std::min(lastX, static_cast<long long>(r.x) + r.width - 1);
        b.y0 = std::max(0LL, static_cast<long long>(r.y) - h + 1);
        b.y1 = std::min(lastY, static_cast<long long>(r.y) + r.height - 1);
        if (b.x0 <= b.x1 && b.y0 <= b.y1)
            blocked.push_back(b);
    }

    // Going down, the obstacles met by a row change only where one starts to
    // be met (which can only block more) or where one stops being met. So a
    // row can only be free where the page starts or right below an obstacle:
    // every other row is at least as blocked as the row above it.
    std::vector<long long> rows{0};
    for (const Blocked& b : blocked)
        if (b.y1 + 1 <= lastY)
            rows.push_back(b.y1 + 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    std::vector<const Blocked*> byFirstRow;
    std::vector<const Blocked*> byLastRow;
    byFirstRow.reserve(blocked.size());
    for (const Blocked& b : blocked)
        byFirstRow.push_back(&b);
    byLastRow = byFirstRow;
    std::sort(byFirstRow.begin(), byFirstRow.end(),
              [](const Blocked* a, const Blocked* b) { return a->y0 < b->y0; });
    std::sort(byLastRow.begin(), byLastRow.end(),
              [](const Blocked* a, const Blocked* b) { return a->y1 < b->y1; });

    // The blocked columns of the current row, by their first column.
    std::multiset<std::pair<long long, long long>> columns;
    size_t nextIn = 0;
    size_t nextOut = 0;
    for (long long y : rows)
    {
        while (nextIn < byFirstRow.size() && byFirstRow[nextIn]->y0 <= y)
        {
            columns.emplace(byFirstRow[nextIn]->x0, byFirstRow[nextIn]->x1);
            ++nextIn;
        }
        while (nextOut < byLastRow.size() && byLastRow[nextOut]->y1 < y)
        {
            columns.erase(columns.find({byLastRow[nextOut]->x0, byLastRow[nextOut]->x1}));
            ++nextOut;
        }
        // The leftmost column that no blocked run covers.
        long long x = 0;
        for (const auto& run : columns)
        {
            if (run.first > x || x > lastX)
                break;
            x = std::max(x, run.second + 1);
        }
        if (x <= lastX)
            return wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    return none;
}
