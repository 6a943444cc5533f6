#include "canvas/PagePainter.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/MouseEditor.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/TextSprite.h"

namespace
{

// The rectangles of the window that the window system asks the paint
// handler to paint, whose context dc is. The toolkit gives only their box:
// the overlay scrollbars, which fade in and out at every frame while the
// pointer moves, ask for two thin strips along the window's edges, whose box
// is the whole window.
wxRegion AskedArea(wxWindow& window, wxDC& dc)
{
    const wxRect reported = window.GetUpdateRegion().GetBox();
    const wxRect box = reported.IsEmpty() ? wxRect(window.GetClientSize()) : reported;
    wxRegion asked;
    wxGraphicsContext* pGc = dc.GetGraphicsContext();
    if (auto* cr = pGc ? static_cast<cairo_t*>(pGc->GetNativeContext()) : nullptr)
    {
        cairo_rectangle_list_t* pList = cairo_copy_clip_rectangle_list(cr);
        // Within the box before they are made whole pixels.
        auto clampX = [&](double x)
        { return std::clamp(x, double(box.x), double(box.GetRight()) + 1); };
        auto clampY = [&](double y)
        { return std::clamp(y, double(box.y), double(box.GetBottom()) + 1); };
        if (pList->status == CAIRO_STATUS_SUCCESS)
            for (int i = 0; i < pList->num_rectangles; ++i)
            {
                const cairo_rectangle_t& r = pList->rectangles[i];
                const int left = int(std::floor(clampX(r.x)));
                const int top = int(std::floor(clampY(r.y)));
                const int right = int(std::ceil(clampX(r.x + r.width)));
                const int bottom = int(std::ceil(clampY(r.y + r.height)));
                if (right > left && bottom > top)
                    asked.Union(wxRect(left, top, right - left, bottom - top));
            }
        cairo_rectangle_list_destroy(pList);
    }
    if (asked.IsEmpty())
        asked = wxRegion(box);
    return asked;
}

} // namespace

PagePainter::PagePainter(HexlumeCanvas& page) : m_page(page)
{
    m_page.Bind(wxEVT_IDLE, &PagePainter::OnIdle, this);
}

// Only the kept picture's drawing keeps answers from one drag step to the
// next; a picture of the page made meanwhile asks every object.
class PagePainter::KeptPictureDrawing
{
public:
    explicit KeptPictureDrawing(bool& flag) : m_flag(flag) { m_flag = true; }
    ~KeptPictureDrawing() { m_flag = false; }
    KeptPictureDrawing(const KeptPictureDrawing&) = delete;
    KeptPictureDrawing& operator=(const KeptPictureDrawing&) = delete;

private:
    bool& m_flag;
};

PageBacking::View PagePainter::CurrentView() const
{
    PageBacking::View view;
    view.size = m_page.GetClientSize();
    view.zoom = m_page.m_zoom;
    view.origin = m_page.ViewOrigin();
    return view;
}

void PagePainter::DrawKeptPicture()
{
    // The frames of an animated zoom before the last show the picture the
    // animation started from, scaled: nothing is drawn at their views.
    if (m_page.m_zoomAnimation.IsBetweenFrames())
        return;
    // The picture is drawn at the page's view only (a window of no size has
    // none).
    const PageBacking::View view = CurrentView();
    if (view.size.x <= 0 || view.size.y <= 0)
        return;
    const KeptPictureDrawing drawing(m_drawingKeptPicture);
    m_backing.SetView(view, m_page.GetBackgroundColour());
    m_backing.Work([this](wxDC& pictureDc, const wxRect& area, PaintSlice* slice)
                   { PaintPage(pictureDc, area, slice); });
    m_toShow.Union(m_backing.TakeChanged());
}

void PagePainter::PaintWindow(wxDC& dc, const wxRect& windowArea)
{
    PaintWindow(dc, wxRegion(windowArea));
}

void PagePainter::PaintAsked(wxDC& dc)
{
    PaintWindow(dc, AskedArea(m_page, dc));
}

