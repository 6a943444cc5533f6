#include "canvas/FreeSpot.h"

#include <algorithm>
#include <utility>

namespace
{

// The rows of the first band a search looks at, when its places are lower;
// each band that has no room is followed by one twice as high, up to the
// largest, so that a page holding one huge obstacle takes a few bands only.
constexpr long long kFirstBand = 1024;
constexpr long long kLargestBand = 1LL << 30;

// The highest bit of a height of at least 1.
int HeightClass(int height)
{
    int k = 0;
    while ((height >> (k + 1)) != 0)
        ++k;
    return k;
}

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

// Up to this many obstacles, scanning the rows that can be free is quicker
// than building the tree of column counts (a batch's search meets a row or
// two of shapes at a time).
constexpr size_t kFew = 24;

// The first free corner, row by row from the left, jumping past each obstacle
// met: an obstacle passed in a row never blocks it again, so a row takes at
// most as many passes as there are obstacles.
wxPoint ScanRows(const std::vector<Blocked>& blocked, const std::vector<long long>& rows,
                 long long lastX)
{
    for (long long y : rows)
    {
        long long x = 0;
        bool moved = true;
        while (moved && x <= lastX)
        {
            moved = false;
            for (const Blocked& b : blocked)
            {
                if (b.y0 <= y && y <= b.y1 && b.x0 <= x && x <= b.x1)
                {
                    x = b.x1 + 1;
                    moved = true;
                }
            }
        }
        if (x <= lastX)
            return wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    return wxPoint(-1, -1);
}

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
        if (b.x0 > b.x1 || b.y0 > b.y1)
            continue;
        blocked.push_back(b);
    }
    // Going down, the obstacles met by a row change only where one starts to
    // be met (which can only block more) or where one stops being met. So a
    // row can only be free where the page starts or right below an obstacle:
    // every other row is at least as blocked as the row above it.
    std::vector<long long> rows;
    rows.reserve(blocked.size() + 1);
    rows.push_back(0);
    for (const Blocked& b : blocked)
        if (b.y1 + 1 <= lastY)
            rows.push_back(b.y1 + 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    if (blocked.size() <= kFew)
        return ScanRows(blocked, rows, lastX);

    std::vector<long long> bounds{0, lastX + 1};
    bounds.reserve(2 * blocked.size() + 2);
    for (const Blocked& b : blocked)
    {
        bounds.push_back(b.x0);
        bounds.push_back(b.x1 + 1);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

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

FreeSpotSearch::FreeSpotSearch(const std::vector<wxRect>& obstacles, int width, int depth)
    : m_width(width), m_depth(depth)
{
    for (const wxRect& r : obstacles)
        Add(r);
}

void FreeSpotSearch::Add(const wxRect& obstacle)
{
    // A rectangle without area blocks nothing.
    if (obstacle.width <= 0 || obstacle.height <= 0)
        return;
    m_byTop[HeightClass(obstacle.height)].emplace(obstacle.y, obstacle);
}

void FreeSpotSearch::Gather(long long first, long long last, std::vector<wxRect>& out) const
{
    out.clear();
    for (size_t k = 0; k < m_byTop.size(); ++k)
    {
        const std::multimap<long long, wxRect>& byTop = m_byTop[k];
        if (byTop.empty())
            continue;
        // The rectangles of this class are less than 2^(k + 1) high.
        const long long reach = (1LL << (k + 1)) - 1;
        for (auto it = byTop.lower_bound(first - reach + 1); it != byTop.end() && it->first <= last;
             ++it)
        {
            const wxRect& r = it->second;
            const long long top = std::max<long long>(r.y, first);
            const long long bottom = std::min(static_cast<long long>(r.y) + r.height - 1, last);
            if (top > bottom)
                continue;
            // Counted from the first row, which keeps them within an int.
            out.emplace_back(r.x, static_cast<int>(top - first), r.width,
                             static_cast<int>(bottom - top + 1));
        }
    }
}

wxPoint FreeSpotSearch::Find(const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0)
        return wxPoint(0, 0);
    const int width = std::max(m_width, size.x);
    const long long h = size.y;
    const long long lastTop = static_cast<long long>(m_depth) - h;
    const std::pair<int, int> key(size.x, size.y);
    const auto resume = m_resume.find(key);
    long long top = resume == m_resume.end() ? 0 : resume->second;
    long long band = std::max(kFirstBand, h);
    while (top <= lastTop)
    {
        const long long bandLast = std::min(top + band - 1, lastTop);
        // The places starting in the band's rows reach h - 1 rows below it.
        Gather(top, bandLast + h - 1, m_near);
        const wxPoint spot =
            FindFreeSpotAmong(m_near, wxSize(width, static_cast<int>(bandLast - top + h)), size);
        if (spot.y >= 0)
        {
            const long long y = top + spot.y;
            m_resume[key] = y;
            return wxPoint(spot.x, static_cast<int>(y));
        }
        top = bandLast + 1;
        band = std::min(2 * band, kLargestBand);
    }
    return wxPoint(-1, -1);
}
