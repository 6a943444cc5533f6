#include "canvas/PageBacking.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace
{

PageBacking::Budget g_budget;
double g_pixelsShown = 0;

bool Budgeted()
{
    return g_budget.milliseconds > 0 || g_budget.objects > 0;
}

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

// The window area of view that shows what area shows in pictureView, with a
// pixel of room for rounding, within view's window.
wxRect MovedArea(const wxRect& area, const PageBacking::View& pictureView,
                 const PageBacking::View& view)
{
    if (pictureView.zoom <= 0 || view.zoom <= 0)
        return wxRect(view.size);
    const double scale = view.zoom / pictureView.zoom;
    auto moveX = [&](double x) { return (x + pictureView.origin.x) * scale - view.origin.x; };
    auto moveY = [&](double y) { return (y + pictureView.origin.y) * scale - view.origin.y; };
    // Clamped before they are made whole pixels: far out of view, the
    // coordinates would not fit an int.
    auto clampX = [&](double x) { return std::clamp(x, -2.0, double(view.size.x) + 2); };
    auto clampY = [&](double y) { return std::clamp(y, -2.0, double(view.size.y) + 2); };
    const int left = int(std::floor(clampX(moveX(area.x)))) - 1;
    const int top = int(std::floor(clampY(moveY(area.y)))) - 1;
    const int right = int(std::ceil(clampX(moveX(double(area.x) + area.width)))) + 1;
    const int bottom = int(std::ceil(clampY(moveY(double(area.y) + area.height)))) + 1;
    if (right <= left || bottom <= top)
        return wxRect();
    return wxRect(view.size).Intersect(wxRect(left, top, right - left, bottom - top));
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
    const wxRect visible = area ? wxRect(m_view.size).Intersect(*area) : wxRect(m_view.size);
    if (visible.IsEmpty())
        return;
    if (m_drawing || m_drawingFirst)
    {
        m_changedMeanwhile.Union(visible);
        // The picture of the view before only stands in for the new one:
        // drawing all of it again over it would only delay the new one. A
        // first picture is drawn again where it changed once it is done.
        if (!area || m_drawingFirst)
            return;
    }
    m_stale.Union(visible);
}

void PageBacking::Drop()
{
    m_picture = wxBitmap();
    m_next = wxBitmap();
    m_spare = wxBitmap();
    m_whole = true;
    m_stale.Clear();
    m_partActive = false;
    m_movedFrom.reset();
    m_changed.Clear();
    StopDrawing();
}

void PageBacking::StopDrawing()
{
    m_drawing = false;
    m_drawingFirst = false;
    m_changedMeanwhile.Clear();
}

bool PageBacking::Fit(wxBitmap& bitmap, int& ready) const
{
    // Pictures are reused: fresh memory of a window's size costs more to
    // touch the first time than drawing into it.
    if (!bitmap.IsOk() || bitmap.GetWidth() != m_view.size.x || bitmap.GetHeight() != m_view.size.y)
    {
        bitmap = wxBitmap(m_view.size.x, m_view.size.y, 24);
        ready = 0;
    }
    return bitmap.IsOk();
}

bool PageBacking::PrepareAhead()
{
    if (!HasPicture() || HasPending())
        return false;
    // A quarter of a picture at a time: each band is a few milliseconds.
    const int band = std::max(1, (m_view.size.y + 3) / 4);
    for (auto [bitmap, ready] : {std::pair<wxBitmap*, int*>(&m_next, &m_nextReady),
                                 std::pair<wxBitmap*, int*>(&m_spare, &m_spareReady)})
    {
        if (!Fit(*bitmap, *ready))
            return false;
        if (*ready >= m_view.size.y)
            continue;
        {
            wxMemoryDC dc(*bitmap);
            dc.SetClippingRegion(wxRect(0, *ready, m_view.size.x, band));
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
        }
        *ready += band;
        return true;
    }
    return false;
}

void PageBacking::Allow(PaintSlice& slice, Clock::time_point deadline)
{
    if (g_budget.milliseconds <= 0)
    {
        slice.Allow(0.0, g_budget.objects);
        return;
    }
    // Past the deadline, one object still: the drawing goes on.
    const double left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
    slice.Allow(std::max(left, 1e-3), g_budget.objects);
}

void PageBacking::SetView(const View& view, const wxColour& background)
{
    if (view.size.x <= 0 || view.size.y <= 0)
        return;
    const bool sized = m_picture.IsOk() && m_picture.GetWidth() == view.size.x &&
                       m_picture.GetHeight() == view.size.y;
    if (view == m_view && sized)
        return;
    if (Budgeted() && HasPicture())
    {
        // The picture of the view before stands in for the new one when the
        // first step cannot draw it whole; a view that changes again before
        // that step moves the picture for the view it was drawn for.
        const View before = m_movedFrom ? *m_movedFrom : m_view;
        if (m_movedFrom)
            m_view = *m_movedFrom;
        m_background = background;
        StartDrawing(view);
        m_movedFrom = before;
    }
    else
    {
        StopDrawing();
        m_movedFrom.reset();
        m_view = view;
        Fit(m_picture, m_pictureReady);
        m_whole = true;
        m_stale.Clear();
        m_partActive = false;
    }
    if (!m_picture.IsOk() || (m_drawing && !m_next.IsOk()))
        NoMemory();
}

void PageBacking::NoMemory()
{
    const View view = m_view;
    Drop();
    m_view = view;
}

void PageBacking::Work(const PaintFunction& paint)
{
    if (m_view.size.x <= 0 || m_view.size.y <= 0 || !m_picture.IsOk())
        return;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(g_budget.milliseconds));
    if (m_whole && !Budgeted())
    {
        {
            wxMemoryDC pictureDc(m_picture);
            paint(pictureDc, wxRect(m_view.size), nullptr);
        }
        m_pictureReady = m_view.size.y;
        m_whole = false;
        m_stale.Clear();
        m_partActive = false;
        m_changed = wxRegion(wxRect(m_view.size));
        return;
    }
    if (m_whole)
    {
        // The first picture is drawn within the budget a step too, straight
        // into the picture, which shows as far as it is drawn.
        m_whole = false;
        m_stale.Clear();
        m_partActive = false;
        m_drawingFirst = true;
        m_firstSteps = 0;
        m_slice = PaintSlice();
        m_changedMeanwhile.Clear();
    }
    if (m_drawingFirst)
    {
        DrawFirst(paint, deadline);
        if (!m_drawingFirst)
            DrawParts(paint, deadline);
        return;
    }
    if (m_movedFrom)
    {
        // The new view gets the budget of the step that starts it; until it
        // is done, the picture of the view before shows, moved, with what is
        // stale of it drawn over it.
        const View before = *m_movedFrom;
        m_movedFrom.reset();
        DrawOn(paint, deadline);
        if (m_drawing)
            ShowMoved(before, m_background);
        if (!m_picture.IsOk())
        {
            NoMemory();
            return;
        }
        DrawParts(paint, deadline);
    }
    else if (m_drawing)
    {
        // What changed shows first, within half the budget; the new view
        // goes on with the rest, one object at least, and once it is done,
        // what changed meanwhile is drawn again.
        DrawParts(paint, deadline - (deadline - Clock::now()) / 2);
        DrawOn(paint, deadline);
        if (!m_drawing)
            DrawParts(paint, deadline);
    }
    else
    {
        DrawParts(paint, deadline);
    }
}

