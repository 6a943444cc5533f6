#include "shapes/ColourText.h"

#include <wx/gdicmn.h>

wxString ColourToText(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

wxString ColourToHtml(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

wxColour ColourFromText(const wxString& text)
{
    if (text.empty())
        return wxColour();
    const wxColour named = wxTheColourDatabase->Find(text.Upper());
    if (named.IsOk())
        return named;
    wxColour parsed;
    if (parsed.Set(text))
        return parsed;
    return wxColour();
}
