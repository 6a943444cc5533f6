// Painting a page. The paint handler's work: the kept picture of the window
// (PageBacking), drawn again where the page changed, within a budget a
// paint, and the further paints it asks for until the window shows it all;
// and the direct paint of an area of the page (background, previews, then
// the objects in drawing order), which the kept picture is drawn with and
// pictures of the page and tests use.
//
// Ownership: the page owns its PagePainter, which owns the kept picture and
// the answers kept during a drag (StillObjects), works on the page's fields
// and points to nothing else.
#pragma once

#include <wx/gdicmn.h>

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
    // See HexlumeCanvas::PaintPage; with a slice, the part of a paint spread
    // over several that the slice allows.
    void PaintPage(wxDC& dc, const wxRect& windowArea, PaintSlice* slice = nullptr);
    const PageBacking& KeptPicture() const { return m_backing; }
    // The page changed in area (window pixels), everywhere when null.
    void Invalidate(const wxRect* area) { m_backing.Invalidate(area); }
    // Forgets the answers kept during a drag (the page's objects go).
    void DropKeptAnswers() { m_stillObjects.Drop(); }

private:
    // The lists drawn in turn: the first and the second (clusters and free
    // shapes, in the page's order), then the arrows.
    static constexpr int kArrowList = 2;

    void OnIdle(wxIdleEvent& event);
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
    // A paint of the window is running (not one of a picture of the page).
    bool m_paintingWindow = false;
    // The next paint is asked for, to draw on the kept picture.
    bool m_morePaintAsked = false;
};
