// The tool cursors of a page: the pictures of the cursor slots (compiled in,
// with their hot spots) and the slot or stock cursor each tool shows.
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

#include <vector>

// The cursor a tool shows: a slot of the page's cursors, or a stock cursor
// when slot is negative.
struct ToolCursor
{
    int slot;
    wxStockCursor stock;
};

class ToolCursors
{
public:
    // Number of cursor slots (slot 6 is never built).
    static constexpr int kCount = 15;
    // The cursors that hovering shows: over an object that can be moved, and
    // over an icon or a line end that can be taken.
    static constexpr int kMoveSlot = 10;
    static constexpr int kHandSlot = 11;

    static ToolCursor ForTool(int tool);
    // The picture of a cursor slot with its hot spot set as image options
    // (none where the picture's top-left corner is the hot spot); an invalid
    // image for slot 6, which is never built.
    static wxImage Picture(int slot);
    // The cursors of every slot, an empty cursor where a slot has none.
    static std::vector<wxCursor> Build();
};
