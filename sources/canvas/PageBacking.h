// The picture of a page's visible area kept between paints. A paint the
// window system asks for (an overlay scrollbar fading in or out, a window
// passing over) copies it instead of drawing the model again; what the page
// changed is marked stale (Invalidate) and only that is drawn again into the
// picture. The picture belongs to one view: the window's size, the zoom and
// the scroll position.
//
// The picture is drawn in steps (Work), each within a budget (PaintSlice):
// on a model of thousands of objects seen whole, one object's change as well
// as a new selection of all of them must leave the window answering. The
// page's painter runs the steps, at a paint and whenever the program has
// nothing else to do, until nothing is pending.
//
// What is stale is drawn again as a part: the box around it, drawn whole
// into a scratch picture by steps that each draw objects within the budget
// and go on where the one before stopped, then copied into the picture at
// once. Until then the picture shows what it showed there; what changes
// meanwhile is stale again, for the part that follows.
//
// A new view (a zoom, a scroll, a resize) is drawn whole, into a second
// picture, the same way. Until its last step, the picture of the view before,
// moved and scaled to the new one, stands in for it, with the parts that
// change meanwhile drawn over it; then the new picture replaces it, and what
// changed meanwhile is drawn again as parts. The first picture (of a page
// never painted) is drawn by steps too, straight into the picture, which
// shows as far as it is drawn; what changes meanwhile is drawn again as
// parts once it is done. A view or a part that fits the budget is drawn at
// its first step.
//
// The picture never knows what the window shows: a paint of the window
// system may cover less than the box it reports (two thin scrollbar strips
// report the whole window). Instead it says where it changed (TakeChanged),
// and the painter asks the window system to show it again there.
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

#include <chrono>
#include <functional>
#include <optional>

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
    // outside the area is not used). With a slice, the paint draws what the
    // slice allows from where it stands.
    using PaintFunction =
        std::function<void(wxDC& dc, const wxRect& windowArea, PaintSlice* slice)>;

    // How much one paint draws: objects until it has taken milliseconds, or
    // (for each part and view being drawn) until it has drawn that many
    // objects (0: no limit of that kind). With no limit at all, everything
    // is drawn at the first paint.
    struct Budget
    {
        double milliseconds = 8.0;
        int objects = 0;
    };
    static void SetBudget(const Budget& budget);

    // Marks area (window pixels) as changed; the whole picture when null.
    void Invalidate(const wxRect* area = nullptr);
    // Gives up the pictures and their memory.
    void Drop();

    // Makes view the picture's view. A new view is drawn by the steps that
    // follow; meanwhile the picture of the view before, moved and scaled,
    // stands in for it (or, with no picture yet, the picture shows as far as
    // the steps drew it; with no budget, the next step draws it whole).
    void SetView(const View& view, const wxColour& background);
    // One step of drawing, within the budget: the whole picture, the new
    // view and the stale parts, as far as the budget allows. paint draws at
    // the picture's view.
    void Work(const PaintFunction& paint);
    // Copies windowArea of the picture into dc; false, copying nothing, when
    // there is no picture of the view (no memory for one).
    bool Show(wxDC& dc, const wxRect& windowArea) const;
    // How many window pixels the pictures of all pages copied into windows
    // so far (for tests and benchmarks).
    static double PixelsShown();
    // Where the picture changed since the last call (window pixels): the
    // window must show it again there.
    wxRegion TakeChanged();
    bool HasChanges() const { return !m_changed.IsEmpty(); }

    // Whether the picture still has something to draw: a new view or stale
    // parts. Without memory for a picture, nothing is.
    bool HasPending() const
    {
        return m_picture.IsOk() && (m_whole || m_drawingFirst || m_drawing || m_movedFrom ||
                                    m_partActive || !m_stale.IsEmpty());
    }
    // Whether the picture shows its view whole and up to date.
    bool IsCurrent() const { return m_picture.IsOk() && !HasPending(); }
    // Whether there is a picture to show for the view (drawn or moved from
    // the view before).
    bool HasPicture() const { return m_picture.IsOk() && !m_whole; }
    const View& PictureView() const { return m_view; }

    // Fills dc (of view's size) with the picture moved and scaled from its
    // view to view, background where it does not reach. False, drawing
    // nothing, when there is no picture.
    bool DrawScaled(wxDC& dc, const View& view, const wxColour& background) const;

    // Makes ready a band of the pictures that a new view and its parts are
    // drawn into, ahead of the first new view: fresh memory of a window's
    // size costs more to touch the first time than drawing into it, and the
    // first zoom would pay it twice at once. False when there was nothing
    // to do; the page does it a band at a time while it has nothing else to
    // do.
    bool PrepareAhead();

private:
    using Clock = std::chrono::steady_clock;

    // Starts drawing view into m_next, the picture of the view before
    // staying in m_picture.
    void StartDrawing(const View& view);
    // Gives up a picture it has no memory for: the page is then painted
    // straight into the window.
    void NoMemory();
    void StopDrawing();
    // Draws the first picture on, for the rest of the budget.
    void DrawFirst(const PaintFunction& paint, Clock::time_point deadline);
    // Draws the new view on, for the rest of the budget; when all is drawn,
    // m_next becomes the picture.
    void DrawOn(const PaintFunction& paint, Clock::time_point deadline);
    // Draws the stale parts on, for the rest of the budget.
    void DrawParts(const PaintFunction& paint, Clock::time_point deadline);
    // Lets slice go on until deadline (with the budget's objects).
    static void Allow(PaintSlice& slice, Clock::time_point deadline);
    // Replaces the picture, which shows pictureView, by itself moved and
    // scaled to m_view; what is stale goes along.
    void ShowMoved(const View& pictureView, const wxColour& background);
    // Makes bitmap the view's size, unless it is already; false when there
    // is no memory for it. ready is the count of its rows made ready, none
    // for a new one.
    bool Fit(wxBitmap& bitmap, int& ready) const;

    wxBitmap m_picture;
    // A picture's worth of memory for drawing a part, or the view before
    // moved.
    wxBitmap m_spare;
    View m_view;
    // The whole picture must be drawn again, from nothing: at once with no
    // budget, else as the first picture.
    bool m_whole = true;
    // The first picture is being drawn, into m_picture, by m_slice's steps;
    // what changes meanwhile goes to m_changedMeanwhile.
    bool m_drawingFirst = false;
    int m_firstSteps = 0;
    // The parts of the picture to draw again.
    wxRegion m_stale;
    // The part being drawn into m_spare (a box of the window), and where
    // that stands: drawn whole over a scratch picture of the window, since
    // a clip or a smaller picture would cut the edges of what meets the box,
    // and the toolkit rounds cut edges and gradients.
    bool m_partActive = false;
    wxRect m_part;
    PaintSlice m_partSlice;

    // The picture of m_view being drawn, and where that stands (m_slice, for
    // the first picture too). Kept when done, for the next view.
    bool m_drawing = false;
    wxBitmap m_next;
    PaintSlice m_slice;
    // What changed since the drawing began: stale in the new picture.
    wxRegion m_changedMeanwhile;
    // The view the picture shows while a new one is drawn, until the first
    // step finds that the new one takes longer than the step: the picture
    // is then moved to stand in for the new view.
    std::optional<View> m_movedFrom;
    // The page's background, where a moved picture does not reach.
    wxColour m_background;
    // See TakeChanged.
    wxRegion m_changed;
    // The rows of the pictures made ready (PrepareAhead).
    int m_pictureReady = 0;
    int m_nextReady = 0;
    int m_spareReady = 0;
};
