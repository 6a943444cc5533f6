/*
 * Lays out the shapes of a new model and adds them to a page. Place only computes: it walks the
 * five counts with the row table kRows and yields positions in order. A running cursor makes each
 * kind start 50 below the last row of the kind before. Fill turns each placement into the page's
 * add call for its kind while a ScrollRangeBatch on the page is alive.
 */
#include "app/NewModelLayout.h"

#include <algorithm>

#include "canvas/HexlumeCanvas.h"

namespace
{

// The rows of one kind. Row r lies at base + top + pitch * r, where base is
// the running cursor (0 for the hexagons, which always come first); the
// cursor then moves 50 below the last row.
struct KindRows
{
    // Only the hexagons set this: their rows start from 0, not from the cursor.
    bool fromTop;
    int top;
    int pitch;
    int evenX;
    int oddX;
    // Horizontal distance between neighbours in a row.
    int step;
};

constexpr int kRowLength = 10;

const KindRows kRows[] = {
    {true, 100, 160, 100, 190, 180},  // hexagons
    {false, 100, 180, 100, 200, 200}, // flat hexagons
    {false, 110, 147, 110, 110, 190}, // rectangles
    {false, 110, 147, 110, 110, 190}, // rounded rectangles
    {false, 100, 160, 100, 192, 185}, // circles
};

} // namespace

std::vector<NewModelLayout::Placement> NewModelLayout::Place(const Counts& counts)
{
    std::vector<Placement> placements;
    int cursor = 0;
    for (size_t i = 0; i < counts.size(); ++i)
    {
        const int n = counts[i];
        if (n <= 0)
            continue;
        const KindRows& rows = kRows[i];
        const int kind = static_cast<int>(i) + 1;
        // Every row of a kind has the same length, n itself when n is below ten. Example: 12
        // hexagons make 2 rows, 10 at y 100 from x 100 to 1720 and 2 at y 260 with x 190 and 370.
        // The cursor becomes 310, so 3 rectangles follow at y 420, x 110, 300 and 490.
        const int rowLength = std::min(n, kRowLength);
        const int rowCount = (n + rowLength - 1) / rowLength;
        const int base = rows.fromTop ? 0 : cursor;
        int placed = 0;
        for (int r = 0; r < rowCount; ++r)
        {
            const int y = base + rows.top + rows.pitch * r;
            int x = r % 2 == 0 ? rows.evenX : rows.oddX;
            // placed cuts the last row short when n is not a multiple of the row length.
            for (int c = 0; c < rowLength && placed < n; ++c, ++placed, x += rows.step)
                placements.push_back({kind, wxPoint(x, y)});
        }
        cursor = base + rows.top + rows.pitch * (rowCount - 1) + 50;
    }
    return placements;
}

void NewModelLayout::Fill(HexlumeCanvas& page, const Counts& counts)
{
    // Alive for the whole loop and ends when Fill returns.
    const HexlumeCanvas::ScrollRangeBatch batch(page);
    for (const Placement& placement : Place(counts))
    {
        const int x = placement.pt.x;
        const int y = placement.pt.y;
        switch (placement.kind)
        {
        case 1:
            page.AddHexagon(x, y);
            break;
        case 2:
            page.AddFlatHexagon(x, y);
            break;
        case 3:
            page.AddRectangle(x, y, 0);
            break;
        case 4:
            page.AddRectangle(x, y, 2);
            break;
        case 5:
            page.AddCircle(x, y);
            break;
        // Place makes only kinds 1 to 5, so no placement from it reaches this case.
        default:
            break;
        }
    }
}
