/*
 * Saves what the page's window shows as a picture file. Save asks for a path, Render paints the
 * client area into a memory bitmap through the page's own PaintPage, and Write encodes the image
 * in memory and then writes the bytes with AtomicFile. Wildcard supplies the dialog's filter for
 * each type.
 */
#include "canvas/PagePicture.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <memory>
#include <string>

#include "canvas/HexlumeCanvas.h"
#include "platform/AtomicFile.h"
#include "platform/ByteOutputStream.h"
#include "platform/FileDialogPath.h"

void PagePicture::Save(HexlumeCanvas& page, int type)
{
    const std::optional<wxString> path =
        ChooseFile(&page, "Save as a Picture", wxEmptyString, Wildcard(type),
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path)
        return;
    const wxBitmap picture = Render(page);
    // This text is shown only when Render returns no bitmap, as for a window of no size; any
    // failure in Write replaces it.
    wxString reason = "The page shows nothing";
    if (!picture.IsOk() || !Write(picture.ConvertToImage(), *path, type, &reason))
        wxMessageBox(wxString::Format("Error writing : %s\n%s", *path, reason), "Error",
                     wxOK | wxICON_ERROR);
}

wxBitmap PagePicture::Render(HexlumeCanvas& page)
{
    const wxSize size = page.GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxBitmap();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the memory DC before the bitmap is returned, so the bitmap is no
        // longer selected into it.
        wxMemoryDC dc(bitmap);
        page.PaintPage(dc, wxRect(size));
    }
    return bitmap;
}

bool PagePicture::Write(const wxImage& image, const wxString& path, int type, wxString* reason)
{
    // Any int is cast as it is; a type with no registered handler is turned away by FindHandler
    // below.
    const auto bitmapType = static_cast<wxBitmapType>(type);
    if (!image.IsOk() || !wxImage::FindHandler(bitmapType))
    {
        if (reason)
            *reason = "No picture of this type can be made";
        return false;
    }
    wxImage toEncode = image;
    // An image that already has a palette goes to the encoder unchanged.
    if (bitmapType == wxBITMAP_TYPE_GIF && !image.HasPalette())
    {
        // The GIF encoder takes only pictures of 256 colours at most.
        wxPalette* pPalette = nullptr;
        wxImage reduced;
        // If quantizing fails, toEncode stays the full-colour image.
        if (wxQuantize::Quantize(image, reduced, &pPalette, 256, nullptr,
                                 wxQUANTIZE_FILL_DESTINATION_IMAGE))
        {
            // Quantize allocates the palette for the caller; the image keeps its own reference, so
            // the pointer is freed here.
            std::unique_ptr<wxPalette> palette(pPalette);
            reduced.SetPalette(*palette);
            toEncode = reduced;
        }
    }
    // The image is encoded into memory first, so a failed encode never touches the file on disk.
    std::string bytes;
    ByteOutputStream stream(bytes);
    bool encoded;
    {
        // The box of the caller says it; the encoder's own log would repeat it.
        wxLogNull quiet;
        encoded = toEncode.SaveFile(stream, bitmapType);
    }
    if (!encoded)
    {
        if (reason)
            *reason = "The picture could not be encoded";
        return false;
    }
    AtomicFile::Failure failure;
    if (!AtomicFile::Write(path, bytes, &failure))
    {
        if (reason)
            *reason = failure.reason;
        return false;
    }
    return true;
}

wxString PagePicture::Wildcard(int type)
{
    switch (type)
    {
    case wxBITMAP_TYPE_BMP:
        return "BMP files (*.bmp)|*.bmp";
    case wxBITMAP_TYPE_XPM:
        return "XPM files (*.xpm)|*.xpm";
    case wxBITMAP_TYPE_TIFF:
        return "TIFF files (*.tif)|*.tif";
    case wxBITMAP_TYPE_GIF:
        return "GIF files (*.gif)|*.gif";
    case wxBITMAP_TYPE_PNG:
        return "PNG files (*.png)|*.png";
    case wxBITMAP_TYPE_JPEG:
        return "JPEG files (*.jpg)|*.jpg";
    default:
        // The toolkit's own filter: every file.
        return wxFileSelectorDefaultWildcardStr;
    }
}
