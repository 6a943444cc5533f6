#include "ai/SplitIdeas.h"

namespace
{

bool IsSentenceMark(wxChar ch)
{
    return ch == '.' || ch == '?' || ch == '!';
}

// Takes leading numbering ("1.", "2)") and bullet marks ("-", "*") off a
// piece, again and again; a piece that was nothing but numbering, or a whole
// sentence behind such a mark, comes out empty. The piece comes trimmed, so
// what is left after a cut ends where the piece ends and needs no trimming.
// The cuts only move the start: "-*-*..." or "1)1)1)..." costs one pass.
wxString CleanPiece(const wxString& piece)
{
    const size_t end = piece.length();
    size_t start = 0;
    size_t dot = piece.find('.');
    size_t paren = piece.find(')');
    while (start < end)
    {
        // The first "." and ")" at or after the start.
        if (dot != wxString::npos && dot < start)
            dot = piece.find('.', start);
        if (paren != wxString::npos && paren < start)
            paren = piece.find(')', start);
        const wxChar first = piece[start];
        const bool numbered =
            first >= '0' && first <= '9' && (dot != wxString::npos || paren != wxString::npos);
        const bool bullet = first == '-' || first == '*';
        if (!numbered && !bullet)
            break;
        size_t cut = start;
        if (dot != wxString::npos)
            cut = dot;
        else if (paren != wxString::npos)
            cut = paren;
        start = cut + 1;
    }
    return start == 0 ? piece : piece.Mid(start);
}

// The sentences of one trimmed line, each a run of anything but sentence
// marks with the marks that close it, found in one pass from the left; marks
// with nothing before them belong to no sentence. Stops once ideas holds
// maxIdeas.
void AddSentences(const wxString& line, wxArrayString& ideas, size_t maxIdeas)
{
    const size_t length = line.length();
    size_t pos = 0;
    while (pos < length && ideas.size() < maxIdeas)
    {
        while (pos < length && IsSentenceMark(line[pos]))
            ++pos;
        if (pos == length)
            break;
        const size_t start = pos;
        while (pos < length && !IsSentenceMark(line[pos]))
            ++pos;
        while (pos < length && IsSentenceMark(line[pos]))
            ++pos;
        wxString piece = line.Mid(start, pos - start);
        piece.Trim(true).Trim(false);
        piece = CleanPiece(piece);
        if (!piece.empty())
            ideas.Add(piece);
    }
}

} // namespace

wxArrayString SplitIdeas(const wxString& text, size_t maxIdeas)
{
    wxString replaced = text;
    replaced.Replace(wxString::FromUTF8("\u2022"), "\n");
    replaced.Replace(" - ", "\n");
    replaced.Replace("; ", "\n");
    const wxString& lines = replaced;

    // The lines as the toolkit's wxSplit at "\n" gives them, with its escape
    // character: a backslash before a line break or before another backslash
    // is dropped and the character after it kept in the line; any other
    // backslash stays. Each line is built in one reused buffer.
    wxArrayString ideas;
    wxString line;
    const size_t length = lines.length();
    size_t pos = 0;
    while (pos < length && ideas.size() < maxIdeas)
    {
        line.clear();
        while (pos < length && lines[pos] != '\n')
        {
            // The run up to the next backslash or line break, at once.
            size_t end = pos;
            while (end < length && lines[end] != '\n' && lines[end] != '\\')
                ++end;
            line.append(lines, pos, end - pos);
            pos = end;
            if (pos == length || lines[pos] == '\n')
                break;
            const bool escapes =
                pos + 1 < length && (lines[pos + 1] == '\n' || lines[pos + 1] == '\\');
            line += lines[escapes ? pos + 1 : pos];
            pos += escapes ? 2 : 1;
        }
        ++pos; // past the line break
        line.Trim(true).Trim(false);
        AddSentences(line, ideas, maxIdeas);
    }
    return ideas;
}
