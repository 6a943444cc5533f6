// The properties command of a page: the properties dialog (PropertyDlg) for
// the object selected first, and its values applied after OK as one undo
// step that marks the page modified; each "apply to all" box adds a step of
// its own. OK without a change leaves the page as it was.
#pragma once

#include <wx/string.h>

class HexlumeCanvas;
class Shape;

class ShapeProperties
{
public:
    static void Edit(HexlumeCanvas& page);
    // The link typed in the dialog replaces the link it showed (the one that
    // opens): a web address or a file, by what the text looks like; an empty
    // text removes the link.
    static void ReplaceLink(Shape& obj, const wxString& typed);
};
