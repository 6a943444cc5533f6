// The page begins at (0, 0): nothing to the left of it or above it can be
// scrolled to. Objects that the page places itself (a shape made by a press
// near the edge, a cluster packed again about a member near it) are moved
// right and down just enough to lie on the page.
#pragma once

#include <wx/gdicmn.h>

#include <algorithm>

#include "shapes/Shape.h"

// How far a box must move right and down to lie on the page.
inline wxPoint OntoPage(const wxRect& box)
{
    return wxPoint(std::max(0, -box.x), std::max(0, -box.y));
}

// Moves a shape (a cluster with its members) onto the page, its arrows along.
inline void KeepOnPage(Shape* pShape)
{
    if (!pShape)
        return;
    const wxPoint delta = OntoPage(pShape->m_rect);
    if (delta != wxPoint(0, 0))
        pShape->Move(delta);
}
