// Where a paint of an area spread over several paints stands, and what the
// current paint may still draw. A value: the page's kept picture holds one
// for each picture it draws.
#pragma once

#include <chrono>
#include <cstddef>

class PaintSlice
{
public:
    // Whether nothing was drawn yet (the background comes first).
    bool begun = false;
    // Where drawing goes on: a list of the page's objects, and an object in
    // it, which the paint that stopped there names (only compared, never
    // followed): a list changed meanwhile is found again where it holds it.
    int list = 0;
    std::size_t index = 0;
    const void* next = nullptr;
    // The page's drawing order when the drawing began.
    bool shapesOnTop = false;
    // Set by the paint once it has drawn everything.
    bool done = false;

    // Whether the current paint may draw one more object; counts it.
    bool MayDrawMore();
    // Whether the current paint may look at one more object, to find out
    // whether it draws it: looking at thousands of objects takes time too.
    bool MayLookFurther();
    // What the next paint may draw: objects until milliseconds have passed,
    // or that many objects (0: no limit of that kind); one at least.
    void Allow(double milliseconds, int objects);
    // Drawing starts again from the beginning, with what the paint allows.
    void Restart();

private:
    bool PastDeadline() const;

    std::chrono::steady_clock::time_point m_deadline;
    bool m_timed = false;
    int m_objectsLeft = 0;
    bool m_counted = false;
    bool m_first = true;
    int m_looks = 0;
};
