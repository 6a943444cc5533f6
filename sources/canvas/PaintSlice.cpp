#include "canvas/PaintSlice.h"

bool PaintSlice::PastDeadline() const
{
    return m_timed && std::chrono::steady_clock::now() >= m_deadline;
}

bool PaintSlice::MayDrawMore()
{
    // Each paint draws one object at least, so that the drawing ends.
    if (!m_first && ((m_counted && m_objectsLeft <= 0) || PastDeadline()))
        return false;
    m_first = false;
    if (m_counted)
        --m_objectsLeft;
    return true;
}

bool PaintSlice::MayLookFurther()
{
    // The clock is read now and then only; a paint looks at a few objects
    // at least, so that looking ends too.
    constexpr int kLooksBetweenChecks = 64;
    if (++m_looks < kLooksBetweenChecks)
        return true;
    m_looks = 0;
    return !PastDeadline();
}

void PaintSlice::Allow(double milliseconds, int objects)
{
    m_timed = milliseconds > 0;
    if (m_timed)
        m_deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(milliseconds));
    m_counted = objects > 0;
    m_objectsLeft = objects;
    m_first = true;
    m_looks = 0;
}

void PaintSlice::Restart()
{
    begun = false;
    list = 0;
    index = 0;
    next = nullptr;
    done = false;
}