bool PageBacking::Show(wxDC& dc, const wxRect& windowArea) const
{
    if (!HasPicture() || m_movedFrom)
        return false;
    const wxRect area = wxRect(m_view.size).Intersect(windowArea);
    if (area.IsEmpty())
        return true;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_picture);
    dc.Blit(area.GetPosition(), area.GetSize(), &source, area.GetPosition());
    g_pixelsShown += double(area.width) * area.height;
    return true;
}

double PageBacking::PixelsShown()
{
    return g_pixelsShown;
}

wxRegion PageBacking::TakeChanged()
{
    wxRegion changed;
    changed.Union(m_changed);
    m_changed.Clear();
    return changed;
}

void PageBacking::StartDrawing(const View& view)
{
    m_view = view;
    // A first picture not done yet stands in, as far as it is drawn.
    m_drawingFirst = false;
    m_drawing = true;
    m_slice = PaintSlice();
    m_changedMeanwhile.Clear();
    Fit(m_next, m_nextReady);
}

void PageBacking::DrawFirst(const PaintFunction& paint, Clock::time_point deadline)
{
    Allow(m_slice, deadline);
    {
        wxMemoryDC pictureDc(m_picture);
        paint(pictureDc, wxRect(m_view.size), &m_slice);
    }
    m_pictureReady = m_view.size.y;
    // Shown as far as it is drawn every few steps only: each showing copies
    // the whole window.
    constexpr int kStepsBetweenShowings = 8;
    if (m_slice.done || m_firstSteps++ % kStepsBetweenShowings == 0)
        m_changed = wxRegion(wxRect(m_view.size));
    if (!m_slice.done)
        return;
    // What changed while it was drawn is drawn again.
    m_drawingFirst = false;
    m_stale = m_changedMeanwhile;
    m_changedMeanwhile.Clear();
}

