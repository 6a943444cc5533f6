#include "ai/SplitIdeas.h"

#include <wx/regex.h>

namespace
{

bool StartsWithDigit(const wxString& text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// Takes leading numbering ("1.", "2)") and bullet marks ("-", "*") off a
// piece, again and again; a piece that was nothing but numbering, or a whole
// sentence behind such a mark, comes out empty.
wxString CleanPiece(wxString piece)
{
    while (!piece.empty())
    {
        const bool numbered =
            StartsWithDigit(piece) && (piece.Contains(".") || piece.Contains(")"));
        const bool bullet = piece[0] == '-' || piece[0] == '*';
        if (!numbered && !bullet)
            break;
        int cut = piece.Find('.');
        if (cut == wxNOT_FOUND)
            cut = piece.Find(')');
        if (cut == wxNOT_FOUND)
            cut = 0;
        piece = piece.Mid(cut + 1);
        piece.Trim(true);
    }
    return piece;
}

} // namespace

wxArrayString SplitIdeas(const wxString& text)
{
    wxString lines = text;
    lines.Replace(wxString::FromUTF8("\u2022"), "\n");
    lines.Replace(" - ", "\n");
    lines.Replace("; ", "\n");

    // A run of anything but sentence marks, with the marks that close it.
    static const wxRegEx sentence("([^.?!]+[.?!]*)");
    wxArrayString ideas;
    for (wxString line : wxSplit(lines, '\n'))
    {
        line.Trim(true).Trim(false);
        size_t pos = 0;
        while (pos < line.length())
        {
            const wxString rest = line.Mid(pos);
            size_t start = 0, length = 0;
            if (!sentence.Matches(rest) || !sentence.GetMatch(&start, &length, 0) || length == 0)
                break;
            pos += start + length;
            wxString piece = rest.Mid(start, length);
            piece.Trim(true).Trim(false);
            piece = CleanPiece(piece);
            if (!piece.empty())
                ideas.Add(piece);
        }
    }
    return ideas;
}
