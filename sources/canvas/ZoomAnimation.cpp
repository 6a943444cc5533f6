#include "canvas/ZoomAnimation.h"

#include <algorithm>
#include <cmath>

#include "canvas/HexlumeCanvas.h"

void ZoomAnimation::StartAboutMouse(double target)
{
    HexlumeCanvas& page = m_page;
    page.m_zoomAnchor = page.MouseInClient();
    m_fitting = false;
    page.m_zoomSteps = 10;
    page.m_zoomStep = 0;
    page.m_zoomStart = page.m_zoom;
    page.m_zoomTarget = target;
    m_running = true;
    page.m_zoomTimer.Start(15);
}

void ZoomAnimation::StartFit()
{
    HexlumeCanvas& page = m_page;
    if (page.m_shapes.empty() && page.m_clusters.empty())
        return;
    const wxRect box = page.GetModelBoundingBox();
    const wxSize client = page.GetClientSize();
    if (client.x <= 0 || client.y <= 0 || box.width <= 0 || box.height <= 0)
        return;

    const int marginX = int(box.width * 0.1);
    const int marginY = int(box.height * 0.1);
    const int paddedW = box.width + 2 * marginX;
    const int paddedH = box.height + 2 * marginY;
    const int centreX = box.x - marginX + paddedW / 2;
    const int centreY = box.y - marginY + paddedH / 2;
    // A big model may need less than the smallest zoom of the keys to fit.
    const double target =
        std::clamp(std::min(double(client.y) / paddedH, double(client.x) / paddedW),
                   HexlumeCanvas::kMinFitZoom, HexlumeCanvas::kMaxZoom);

    page.m_zoomStart = page.m_zoom;
    page.m_zoomTarget = target;
    int viewX = 0;
    int viewY = 0;
    page.GetViewStart(&viewX, &viewY);
    page.m_animStartView = wxPoint(viewX, viewY);
    // The view that centres the padded box at the target zoom, in whole scroll
    // units, rounded down and never before the page's origin.
    const double left = centreX - client.x / 2.0 / target;
    const double top = centreY - client.y / 2.0 / target;
    page.m_animTargetView =
        wxPoint(std::max(0, int(std::floor(left * target / page.PixelsPerUnitX()))),
                std::max(0, int(std::floor(top * target / page.PixelsPerUnitY()))));

    m_fitting = true;
    m_running = true;
    page.m_zoomSteps = 20;
    page.m_zoomStep = 0;
    page.m_zoomTimer.Start(16);
}

void ZoomAnimation::Step()
{
    HexlumeCanvas& page = m_page;
    if (page.m_zoomStep >= page.m_zoomSteps)
    {
        page.ApplyZoom(page.m_zoomTarget);
        Stop();
        return;
    }
    const double fraction = double(page.m_zoomStep + 1) / page.m_zoomSteps;
    // The last frame is at the target itself: a step of the way there can
    // miss it by a rounding, and the tick that ends the animation would then
    // change the view after its last paint.
    const double zoom = page.m_zoomStep + 1 == page.m_zoomSteps
                            ? page.m_zoomTarget
                            : page.m_zoomStart + fraction * (page.m_zoomTarget - page.m_zoomStart);
    if (m_fitting)
    {
        // The view start moves in step with the zoom, from where it was to
        // the view that centres the model.
        const wxPoint start = page.m_animStartView;
        const wxPoint target = page.m_animTargetView;
        const int viewX = start.x + int(std::lround(fraction * (target.x - start.x)));
        const int viewY = start.y + int(std::lround(fraction * (target.y - start.y)));
        page.ApplyZoom(zoom);
        page.Scroll(std::max(0, viewX), std::max(0, viewY));
    }
    else
    {
        page.ZoomAbout(zoom, page.m_zoomAnchor);
    }
    page.WriteZoomStatus();
    // Only the view changed: the page's kept picture still shows the model,
    // and the frames before the last show it scaled.
    page.wxScrolledWindow::Refresh();
    ++page.m_zoomStep;
}

void ZoomAnimation::Stop()
{
    m_page.m_zoomTimer.Stop();
    m_fitting = false;
    m_running = false;
}

bool ZoomAnimation::IsBetweenFrames() const
{
    return m_running && m_page.m_zoomStep < m_page.m_zoomSteps;
}
