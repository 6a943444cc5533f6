// The page's four link and note commands. Each works on the current object,
// the last entry of the page's selection, and does nothing when there is none
// or it takes no link (clusters, titles) or no note (titles). Once past that
// check a command marks the page modified, also when the user cancels or
// answers No. Undo steps: adding a link records one before its dialog shows
// (a cancelled dialog leaves one too), a note edit only on OK, breaking a link
// and erasing a note only on Yes.
#pragma once

#include <wx/gdicmn.h>

class HexlumeCanvas;
class Shape;

class LinkCommands
{
public:
    static void AddLink(HexlumeCanvas& page);
    static void BreakLink(HexlumeCanvas& page);
    static void EditNote(HexlumeCanvas& page);
    static void EraseNote(HexlumeCanvas& page);

    // Where the link and note dialogs open, in screen pixels: at the pointer
    // when it is over the page, else where obj was created, as the page shows
    // that point now.
    static wxPoint DialogPosition(HexlumeCanvas& page, const Shape& obj);
};
