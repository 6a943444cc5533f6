// Scrollbars that stand beside a window's area instead of fading in over it.
// GTK's overlay scrollbars fade in and out at every pointer move over the
// window and have the window repaint the strips beneath them at each frame
// of the fade; a page of thousands of objects should paint nothing for a
// move that changes nothing.
#pragma once

class wxWindow;

// Gives the scrollbars of pWindow (a window made with wxHSCROLL or wxVSCROLL)
// a place of their own beside its area. False where the window system has no
// overlay scrollbars to turn off.
bool UseClassicScrollbars(wxWindow* pWindow);
