#include "canvas/ScrollRange.h"

#include <algorithm>
#include <cmath>

#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

ScrollRange::ScrollRange(HexlumeCanvas& page)
    : m_page(page), m_size(HexlumeCanvas::kPageSize, HexlumeCanvas::kPageSize)
{
}

void ScrollRange::Update()
{
    Measure(!m_staleWhole && m_page.m_dragging && !m_page.m_selection.empty());
}

void ScrollRange::Measure(bool growOnly)
{
    // Measured now: whatever a batch in progress deferred is measured too.
    m_stale = false;
    m_staleWhole = false;
    // Where the objects reach, in model pixels: their outlines, a line by its
    // ends (its rectangle says nothing of where it lies), an arrow by its
    // path. Texts are left out; the margin holds what they add.
    double right = 0;
    double bottom = 0;
    auto reach = [&](Shape* pObject)
    {
        if (!pObject)
            return;
        const wxRect r = pObject->GetPaintRect(Shape::PaintReach::Body);
        if (r.IsEmpty())
            return;
        right = std::max(right, double(r.x) + r.width);
        bottom = std::max(bottom, double(r.y) + r.height);
    };
    // Each step of a drag moves the selection alone, and measuring every
    // object of a big model at every step would slow the drag: the objects
    // moved (with their arrows) can only push the range out.
    if (growOnly)
    {
        for (Shape* pObject : m_page.m_selection)
        {
            reach(pObject);
            if (pObject)
                for (Arrow* pArrow : pObject->m_arrows)
                    reach(pArrow);
        }
    }
    else
    {
        for (Shape* pShape : m_page.m_shapes)
            reach(pShape);
        for (Cluster* pCluster : m_page.m_clusters)
            reach(pCluster);
        for (Arrow* pArrow : m_page.m_arrows)
            reach(pArrow);
    }

    const double zoom = m_page.m_zoom > 0 ? m_page.m_zoom : 1.0;
    constexpr double kMargin = 200; // window pixels beyond the farthest object
    constexpr double kLargest = 1 << 30;
    const wxPoint origin = m_page.ViewOrigin();
    const wxSize client = m_page.GetClientSize();
    const double shownRight = double(origin.x) + client.x;
    const double shownBottom = double(origin.y) + client.y;
    const double least = HexlumeCanvas::kPageSize;
    wxSize range(
        int(std::min(kLargest, std::max({least, std::ceil(right * zoom) + kMargin, shownRight}))),
        int(std::min(kLargest,
                     std::max({least, std::ceil(bottom * zoom) + kMargin, shownBottom}))));
    if (growOnly)
    {
        range.x = std::max(range.x, m_size.x);
        range.y = std::max(range.y, m_size.y);
    }
    if (range == m_size)
        return;
    m_size = range;
    m_page.SetVirtualSize(range);
}

void ScrollRange::UpdateOrDefer()
{
    if (m_kept > 0)
        return;
    if (m_batches == 0)
    {
        Update();
        return;
    }
    // Deferred, it is measured as it would have been now: over the whole
    // model unless a drag of the selection is in progress.
    m_stale = true;
    if (!(m_page.m_dragging && !m_page.m_selection.empty()))
        m_staleWhole = true;
}

void ScrollRange::Reset()
{
    m_size = wxSize(HexlumeCanvas::kPageSize, HexlumeCanvas::kPageSize);
    m_page.SetVirtualSize(m_size);
}

ScrollRange::Batch::Batch(HexlumeCanvas& page) : m_range(page.m_scrollRange)
{
    ++m_range.m_batches;
}

ScrollRange::Batch::~Batch()
{
    if (--m_range.m_batches == 0 && m_range.m_stale)
        m_range.Update();
}

ScrollRange::Kept::Kept(HexlumeCanvas& page) : m_range(page.m_scrollRange)
{
    ++m_range.m_kept;
}

ScrollRange::Kept::~Kept()
{
    --m_range.m_kept;
}
