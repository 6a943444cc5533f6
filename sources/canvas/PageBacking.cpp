#include "canvas/PageBacking.h"

#include <wx/dcmemory.h>

#include <cmath>
#include <optional>
#include <utility>

namespace
{

PageBacking::Budget g_budget;

// Fills dc (of view's size) with picture, which shows pictureView, moved and
// scaled to view; background where it does not reach.
void DrawMoved(wxDC& dc, const wxBitmap& picture, const PageBacking::View& pictureView,
               const PageBacking::View& view, const wxColour& background)
{
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    if (pictureView.zoom <= 0 || view.zoom <= 0)
        return;
    // A window pixel p of the picture shows the page's unscrolled pixel
    // p + origin at the picture's zoom; at view's zoom that pixel is at
    // (p + origin) * scale, and in the window at that less view's origin.
    const double scale = view.zoom / pictureView.zoom;
    const double left = pictureView.origin.x * scale - view.origin.x;
    const double top = pictureView.origin.y * scale - view.origin.y;
    const int x = int(std::lround(left));
    const int y = int(std::lround(top));
    const int width = int(std::lround(pictureView.size.x * scale));
    const int height = int(std::lround(pictureView.size.y * scale));
    if (width <= 0 || height <= 0)
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(picture);
    if (width == pictureView.size.x && height == pictureView.size.y)
        dc.Blit(x, y, width, height, &source, 0, 0);
    else
        dc.StretchBlit(x, y, width, height, &source, 0, 0, pictureView.size.x, pictureView.size.y);
}

} // namespace

void PageBacking::SetBudget(const Budget& budget)
{
    g_budget = budget;
}

void PageBacking::Invalidate(const wxRect* area)
{
    if (m_whole)
        return;
    if (!area)
    {
        m_whole = true;
        m_stale.Clear();
        StopDrawing();
        return;
    }
    const wxRect visible = wxRect(m_view.size).Intersect(*area);
    if (!visible.IsEmpty())
        m_stale.Union(visible);
}

void PageBacking::Drop()
{
    m_picture = wxBitmap();
    m_next = wxBitmap();
    m_spare = wxBitmap();
    m_whole = true;
    m_stale.Clear();
    m_unshown.Clear();
    StopDrawing();
}

void PageBacking::StopDrawing()
{
    m_drawing = false;
    m_changedMeanwhile.Clear();
}

bool PageBacking::Fit(wxBitmap& bitmap) const
{
    // Pictures are reused: fresh memory of a window's size costs more to
    // touch the first time than drawing into it.
    if (!bitmap.IsOk() || bitmap.GetWidth() != m_view.size.x || bitmap.GetHeight() != m_view.size.y)
        bitmap = wxBitmap(m_view.size.x, m_view.size.y, 24);
    return bitmap.IsOk();
}

void PageBacking::Paint(wxDC& dc, const wxRect& windowArea, const View& view,
                        const wxColour& background, const PaintFunction& paint)
{
    if (view.size.x <= 0 || view.size.y <= 0)
        return;
    const bool sized = m_picture.IsOk() && m_picture.GetWidth() == view.size.x &&
                       m_picture.GetHeight() == view.size.y;
    // The view the picture shows while a new one is being drawn, when the
    // drawing starts here.
    std::optional<View> before;
    if (view != m_view || !sized)
    {
        const bool budgeted = g_budget.milliseconds > 0 || g_budget.objects > 0;
        // What is stale in the picture would show moved: only an up to date
        // picture stands in for the new view.
        if (budgeted && HasPicture() && m_stale.IsEmpty())
        {
            before = m_view;
            StartDrawing(view);
        }
        else
        {
            StopDrawing();
            m_view = view;
            Fit(m_picture);
            m_whole = true;
            m_stale.Clear();
        }
    }
    if (!m_picture.IsOk() || (m_drawing && !m_next.IsOk()))
    {
        // No memory for a picture: the page is drawn straight into dc.
        Drop();
        m_view = view;
        paint(dc, windowArea, nullptr);
        return;
    }
    if (m_whole)
    {
        {
            wxMemoryDC pictureDc(m_picture);
            paint(pictureDc, wxRect(view.size), nullptr);
        }
        m_whole = false;
        m_stale.Clear();
        m_unshown = wxRegion(wxRect(view.size));
    }
    else
    {
        if (m_drawing)
        {
            DrawOn(paint);
            // Until it is done, the picture of the view before shows, moved.
            if (m_drawing && before)
                ShowMoved(*before, background);
        }
        // The stale parts together: a paint costs about the same for a box
        // as for the pieces in it, and walks the model once.
        if (!m_stale.IsEmpty())
        {
            const wxRect box = m_stale.GetBox();
            m_stale.Clear();
            if (m_drawing)
                m_changedMeanwhile.Union(box);
            PaintBox(box, paint);
        }
    }

    const wxRect area = wxRect(view.size).Intersect(windowArea);
    if (area.IsEmpty() || !m_picture.IsOk())
        return;
    m_unshown.Subtract(area);
    wxMemoryDC source;
    source.SelectObjectAsSource(m_picture);
    dc.Blit(area.GetPosition(), area.GetSize(), &source, area.GetPosition());
}

void PageBacking::StartDrawing(const View& view)
{
    m_view = view;
    m_drawing = true;
    m_slice = PaintSlice();
    m_changedMeanwhile.Clear();
    Fit(m_next);
}

void PageBacking::DrawOn(const PaintFunction& paint)
{
    m_slice.Allow(g_budget.milliseconds, g_budget.objects);
    {
        wxMemoryDC nextDc(m_next);
        paint(nextDc, wxRect(m_view.size), &m_slice);
    }
    if (!m_slice.done)
        return;
    std::swap(m_picture, m_next);
    m_unshown = wxRegion(wxRect(m_view.size));
    const wxRegion changed = m_changedMeanwhile;
    StopDrawing();
    if (!changed.IsEmpty())
        PaintBox(changed.GetBox(), paint);
}

void PageBacking::ShowMoved(const View& pictureView, const wxColour& background)
{
    if (!Fit(m_spare))
    {
        m_picture = wxBitmap();
        return;
    }
    {
        wxMemoryDC movedDc(m_spare);
        DrawMoved(movedDc, m_picture, pictureView, m_view, background);
    }
    std::swap(m_picture, m_spare);
    m_unshown = wxRegion(wxRect(m_view.size));
}

void PageBacking::PaintBox(const wxRect& box, const PaintFunction& paint)
{
    wxMemoryDC pictureDc(m_picture);
    if (!Fit(m_spare))
    {
        paint(pictureDc, wxRect(m_view.size), nullptr);
        m_unshown = wxRegion(wxRect(m_view.size));
        return;
    }
    {
        wxMemoryDC scratchDc(m_spare);
        paint(scratchDc, box, nullptr);
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(m_spare);
    pictureDc.Blit(box.GetPosition(), box.GetSize(), &source, box.GetPosition());
    m_unshown.Union(box);
}

bool PageBacking::DrawScaled(wxDC& dc, const View& view, const wxColour& background) const
{
    if (!HasPicture() || m_view.zoom <= 0 || view.zoom <= 0)
        return false;
    DrawMoved(dc, m_picture, m_view, view, background);
    return true;
}
