// The picture of a page's visible area kept between paints. A paint the
// window system asks for (an overlay scrollbar fading in or out, a window
// passing over) copies it instead of drawing the model again; what the page
// changed is marked stale (Invalidate) and only that is drawn again into the
// picture, clipped to it. The picture belongs to one view: the window's size,
// the zoom and the scroll position; any other view draws it all again.
// During an animated zoom the frames between the first and the last show the
// picture of the view the animation left, scaled and moved to the frame's
// view (DrawScaled); the page paints its last frame exactly.
//
// Ownership: the page owns its PageBacking, which owns its bitmap and points
// to nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

#include <functional>

class wxDC;

class PageBacking
{
public:
    // What the window shows: its client size, the zoom, and the window pixel
    // of the unscrolled page that is at the window's top left corner.
    struct View
    {
        wxSize size;
        double zoom = 1.0;
        wxPoint origin;
        bool operator==(const View& other) const
        {
            return size == other.size && zoom == other.zoom && origin == other.origin;
        }
        bool operator!=(const View& other) const { return !(*this == other); }
    };
    // Draws the page's windowArea into dc, as the page's direct paint does:
    // the background and everything that meets the area.
    using PaintFunction = std::function<void(wxDC& dc, const wxRect& windowArea)>;

    // Marks area (window pixels) as changed; the whole picture when null.
    void Invalidate(const wxRect* area = nullptr);
    // Gives up the picture and its memory.
    void Drop();

    // Copies windowArea of the picture of view into dc, drawing first with
    // paint what is stale of it, or all of it when the picture shows another
    // view or none.
    void Paint(wxDC& dc, const wxRect& windowArea, const View& view, const PaintFunction& paint);

    // Whether the picture shows its view whole and up to date.
    bool IsCurrent() const { return m_picture.IsOk() && !m_whole && m_stale.IsEmpty(); }
    const View& PictureView() const { return m_view; }

    // Fills dc (of view's size) with the current picture moved and scaled from
    // its view to view, background where it does not reach. False, drawing
    // nothing, when there is no current picture.
    bool DrawScaled(wxDC& dc, const View& view, const wxColour& background) const;

private:
    wxBitmap m_picture;
    View m_view;
    // The whole picture must be drawn again, or the parts in m_stale.
    bool m_whole = true;
    wxRegion m_stale;
};
