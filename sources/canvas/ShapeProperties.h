// The properties command of a page: the properties dialog (PropertyDlg) for
// the object selected first, and its values applied after OK as one undo
// step that marks the page modified; each "apply to all" box adds a step of
// its own. OK without a change leaves the page as it was.
#pragma once

class HexlumeCanvas;

class ShapeProperties
{
public:
    static void Edit(HexlumeCanvas& page);
};
