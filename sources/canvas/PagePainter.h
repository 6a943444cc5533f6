// Painting a page. The paint handler's work: the kept picture of the window
// (PageBacking), drawn again where the page changed, in steps within a budget
// each, at a paint and whenever the program has nothing else to do, until
// nothing is left; every paint of the window copies the picture where the
// window system asks for it, and wherever the picture changes, the window
// system is asked to paint it again. And the direct paint of an area of the page (background, previews,
// then the objects in drawing order), which the kept picture is drawn with
// and pictures of the page and tests use.
//
// Ownership: the page owns its PagePainter, which owns the kept picture and
// the answers kept during a drag (StillObjects), works on the page's fields
// and points to nothing else.
#pragma once

#include <wx/gdicmn.h>
#include <wx/region.h>

#include <cstddef>

#include "canvas/PageBacking.h"
#include "canvas/PaintSlice.h"
#include "canvas/StillObjects.h"

class HexlumeCanvas;
class Shape;
class wxDC;
class wxGraphicsContext;
class wxIdleEvent;

class PagePainter
{
public:
    explicit PagePainter(HexlumeCanvas& page);
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // See HexlumeCanvas::PaintWindow.
    void PaintWindow(wxDC& dc, const wxRect& windowArea);
    // The paint handler's work: what the window system asks dc, the paint's
    // context, to paint.
    void PaintAsked(wxDC& dc);
    // See HexlumeCanvas::PaintPage; with a slice, the part of a paint spread
    // over several that the slice allows.
    void PaintPage(wxDC& dc, const wxRect& windowArea, PaintSlice* slice = nullptr);
    const PageBacking& KeptPicture() const { return m_backing; }
    // Whether the kept picture is drawn and the window system was asked to
    // show every change of it.
    bool IsSettled() const
    {
        return !m_backing.HasPending() && !m_backing.HasChanges() && m_toShow.IsEmpty();
    }
    // The page changed in area (window pixels), everywhere when null: the
    // kept picture is drawn again there by the steps that follow, which ask
    // for the paints; without a picture (before the first paint, on a scaled
    // screen, with no memory for one) the window is asked to paint at once.
    void Invalidate(const wxRect* area);
    // Forgets the answers kept during a drag (the page's objects go).
    void DropKeptAnswers() { m_stillObjects.Drop(); }

private:
    // The lists drawn in turn: the first and the second (clusters and free
    // shapes, in the page's order), then the arrows.
    static constexpr int kArrowList = 2;

    class KeptPictureDrawing;

    void OnIdle(wxIdleEvent& event);
    // What the window shows now.
    PageBacking::View CurrentView() const;
    // Copies each rectangle of windowAreas from the kept picture, drawn on
    // first within the budget of a step.
    void PaintWindow(wxDC& dc, const wxRegion& windowAreas);
    // One step of drawing the kept picture at the page's view.
    void DrawKeptPicture();
    // Asks the window system to paint where the picture changed.
    void ShowChanges();
    void DrawPreviews(wxDC& dc);
    // Draws what meets modelArea; with a slice, what the slice allows from
    // where it stands.
    void DrawObjects(wxDC& dc, wxGraphicsContext* gc, const wxRect& modelArea, PaintSlice* slice);
    // The object at index of a list in drawing order; null past its end.
    const Shape* ObjectAt(int list, std::size_t index) const;
    // Whether the object where slice stopped is still in its list, in the
    // same drawing order; moves the slice to where it is now.
    bool FindWhereSliceStopped(PaintSlice& slice) const;

    HexlumeCanvas& m_page;
    PageBacking m_backing;
    StillObjects m_stillObjects;
    // The kept picture is being drawn (not a picture of the page).
    bool m_drawingKeptPicture = false;
    // Where the picture changed and the window must be painted again.
    wxRegion m_toShow;
};