void PageBacking::DrawOn(const PaintFunction& paint, Clock::time_point deadline)
{
    if (!m_drawing)
        return;
    Allow(m_slice, deadline);
    {
        wxMemoryDC nextDc(m_next);
        paint(nextDc, wxRect(m_view.size), &m_slice);
    }
    // Its background is all drawn by now.
    m_nextReady = m_view.size.y;
    if (!m_slice.done)
        return;
    std::swap(m_picture, m_next);
    std::swap(m_pictureReady, m_nextReady);
    m_changed = wxRegion(wxRect(m_view.size));
    // The parts drawn over the picture of the view before go with it; what
    // changed while the new one was drawn is drawn again.
    m_partActive = false;
    m_stale = m_changedMeanwhile;
    StopDrawing();
}

void PageBacking::DrawParts(const PaintFunction& paint, Clock::time_point deadline)
{
    for (;;)
    {
        if (!m_partActive)
        {
            if (m_stale.IsEmpty())
                return;
            // The stale parts together: a paint costs about the same for a
            // box as for the pieces in it, and walks the model once.
            m_part = m_stale.GetBox().Intersect(wxRect(m_view.size));
            m_stale.Clear();
            if (m_part.IsEmpty())
                return;
            if (!Fit(m_spare, m_spareReady))
            {
                // No memory for a scratch picture: drawn straight into the
                // picture, whole.
                wxMemoryDC pictureDc(m_picture);
                paint(pictureDc, wxRect(m_view.size), nullptr);
                m_changed = wxRegion(wxRect(m_view.size));
                continue;
            }
            m_partActive = true;
            m_partSlice = PaintSlice();
        }
        Allow(m_partSlice, deadline);
        {
            wxMemoryDC scratchDc(m_spare);
            paint(scratchDc, m_part, &m_partSlice);
        }
        if (!m_partSlice.done)
            return;
        {
            wxMemoryDC pictureDc(m_picture);
            wxMemoryDC source;
            source.SelectObjectAsSource(m_spare);
            pictureDc.Blit(m_part.GetPosition(), m_part.GetSize(), &source, m_part.GetPosition());
        }
        m_changed.Union(m_part);
        m_partActive = false;
        // Within the time left, the next part; a budget of objects draws one
        // part's worth a paint.
        if (g_budget.objects > 0 || (g_budget.milliseconds > 0 && Clock::now() >= deadline))
            return;
    }
}

void PageBacking::ShowMoved(const View& pictureView, const wxColour& background)
{
    // What was stale, or being drawn, in the picture is stale where the
    // picture moved it.
    if (m_partActive)
    {
        m_stale.Union(m_part);
        m_partActive = false;
    }
    wxRegion moved;
    for (wxRegionIterator it(m_stale); it; ++it)
    {
        const wxRect area = MovedArea(it.GetRect(), pictureView, m_view);
        if (!area.IsEmpty())
            moved.Union(area);
    }
    m_stale = moved;
    if (!Fit(m_spare, m_spareReady))
    {
        m_picture = wxBitmap();
        return;
    }
    {
        wxMemoryDC movedDc(m_spare);
        DrawMoved(movedDc, m_picture, pictureView, m_view, background);
    }
    m_spareReady = m_view.size.y;
    std::swap(m_picture, m_spare);
    std::swap(m_pictureReady, m_spareReady);
    m_changed = wxRegion(wxRect(m_view.size));
}

bool PageBacking::DrawScaled(wxDC& dc, const View& view, const wxColour& background) const
{
    if (!HasPicture() || m_view.zoom <= 0 || view.zoom <= 0)
        return false;
    DrawMoved(dc, m_picture, m_view, view, background);
    return true;
}
