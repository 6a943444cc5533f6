// Cuts the text an AI service answered into single ideas: one per line, per
// bullet, per " - " or "; ", and per sentence, with numbering and bullet
// marks taken off.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

wxArrayString SplitIdeas(const wxString& text);
