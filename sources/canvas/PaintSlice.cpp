#include "canvas/PaintSlice.h"

bool PaintSlice::MayDrawMore()
{
    // Each paint draws one object at least, so that the drawing ends.
    if (!m_first && ((m_counted && m_objectsLeft <= 0) ||
                     (m_timed && std::chrono::steady_clock::now() >= m_deadline)))
        return false;
    m_first = false;
    if (m_counted)
        --m_objectsLeft;
    return true;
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
}
