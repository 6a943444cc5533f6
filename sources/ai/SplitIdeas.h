// Cuts the text an AI service answered into single ideas: one per line, per
// bullet, per " - " or "; ", and per sentence, with numbering and bullet
// marks taken off.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <limits>

// Splitting stops once maxIdeas ideas are found.
wxArrayString SplitIdeas(const wxString& text,
                         size_t maxIdeas = std::numeric_limits<size_t>::max());