void PagePainter::PaintWindow(wxDC& dc, const wxRegion& windowAreas)
{
    HexlumeCanvas& page = m_page;
    const wxRect windowArea = windowAreas.GetBox();
    // The kept picture has a pixel for each window pixel: on a screen that
    // scales the window it would show blurred, so the page is drawn directly.
    if (page.GetContentScaleFactor() != 1.0)
    {
        m_backing.Drop();
        PaintPage(dc, windowArea);
        return;
    }
    if (page.m_zoomAnimation.IsBetweenFrames() &&
        m_backing.DrawScaled(dc, CurrentView(), page.GetBackgroundColour()))
        return;
    // What fits the budget is drawn for this very paint; the rest comes
    // from the steps that follow, with the events that arrive between them
    // handled.
    DrawKeptPicture();
    bool shown = true;
    for (wxRegionIterator it(windowAreas); it && shown; ++it)
        shown = m_backing.Show(dc, it.GetRect());
    if (!shown)
    {
        // No memory for a picture: the page is drawn straight into the
        // window.
        PaintPage(dc, windowArea);
    }
    // The window system may have painted less than the box it reported: what
    // the picture changed is shown again once the paint is over, wherever it
    // lies.
    if (!m_toShow.IsEmpty() || m_backing.HasPending())
        wxWakeUpIdle();
}

void PagePainter::Invalidate(const wxRect* area)
{
    if (m_backing.HasPicture())
    {
        m_backing.Invalidate(area);
        wxWakeUpIdle();
    }
    else
    {
        m_page.wxScrolledWindow::Refresh(false, area);
    }
}

void PagePainter::ShowChanges()
{
    m_toShow.Union(m_backing.TakeChanged());
    if (m_toShow.IsEmpty())
        return;
    wxRegion toShow;
    toShow.Union(m_toShow);
    m_toShow.Clear();
    for (wxRegionIterator it(toShow); it; ++it)
    {
        const wxRect area = it.GetRect();
        m_page.wxScrolledWindow::Refresh(false, &area);
    }
}

void PagePainter::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A page not on the screen gets a paint when it shows; until then there
    // is nothing to draw for.
    if (!m_page.IsShownOnScreen())
        return;
    // A view changed without a paint asked for is drawn all the same.
    if (m_backing.HasPending() ||
        (m_backing.HasPicture() && CurrentView() != m_backing.PictureView()))
        DrawKeptPicture();
    ShowChanges();
    if (m_backing.HasPending() && !m_page.m_zoomAnimation.IsBetweenFrames())
        event.RequestMore();
    // Once all is shown, the pictures of the next new view are made ready,
    // a band at a time, with the events that arrive between them handled.
    else if (m_backing.PrepareAhead())
        event.RequestMore();
}

void PagePainter::PaintPage(wxDC& dc, const wxRect& windowArea, PaintSlice* slice)
{
    // A slice goes on where it stopped, in the same drawing order; if that
    // is gone, it starts again.
    if (slice && slice->begun && !FindWhereSliceStopped(*slice))
        slice->Restart();
    const bool starting = !slice || !slice->begun;
    if (slice && starting)
        slice->shapesOnTop = m_page.m_shapesOnTop;
    if (starting)
    {
        // Only the area is used: a small stale box of a big window costs
        // no clearing of all of it.
        dc.SetBackground(wxBrush(m_page.GetBackgroundColour()));
        dc.SetClippingRegion(windowArea);
        dc.Clear();
        dc.DestroyClippingRegion();
    }
    m_page.DoPrepareDC(dc);
    if (starting)
        DrawPreviews(dc);
    if (slice)
        slice->begun = true;

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
    {
        if (slice)
            slice->done = true;
        return;
    }
    // Objects may draw their texts from pictures kept from earlier paints.
    const TextSprite::PaintScope pictures(dc);
    DrawObjects(dc, gc.get(), m_page.WindowToModel(windowArea), slice);
}

