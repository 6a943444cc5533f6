// What the screen shows of a window, read back from the X server: the pixels
// a user sees, whatever the program's own paints believe they drew.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// The pixels of area (client coordinates of window, the whole client area
// when empty) as the X server's screen holds them. Another window in front
// shows in them too, as it would to a user. An invalid image when the
// server cannot be read.
wxImage ShownPixels(wxWindow* window, const wxRect& area = wxRect());
