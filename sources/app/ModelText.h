// Models as plain text, both ways: a text file becomes one shape per line, and
// a page's texts become an outline (each cluster's title after one tab, its
// members' texts after two, then each free shape's text after one tab).
//
// Everything here works without a window: the main window's commands add the
// file dialogs, the shape chooser and the message boxes (TextCommands.h).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class Cluster;
class HexlumeCanvas;
class Shape;

class ModelText
{
public:
    // The text of a file's bytes: by byte-order mark (UTF-8, UTF-16 or UTF-32
    // in either byte order), else as UTF-8, else as ISO 8859-1. False only
    // when bytes announced by a mark cannot be read in its encoding.
    static bool Decode(const std::string& bytes, wxString& text);

    // The lines of a text, cut at LF, CRLF and lone CR, without their ends. A
    // last line without an end counts; an end at the very end adds no empty
    // line. Nothing is trimmed; empty lines are kept.
    static wxArrayString SplitLines(const wxString& text);

    // Reads and decodes a whole file into its lines; false when it cannot be
    // read or decoded.
    static bool ReadLines(const wxString& path, wxArrayString& lines);

    // Fills a page from a text file: one shape of the kind (1 to 5) per
    // non-empty line, in one undo step, at the page's free spots. A file
    // without a non-empty line changes nothing (no undo step, not modified).
    // False, with the page untouched, when the file cannot be read.
    static bool Import(HexlumeCanvas& page, const wxString& path, int kind);

    // The outline of a page as UTF-8 without byte-order mark, every line
    // ended by LF. Texts are written as they are: one holding a line break
    // goes on over the next lines of the outline, without tabs.
    static std::string Outline(const std::vector<Cluster*>& clusters,
                               const std::vector<Shape*>& shapes);

    enum class WriteResult
    {
        Written,
        // No file can be made at the path: its folder is missing or read-only,
        // the path names a folder or a read-only file.
        NotCreated,
        // Writing or replacing the file failed; an old file is left as it was.
        NotWritten
    };
    // Writes the outline of a page through the atomic writer; when it fails,
    // reason says why.
    static WriteResult WriteOutline(const wxString& path, const std::vector<Cluster*>& clusters,
                                    const std::vector<Shape*>& shapes, wxString* reason = nullptr);
};
