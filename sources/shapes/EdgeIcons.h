// Where a line or an arrow shows its link and note icons: upright, side by
// side (the link icon first), beside the middle of the segment its label is
// written along and on the other side of it, clear of the stroke. So they
// cover neither the label nor the line, and stay by the label they belong
// with, whatever the segment's direction.
#pragma once

#include <wx/gdicmn.h>

struct EdgeIcons
{
    // The pictures' sizes.
    static constexpr int kLinkSize = 32;
    static constexpr int kNoteSize = 24;
    // Between the two icons.
    static constexpr int kGap = 4;

    // Empty for an icon the object does not have.
    wxRect link;
    wxRect note;

    // The icons of an object with a link and/or a note. middle: the middle of
    // the segment; angle: the upright angle its label is drawn at (the label
    // stands on the side of negative y in the label's frame); clearance: the
    // room kept between the segment and the icons.
    static EdgeIcons Place(const wxRealPoint& middle, double angle, double clearance, bool hasLink,
                           bool hasNote);

    // Both icons together (empty when there is none).
    wxRect Area() const;
};
