/*
 * Gives each tool of the page the cursor it shows. A table pairs cursor slots with compiled-in
 * pictures and hot spots; Picture finds a slot's row and loads its image with the hot spot set as
 * image options, and Build turns every row into a cursor at its slot's index of a kCount-long
 * vector. ForTool maps a tool id either to one of those slots or, with a negative slot, to a stock
 * cursor, so the page indexes Build's vector with the slot ForTool returns.
 */
#include "canvas/ToolCursors.h"

#include "canvas/CommandIds.h"

#include "cursor_add_note.xpm"
#include "cursor_break_link.xpm"
#include "cursor_circle.xpm"
#include "cursor_colour.xpm"
#include "cursor_delete.xpm"
#include "cursor_erase_note.xpm"
#include "cursor_flat_hexagon.xpm"
#include "cursor_hand.xpm"
#include "cursor_hexagon.xpm"
#include "cursor_link.xpm"
#include "cursor_move.xpm"
#include "cursor_panning.xpm"
#include "cursor_rectangle.xpm"
#include "cursor_rounded_rectangle.xpm"

namespace
{

// A hot spot of -1 keeps the picture's default, its top-left corner.
struct CursorPicture
{
    // Index into the vector Build returns, below kCount.
    int slot;
    const char* const* xpm;
    int hotX;
    int hotY;
};

// Looked up by scanning, not by index: no row has slot 6, so Picture(6) returns an invalid image
// and Build leaves that slot's default cursor.
const CursorPicture kCursorPictures[] = {
    {0, cursor_flat_hexagon_xpm, 5, 5},
    {1, cursor_hexagon_xpm, -1, -1},
    {2, cursor_circle_xpm, -1, -1},
    {3, cursor_rectangle_xpm, -1, -1},
    {4, cursor_rounded_rectangle_xpm, -1, -1},
    {5, cursor_link_xpm, 5, 5},
    {7, cursor_break_link_xpm, 5, 5},
    {8, cursor_delete_xpm, 5, 5},
    {9, cursor_colour_xpm, 5, 5},
    {10, cursor_move_xpm, -1, -1},
    {11, cursor_hand_xpm, 16, 0},
    {12, cursor_add_note_xpm, 5, 5},
    {13, cursor_erase_note_xpm, 5, 5},
    {14, cursor_panning_xpm, 5, 5},
};

} // namespace

wxImage ToolCursors::Picture(int slot)
{
    for (const CursorPicture& picture : kCursorPictures)
    {
        if (picture.slot != slot)
            continue;
        wxImage image(picture.xpm);
        // Only hotX is checked, since each row gives both coordinates or neither; an image that
        // failed to load is returned unchanged.
        if (image.IsOk() && picture.hotX >= 0)
        {
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture.hotX);
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture.hotY);
        }
        return image;
    }
    return wxImage();
}

std::vector<wxCursor> ToolCursors::Build()
{
    // Each slot starts as a default cursor, which stays where no picture loads.
    std::vector<wxCursor> cursors(kCount, wxCursor());
    for (const CursorPicture& picture : kCursorPictures)
    {
        // Going through Picture means the cursor is built from an image that already carries its
        // hot spot options.
        const wxImage image = Picture(picture.slot);
        if (image.IsOk())
            cursors[picture.slot] = wxCursor(image);
    }
    return cursors;
}

// Both colour tools share slot 9, and every line and arrow tool shows the stock cross.
ToolCursor ToolCursors::ForTool(int tool)
{
    switch (tool)
    {
    case ID_CIRCLE:
        return {2, wxCURSOR_NONE};
    case ID_RECTANGLE:
        return {3, wxCURSOR_NONE};
    case ID_HEXAGON:
        return {1, wxCURSOR_NONE};
    case ID_FLAT_HEXAGON:
        return {0, wxCURSOR_NONE};
    case ID_ROUNDED_RECTANGLE:
        return {4, wxCURSOR_NONE};
    case ID_FREE_TITLE:
        // Typing a free title shows the text cursor.
        return {-1, wxCURSOR_IBEAM};
    case ID_DELETE:
        return {8, wxCURSOR_NONE};
    case ID_PANNING:
        return {14, wxCURSOR_NONE};
    case ID_LINK:
        return {5, wxCURSOR_NONE};
    case ID_BREAK_LINK:
        return {7, wxCURSOR_NONE};
    case ID_ADD_NOTE:
        return {12, wxCURSOR_NONE};
    case ID_ERASE_NOTE:
        return {13, wxCURSOR_NONE};
    case ID_SHAPE_COLOUR:
    case ID_TEXT_COLOUR:
        return {9, wxCURSOR_NONE};
    case ID_STAIRS_ARROW:
    case ID_CURVED_ARROW:
    case ID_STRAIGHT_ARROW:
    case ID_LINE:
        return {-1, wxCURSOR_CROSS};
    default: // ID_SELECTION and every id that is no tool
        return {-1, wxCURSOR_ARROW};
    }
}
