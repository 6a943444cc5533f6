// Keeping a small window that the page opens at the pointer (a dialog, the
// note pop-up) wholly on the display the pointer is on.
#pragma once

#include <wx/display.h>
#include <wx/gdicmn.h>

#include <algorithm>

// The top-left corner nearest to topLeft at which a window of the given size
// lies inside the usable area of the display holding topLeft; a window larger
// than that area keeps its left or top edge on the area's.
inline wxPoint KeepOnScreen(const wxPoint& topLeft, const wxSize& size)
{
    int index = wxDisplay::GetFromPoint(topLeft);
    if (index == wxNOT_FOUND)
        index = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    const int x = std::max(area.x, std::min(topLeft.x, area.GetRight() + 1 - size.x));
    const int y = std::max(area.y, std::min(topLeft.y, area.GetBottom() + 1 - size.y));
    return wxPoint(x, y);
}