void PagePainter::DrawPreviews(wxDC& dc)
{
    const wxPen previewPen(*wxBLUE, 4, wxPENSTYLE_DOT);
    if (m_page.m_rubberBand)
    {
        dc.SetPen(previewPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(m_page.m_clickPoint, m_page.m_lastPoint));
    }
    if (m_page.m_dragging && MouseEditor::IsConnectorTool(m_page.m_tool))
    {
        // Shift keeps a new line horizontal or vertical; the constrained end
        // is where the line will end.
        if (m_page.m_tool == ID_LINE && wxGetKeyState(WXK_SHIFT))
            m_page.m_lastPoint =
                MouseEditor::ConstrainedEnd(m_page.m_clickPoint, m_page.m_lastPoint);
        dc.SetPen(previewPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawLine(m_page.m_clickPoint, m_page.m_lastPoint);
    }
}

void PagePainter::DrawObjects(wxDC& dc, wxGraphicsContext* gc, const wxRect& modelArea,
                              PaintSlice* slice)
{
    // An object's drawing may reach far beyond its rectangle (a text wider
    // than its shape, a line's or an arrow's label, a curve's bulge): each
    // object says where it can reach, so that a repaint of a strip draws
    // every object that shows in it. During a drag the answers of the
    // objects that stay where they are are kept from step to step.
    const bool keep = m_drawingKeptPicture && m_page.m_dragging && !m_page.m_selection.empty();
    if (keep)
    {
        StillObjects::Key key;
        key.changes = m_page.m_recordedChanges;
        key.zoom = m_page.m_zoom;
        key.numbers = m_page.m_showNumbers;
        key.icons = m_page.m_showIcons;
        key.dragged = m_page.m_draggedShape;
        m_stillObjects.Prepare(key, m_page.m_shapes, m_page.m_clusters, m_page.m_arrows,
                               m_page.m_selection);
    }
    else if (m_drawingKeptPicture)
    {
        m_stillObjects.Drop();
    }
    // The lists in drawing order: clusters and free shapes (which first is
    // the page's choice), then arrows. A slice goes on where it stopped.
    enum
    {
        kFirst,
        kSecond,
        kArrows = kArrowList,
        kLists
    };
    auto isClusters = [&](int list) { return (list == kFirst) == m_page.m_shapesOnTop; };
    auto sizeOf = [&](int list)
    {
        if (list == kArrows)
            return m_page.m_arrows.size();
        return isClusters(list) ? m_page.m_clusters.size() : m_page.m_shapes.size();
    };
    auto toDraw = [&](int list, size_t i) -> Shape*
    {
        if (list == kArrows)
        {
            Arrow* pArrow = m_page.m_arrows[i];
            return (keep ? m_stillObjects.MayPaintArrow(i, pArrow, modelArea)
                         : pArrow->MayPaintIn(modelArea))
                       ? pArrow
                       : nullptr;
        }
        if (isClusters(list))
        {
            Cluster* pCluster = m_page.m_clusters[i];
            return (keep ? m_stillObjects.MayPaintCluster(i, pCluster, modelArea)
                         : pCluster->MayPaintIn(modelArea))
                       ? pCluster
                       : nullptr;
        }
        Shape* pShape = m_page.m_shapes[i];
        return (keep ? m_stillObjects.DrawsFreeShape(i, pShape, modelArea)
                     : !pShape->m_isClustered && pShape->MayPaintIn(modelArea))
                   ? pShape
                   : nullptr;
    };
    auto stop = [&](int list, size_t i)
    {
        slice->list = list;
        slice->index = i;
        slice->next = ObjectAt(list, i);
    };
    for (int list = slice ? slice->list : kFirst; list < kLists; ++list)
    {
        const size_t start = slice && list == slice->list ? slice->index : 0;
        for (size_t i = start; i < sizeOf(list); ++i)
        {
            if (slice && !slice->MayLookFurther())
            {
                stop(list, i);
                return;
            }
            Shape* pObject = toDraw(list, i);
            if (!pObject)
                continue;
            if (slice && !slice->MayDrawMore())
            {
                stop(list, i);
                return;
            }
            pObject->Draw(dc, gc);
        }
    }
    if (slice)
        slice->done = true;
}

const Shape* PagePainter::ObjectAt(int list, size_t index) const
{
    if (list == kArrowList)
        return index < m_page.m_arrows.size() ? m_page.m_arrows[index] : nullptr;
    if ((list == 0) == m_page.m_shapesOnTop)
        return index < m_page.m_clusters.size() ? m_page.m_clusters[index] : nullptr;
    return index < m_page.m_shapes.size() ? m_page.m_shapes[index] : nullptr;
}

bool PagePainter::FindWhereSliceStopped(PaintSlice& slice) const
{
    if (slice.shapesOnTop != m_page.m_shapesOnTop || slice.list < 0 || slice.list > kArrowList)
        return false;
    if (ObjectAt(slice.list, slice.index) == slice.next)
        return true;
    // Objects came or went before it, or it was brought to the front: it
    // is found where it is now (what was drawn meanwhile was refreshed).
    for (size_t i = 0;; ++i)
    {
        const Shape* pObject = ObjectAt(slice.list, i);
        if (!pObject)
            return false;
        if (pObject == slice.next)
        {
            slice.index = i;
            return true;
        }
    }
}
