// Saving the visible part of a page as a picture file: what the page shows in
// its window (at its zoom and scroll position, selection and icons included),
// drawn again into a memory bitmap with the page's own painting, since pixels
// copied from the window are black or partial on GTK 3 and missing headless.
// The file is written through AtomicFile, so a failed save leaves an older
// file of that name as it was.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class HexlumeCanvas;
class wxImage;

class PagePicture
{
public:
    // Asks for the file ("Save as a Picture"), draws the page and writes it in
    // the toolkit's bitmap type; a failed write says "Error writing : ", the
    // path and, on the next line, why, titled "Error".
    static void Save(HexlumeCanvas& page, int type);

    // The page's client area as the page paints it.
    static wxBitmap Render(HexlumeCanvas& page);

    // Encodes image in type and writes it to path; false, saying why in
    // reason, when the type has no encoder or the file cannot be written.
    static bool Write(const wxImage& image, const wxString& path, int type, wxString* reason);

    // The file dialog's filter for a type: BMP, XPM, TIFF, GIF, PNG, JPEG;
    // the toolkit's default filter for any other.
    static wxString Wildcard(int type);
};
