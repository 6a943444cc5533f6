// The animated zoom of a page: ZoomIn and ZoomOut zoom about the mouse in ten
// steps, ZoomToFit zooms and scrolls in twenty steps until the whole model
// shows; each tick of the page's m_zoomTimer makes one step.
//
// Ownership: the page owns its ZoomAnimation, which keeps the animation's
// state in the page's fields (m_zoomStart, m_zoomTarget, m_zoomSteps,
// m_zoomStep, m_zoomAnchor, m_animStartView, m_animTargetView and the timer
// m_zoomTimer) and points to nothing else.
#pragma once

class HexlumeCanvas;

class ZoomAnimation
{
public:
    explicit ZoomAnimation(HexlumeCanvas& page) : m_page(page) {}
    ZoomAnimation(const ZoomAnimation&) = delete;
    ZoomAnimation& operator=(const ZoomAnimation&) = delete;

    // Starts zooming to target about the mouse.
    void StartAboutMouse(double target);
    // Starts zooming and scrolling so that the model, with a margin of a
    // tenth of its size, fills the window; nothing for an empty model or a
    // window without room.
    void StartFit();
    // One step of the running animation; the last one sets the target zoom
    // and stops the timer.
    void Step();
    void Stop();
    // Whether a frame painted now lies between the animation's first and its
    // last: the last frame, at the target zoom, is painted exactly.
    bool IsBetweenFrames() const;

private:
    bool m_running = false;
    HexlumeCanvas& m_page;
    // The running animation is a zoom to fit (its view start moves towards
    // m_animTargetView) rather than a zoom about m_zoomAnchor.
    bool m_fitting = false;
};
