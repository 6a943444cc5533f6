#include "canvas/FreeSpot.h"

#include <algorithm>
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

// How many obstacles block each run of columns, with the leftmost run that
// none blocks. The columns are cut into runs at every obstacle's first column
// and one past its last, so that each run is blocked by the same obstacles
// all along. A tree of ranges: each node keeps what was added to its whole
// range and the least count found under it.
class ColumnCounts
{
public:
    explicit ColumnCounts(std::vector<long long> bounds) : m_bounds(std::move(bounds))
    {
        m_runs = m_bounds.size() - 1;
        m_added.assign(4 * m_runs, 0);
        m_least.assign(4 * m_runs, 0);
    }

    void Add(long long first, long long last, int delta)
    {
        Add(1, 0, m_runs - 1, Run(first), Run(last + 1) - 1, delta);
    }

    // The first column of the leftmost run that no obstacle blocks, or -1.
    long long FirstFree() const
    {
        if (m_least[1] > 0)
            return -1;
        size_t node = 1;
        size_t low = 0;
        size_t high = m_runs - 1;
        int above = 0;
        while (low < high)
        {
            above += m_added[node];
            const size_t middle = (low + high) / 2;
            if (above + m_least[2 * node] == 0)
            {
                node = 2 * node;
                high = middle;
            }
            else
            {
                node = 2 * node + 1;
                low = middle + 1;
            }
        }
        return m_bounds[low];
    }

private:
    size_t Run(long long column) const
    {
        return std::lower_bound(m_bounds.begin(), m_bounds.end(), column) - m_bounds.begin();
    }

    void Add(size_t node, size_t low, size_t high, size_t first, size_t last, int delta)
    {
        if (last < low || high < first)
            return;
        if (first <= low && high <= last)
        {
            m_added[node] += delta;
            m_least[node] += delta;
            return;
        }
        const size_t middle = (low + high) / 2;
        Add(2 * node, low, middle, first, last, delta);
        Add(2 * node + 1, middle + 1, high, first, last, delta);
        m_least[node] = m_added[node] + std::min(m_least[2 * node], m_least[2 * node + 1]);
    }

    std::vector<long long> m_bounds;
    size_t m_runs;
    std::vector<int> m_added;
    std::vector<int> m_least;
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
    std::vector<long long> bounds{0, lastX + 1};
    for (const wxRect& r : obstacles)
    {
        if (r.width <= 0 || r.height <= 0)
            continue;
        Blocked b;
        b.x0 = std::max(0LL, static_cast<long long>(r.x) - w + 1);
        b.x1 = std::min(lastX, static_cast<long long>(r.x) + r.width - 1);
        b.y0 = std::max(0LL, static_cast<long long>(r.y) - h + 1);
        b.y1 = std::min(lastY, static_cast<long long>(r.y) + r.height - 1);
        if (b.x0 > b.x1 || b.y0 > b.y1)
            continue;
        blocked.push_back(b);
        bounds.push_back(b.x0);
        bounds.push_back(b.x1 + 1);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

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
    byFirstRow.reserve(blocked.size());
    for (const Blocked& b : blocked)
        byFirstRow.push_back(&b);
    std::vector<const Blocked*> byLastRow = byFirstRow;
    std::sort(byFirstRow.begin(), byFirstRow.end(),
              [](const Blocked* a, const Blocked* b) { return a->y0 < b->y0; });
    std::sort(byLastRow.begin(), byLastRow.end(),
              [](const Blocked* a, const Blocked* b) { return a->y1 < b->y1; });

    ColumnCounts columns(std::move(bounds));
    size_t nextIn = 0;
    size_t nextOut = 0;
    for (long long y : rows)
    {
        for (; nextIn < byFirstRow.size() && byFirstRow[nextIn]->y0 <= y; ++nextIn)
            columns.Add(byFirstRow[nextIn]->x0, byFirstRow[nextIn]->x1, 1);
        for (; nextOut < byLastRow.size() && byLastRow[nextOut]->y1 < y; ++nextOut)
            columns.Add(byLastRow[nextOut]->x0, byLastRow[nextOut]->x1, -1);
        const long long x = columns.FirstFree();
        if (x >= 0 && x <= lastX)
            return wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    return none;
}
