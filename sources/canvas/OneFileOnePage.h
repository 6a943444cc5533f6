// A model file is held by one page at most: two pages on one file would
// each save over the other's work without a word. Opening a file that a page
// holds shows that page (HexlumeFrame::OpenModelInNewPage, LinkOpener), and
// saving a page under the name of a file that another page holds is refused
// here, with a box that says why.
#pragma once

#include <wx/string.h>

class CanvasHost;
class HexlumeCanvas;

namespace OneFileOnePage
{

// May page be saved as the file at path? False, after saying so, when
// another page of host holds that file. A page without a main window (host
// null) may always.
bool MaySaveAs(CanvasHost* host, const HexlumeCanvas* page, const wxString& path);

} // namespace OneFileOnePage
