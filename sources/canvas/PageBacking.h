// The picture of a page's visible area kept between paints. A paint the
// window system asks for (an overlay scrollbar fading in or out, a window
// passing over) copies it instead of drawing the model again; what the page
// changed is marked stale (Invalidate) and only that is drawn again into the
// picture, clipped to it. The picture belongs to one view: the window's size,
// the zoom and the scroll position.
//
// A new view (a zoom, a scroll, a resize) is drawn whole, into a second
// picture, by paints that each draw objects within a budget (PaintSlice) and
// go on where the one before stopped. Until the last, the window shows the
// picture of the view before, moved and scaled to the new one, with what
// changed meanwhile drawn over it; then the new picture, with what changed
// meanwhile drawn again. On a model of thousands of objects a new zoom thus
// shows at once and the window keeps answering while the exact picture is
// drawn; a view that fits the budget is drawn at its first paint.
//
// During an animated zoom the frames between the first and the last show the
// picture of the view the animation left, scaled and moved to the frame's
// view (DrawScaled); the page paints its last frame.
//
// Ownership: the page owns its PageBacking, which owns its bitmaps and points
// to nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

#include "canvas/PaintSlice.h"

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
    // the background of the area and everything that meets it (what it draws
    // outside the area is not used). With a slice, windowArea is the whole
    // window, and the paint draws what the slice allows from where it stands.
    using PaintFunction =
        std::function<void(wxDC& dc, const wxRect& windowArea, PaintSlice* slice)>;

    // How much of a new view one paint draws: objects until it has taken
    // milliseconds, or until it has drawn that many objects (0: no limit of
    // that kind). With no limit at all, a new view is drawn whole at its
    // first paint.
    struct Budget
    {
        double milliseconds = 12.0;
        int objects = 0;
    };
    static void SetBudget(const Budget& budget);

    // Marks area (window pixels) as changed; the whole picture when null.
    void Invalidate(const wxRect* area = nullptr);
    // Gives up the pictures and their memory.
    void Drop();

    // Copies windowArea of the picture of view into dc, drawing first with
    // paint what is stale of it, or all of it (within the budget, for a view
    // the picture does not show yet).
    void Paint(wxDC& dc, const wxRect& windowArea, const View& view, const wxColour& background,
               const PaintFunction& paint);

    // Whether the picture of the view is still being drawn, for the paints
    // that follow to go on with.
    bool HasPending() const { return m_drawing; }
    // Whether the picture shows its view whole and up to date.
    bool IsCurrent() const
    {
        return m_picture.IsOk() && !m_whole && m_stale.IsEmpty() && !m_drawing;
    }
    // Where the window may show something else than the picture: the
    // picture changed there (a new view's picture done, the view before
    // moved) after a paint that copied only a part of it. The page asks for
    // a paint of it.
    const wxRegion& Unshown() const { return m_unshown; }
    // Whether there is a picture to show for the view (drawn or moved from
    // the view before).
    bool HasPicture() const { return m_picture.IsOk() && !m_whole; }
    const View& PictureView() const { return m_view; }

    // Fills dc (of view's size) with the picture moved and scaled from its
    // view to view, background where it does not reach. False, drawing
    // nothing, when there is no picture.
    bool DrawScaled(wxDC& dc, const View& view, const wxColour& background) const;

private:
    // Starts drawing view into m_next, the picture of the view before
    // staying in m_picture.
    void StartDrawing(const View& view);
    void StopDrawing();
    // Draws on within the budget; when all is drawn, m_next becomes the
    // picture.
    void DrawOn(const PaintFunction& paint);
    // Replaces the picture, which shows pictureView, by itself moved and
    // scaled to m_view.
    void ShowMoved(const View& pictureView, const wxColour& background);
    // Draws box of the picture with paint, over a scratch picture of the
    // whole window: a clip or a smaller picture cuts the edges of what
    // meets the box, and the toolkit rounds cut edges and gradients.
    void PaintBox(const wxRect& box, const PaintFunction& paint);
    // Makes bitmap the view's size, unless it is already; false when there
    // is no memory for it.
    bool Fit(wxBitmap& bitmap) const;

    wxBitmap m_picture;
    // A picture's worth of memory for drawing a box, or the view before
    // moved.
    wxBitmap m_spare;
    View m_view;
    // The whole picture must be drawn again, or the parts in m_stale.
    bool m_whole = true;
    wxRegion m_stale;

    // The picture of m_view being drawn, and where that stands. Kept when
    // done, for the next view.
    bool m_drawing = false;
    wxBitmap m_next;
    PaintSlice m_slice;
    // What changed since the drawing began: drawn again when it ends.
    wxRegion m_changedMeanwhile;
    // See Unshown.
    wxRegion m_unshown;
};
