// Colours as text, the way preferences and model files store them: a name of
// the toolkit's colour database in lower case when the colour has one, else
// the CSS form "rgb(r, g, b)" (or "rgba(...)"); an unset colour is "".
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <string_view>

wxString ColourToText(const wxColour& colour);

// "#RRGGBB" with upper-case digits, the form a line's colour is stored in;
// an unset colour is "".
wxString ColourToHtml(const wxColour& colour);

// Reads what ColourToText writes, "#RRGGBB" and names in any case. Names are
// looked up in the toolkit's own database first: the platform parser knows
// other values for many of the same names, and a colour must read back as it
// was written. Unreadable or empty text gives an unset colour.
wxColour ColourFromText(const wxString& text);
// The same for UTF-8 text (a C string is UTF-8).
wxColour ColourFromText(std::string_view utf8);
inline wxColour ColourFromText(const char* utf8)
{
    return ColourFromText(std::string_view(utf8));
}
