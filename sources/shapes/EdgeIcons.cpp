#include "shapes/EdgeIcons.h"

#include <cmath>

EdgeIcons EdgeIcons::Place(const wxRealPoint& middle, double angle, double clearance, bool hasLink,
                           bool hasNote)
{
    EdgeIcons icons;
    if (!hasLink && !hasNote)
        return icons;
    const int width =
        (hasLink ? kLinkSize : 0) + (hasLink && hasNote ? kGap : 0) + (hasNote ? kNoteSize : 0);
    const int height = hasLink ? kLinkSize : kNoteSize;
    // The label's frame turns y by angle: its +y side, away from the label.
    const double nx = -std::sin(angle);
    const double ny = std::cos(angle);
    // The upright box touches the segment's parallel at clearance with the
    // corner nearest to it.
    const double distance = clearance + width / 2.0 * std::fabs(nx) + height / 2.0 * std::fabs(ny);
    const double centreX = middle.x + nx * distance;
    const double centreY = middle.y + ny * distance;
    int left = int(std::lround(centreX - width / 2.0));
    const int top = int(std::lround(centreY - height / 2.0));
    if (hasLink)
    {
        icons.link = wxRect(left, top, kLinkSize, kLinkSize);
        left += kLinkSize + kGap;
    }
    if (hasNote)
        icons.note = wxRect(left, top + (height - kNoteSize) / 2, kNoteSize, kNoteSize);
    return icons;
}

wxRect EdgeIcons::Area() const
{
    wxRect area = link;
    if (!note.IsEmpty())
        area = area.IsEmpty() ? note : area.Union(note);
    return area;
}
